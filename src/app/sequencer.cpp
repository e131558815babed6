#include "app/sequencer.h"

#include "app/dos_program_calls.h"
#include "pc/machine.h"

namespace app {

void Sequencer::run(pc::Machine& m, uint16_t psp) {
    static constexpr const char* kParts[] = {"PART1.EXE", "PART2.EXE", "PART3.EXE", "PART4.EXE"};
    uint16_t scratch = uint16_t(psp + 0x10);
    for (const char* part : kParts) exec_program(m, scratch, part, "");
    terminate(m, 0);
}

}  // namespace app
