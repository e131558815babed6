#include "runtime/music_clock.h"

#include "pc/machine.h"

namespace runtime {

MusicClockReading read_music_clock(pc::Machine& m) {
    pc::Regs r;
    m.interrupt(kMusicClockVector, r);
    return {r.ax, {r.bl(), r.bh(), r.cl(), r.ch()}};
}

uint16_t read_music_tick(pc::Machine& m) {
    pc::Regs r;
    m.interrupt(kMusicClockVector, r);
    return r.ax;
}

}  // namespace runtime
