#include "app/standin_part.h"

#include "app/dos_program_calls.h"
#include "pc/machine.h"

namespace app {

namespace {
uint16_t music_clock(pc::Machine& m) {
    pc::Regs r;
    m.interrupt(0x60, r);
    return r.ax;
}
void wait_for_tick(pc::Machine& m, uint16_t tick) {
    while (int16_t(uint16_t(music_clock(m) - tick)) < 0) {
    }
}
}  // namespace

void StandinPart::run(pc::Machine& m, uint16_t) {
    wait_for_tick(m, start_);
    pc::Regs r;
    r.ax = 0x0013;
    m.interrupt(0x10, r);
    wait_for_tick(m, end_);
    terminate(m, 0);
}

}  // namespace app
