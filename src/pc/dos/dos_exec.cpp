#include <algorithm>
#include <memory>

#include "pc/dos/dos.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/dos_regs.h"
#include "pc/dos/environment.h"
#include "pc/dos/memory_text.h"
#include "pc/machine.h"

namespace pc::dos {

namespace {

constexpr uint8_t kLoadAndExecute = 0x00;

uint16_t paragraphs_for(size_t bytes) {
    return uint16_t((bytes + 15) / 16);
}

// A far pointer of 0000:0000 in the parameter block means "none" (the hosts pass zeros).
std::string tail_at(const Memory& memory, FarPtr tail) {
    if (tail.is_null()) return "";
    uint8_t length = std::min(memory.read8(tail.segment, tail.offset), psp::kMaxTailLength);
    std::string text;
    for (uint16_t i = 0; i < length; ++i)
        text += char(memory.read8(tail.segment, uint16_t(tail.offset + 1 + i)));
    return text;
}

Fcb fcb_at(const Memory& memory, FarPtr fcb) {
    if (fcb.is_null()) return blank_fcb();
    Fcb bytes;
    for (uint16_t i = 0; i < kFcbBytes; ++i)
        bytes[i] = memory.read8(fcb.segment, uint16_t(fcb.offset + i));
    return bytes;
}

}  // namespace

uint8_t Dos::run_program(const std::string& dos_path, const std::string& tail) {
    if (tail.size() > psp::kMaxTailLength)
        throw std::invalid_argument("command tail longer than 126 characters");
    ExecOutcome outcome = execute(ExecRequest{dos_path, 0, tail});
    if (outcome.error != DosError::None) throw ExecError(dos_path, outcome.error);
    return outcome.return_code;
}

void Dos::exec(Regs& regs) {
    if (regs.al() != kLoadAndExecute) return fail(regs, DosError::InvalidFunction);
    const Memory& memory = machine_.memory();
    std::optional<std::string> path = read_asciiz(memory, regs.ds, regs.dx, kMaxPathBytes);
    if (!path) return fail(regs, DosError::PathNotFound);
    uint16_t block = regs.bx;
    ExecRequest request{
        *path,
        memory.read16(regs.es, uint16_t(block + exec_block::kEnvironment)),
        tail_at(memory, memory.read_far(regs.es, uint16_t(block + exec_block::kTail))),
        fcb_at(memory, memory.read_far(regs.es, uint16_t(block + exec_block::kFcb1))),
        fcb_at(memory, memory.read_far(regs.es, uint16_t(block + exec_block::kFcb2))),
    };
    ExecOutcome outcome = execute(request);
    if (outcome.error != DosError::None) return fail(regs, outcome.error);
    succeed(regs);
}

Dos::ExecOutcome Dos::execute(const ExecRequest& request) {
    DosPath path = parse_dos_path(request.path);
    if (!path.ok()) return {path.error};
    const ProgramFactory* factory = registry_.find(path.file_name());
    if (!factory) return {DosError::FileNotFound};

    Memory& memory = machine_.memory();
    uint16_t source = request.environment != 0 ? request.environment
                                               : memory.read16(current_psp(), psp::kEnvironment);
    std::optional<std::vector<uint8_t>> strings = read_environment(memory, source);
    if (!strings) return {DosError::BadEnvironment};
    std::vector<uint8_t> environment = child_environment(*strings, path.to_string());

    std::unique_ptr<Program> program = (*factory)();
    if (!program) return {DosError::BadFormat};
    ProgramBlocks blocks = allocate_program(environment, *program);
    if (blocks.error != DosError::None) return {blocks.error};

    for (size_t i = 0; i < environment.size(); ++i)
        memory.write8(uint32_t(blocks.environment) * 16 + uint32_t(i), environment[i]);
    write_prefix(memory, blocks.psp,
                 PrefixFields{uint16_t(blocks.psp + blocks.paragraphs), current_psp(),
                              blocks.environment, request.tail, request.fcb1, request.fcb2});
    processes_.push_back(Process{blocks.psp, path.file_name(), current().handles});

    // However the program ends (4Ch, returning, or the machine stopping), DOS takes back
    // what it held.
    struct EndGuard {
        Dos& dos;
        uint16_t psp;
        ~EndGuard() { dos.end_program(psp); }
    } guard{*this, blocks.psp};

    uint8_t return_code = 0;
    try {
        program->load(machine_, blocks.psp);
        program->run(machine_, blocks.psp);
    } catch (const ProgramExit& exit) {
        return_code = exit.return_code;
    }
    record_return_code(return_code);
    return {DosError::None, return_code};
}

// The environment goes first fit, the program into the largest free block, which it gets
// whole when it asks for FFFFh paragraphs, as an EXE with the usual maximum does.
Dos::ProgramBlocks Dos::allocate_program(const std::vector<uint8_t>& environment,
                                         const Program& program) {
    MemoryArena::Allocation env =
        arena_.allocate(paragraphs_for(environment.size()), current_psp());
    if (env.error != DosError::None) return {env.error};

    uint16_t least = std::max(program.min_paragraphs(), psp::kParagraphs);
    MemoryArena::Allocation largest = arena_.largest_free();
    if (largest.error == DosError::None && largest.largest < least)
        largest.error = DosError::NotEnoughMemory;
    if (largest.error != DosError::None) {
        arena_.free(env.segment);
        return {largest.error};
    }
    uint16_t wanted = program.max_paragraphs() == 0xFFFF
                          ? largest.largest
                          : std::clamp(program.max_paragraphs(), least, largest.largest);
    MemoryArena::Allocation block = arena_.allocate(largest.largest, current_psp());
    if (block.error == DosError::None) arena_.resize(block.segment, wanted);
    if (block.error != DosError::None) {
        arena_.free(env.segment);
        return {block.error};
    }
    arena_.set_owner(env.segment, block.segment);
    arena_.set_owner(block.segment, block.segment);
    return {DosError::None, env.segment, block.segment, wanted};
}

}  // namespace pc::dos
