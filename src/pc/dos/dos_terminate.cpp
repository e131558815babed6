#include "pc/dos/dos.h"
#include "pc/dos/dos_regs.h"
#include "pc/machine.h"

namespace pc::dos {

namespace {

constexpr uint16_t kNormalTermination = 0x0000;  // in AH, beside the code in AL

}  // namespace

void Dos::terminate(uint8_t return_code) {
    // With no program running there is nothing to end.
    if (!program_running()) return;
    throw ProgramExit{return_code};
}

void Dos::get_return_code(Regs& regs) {
    // DOS hands the code out once.
    regs.ax = last_return_code_;
    last_return_code_ = 0;
    succeed(regs);
}

void Dos::record_return_code(uint8_t return_code) {
    last_return_code_ = uint16_t(kNormalTermination | return_code);
}

void Dos::end_program(uint16_t psp) {
    Memory& memory = machine_.memory();
    restore_prefix_vectors(memory, psp);
    processes_.pop_back();
    arena_.release_owned_by(psp);
}

}  // namespace pc::dos
