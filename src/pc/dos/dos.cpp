#include "pc/dos/dos.h"

#include "pc/dos/dos_regs.h"
#include "pc/machine.h"

namespace pc::dos {

ExecError::ExecError(const std::string& dos_path, DosError error)
    : std::runtime_error("cannot run " + dos_path + ": " + describe(error) + " (DOS error " +
                         std::to_string(uint16_t(error)) + ")"),
      error_(error) {}

Dos::Dos(Machine& machine) : machine_(machine), arena_(machine.memory(), kFirstMcb) {
    Memory& memory = machine.memory();
    write_prefix(memory, kRootPsp,
                 PrefixFields{MemoryArena::kEndSegment, kRootPsp, kRootEnvironment, ""});
    memory.write16(kRootEnvironment, 0, 0x0000);  // no strings
    processes_.push_back(Process{kRootPsp, "", HandleTable()});

    machine.set_vector(0x20,
                       machine.register_handler("dos int 20h", [this](Regs&) { terminate(0); }));
    machine.set_vector(
        0x21, machine.register_handler("dos int 21h", [this](Regs& regs) { int21(regs); }));
}

void Dos::int21(Regs& regs) {
    // DOS runs with interrupts enabled: a child started by EXEC keeps receiving them.
    machine_.sti();
    switch (regs.ah()) {
        case 0x00:
            terminate(0);
            break;
        case 0x09:
            print_string(regs);
            break;
        case 0x25:
            set_vector(regs);
            break;
        case 0x35:
            get_vector(regs);
            break;
        case 0x3D:
            open_file(regs);
            break;
        case 0x3E:
            close_file(regs);
            break;
        case 0x3F:
            read_file(regs);
            break;
        case 0x42:
            seek_file(regs);
            break;
        case 0x48:
            allocate_memory(regs);
            break;
        case 0x49:
            free_memory(regs);
            break;
        case 0x4A:
            resize_memory(regs);
            break;
        case 0x4B:
            exec(regs);
            break;
        case 0x4C:
            terminate(regs.al());
            break;
        case 0x4D:
            get_return_code(regs);
            break;
        default:
            fail(regs, DosError::InvalidFunction);
            break;
    }
}

void Dos::set_vector(Regs& regs) {
    machine_.set_vector(regs.al(), FarPtr{regs.ds, regs.dx});
}

void Dos::get_vector(Regs& regs) {
    FarPtr vector = machine_.vector(regs.al());
    regs.es = vector.segment;
    regs.bx = vector.offset;
}

}  // namespace pc::dos
