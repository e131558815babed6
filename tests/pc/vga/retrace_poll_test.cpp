#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"
#include "pc/vga/vga.h"

namespace pc::vga {
namespace {

// What a run of page flips leaves behind: every time a wait ended, the timer ticks counted by an
// interrupt handler, and the frames.
struct Trace {
    std::vector<Ticks> wait_ends;
    std::vector<uint64_t> frames;
    int64_t timer_ticks = 0;
    Ticks end = 0;
    friend bool operator==(const Trace&, const Trace&) = default;
};

Trace run_flips(bool fast) {
    Machine m;
    m.component<Vga>();
    Trace t;
    m.set_vector(8, m.register_handler("tick", [&](Regs&) {
        ++t.timer_ticks;
        m.out8(0x20, 0x20);
    }));
    m.out8(0x43, 0x36);  // 1 kHz, as a music player runs it
    m.out8(0x40, uint8_t(1193));
    m.out8(0x40, uint8_t(1193 >> 8));
    m.set_frame_sink([&](const Frame& f) { t.frames.push_back(f.number); });
    auto wait = [&](uint8_t mask, uint8_t expected) {
        if (fast) {
            m.poll_in8(0x3DA, mask, expected);
        } else {
            while ((m.in8(0x3DA) & mask) != expected) {
            }
        }
        t.wait_ends.push_back(m.now());
    };
    for (int frame = 0; frame < 40; ++frame) {
        wait(0x08, 0x00);
        wait(0x01, 0x00);  // the flip goes in while the display is active
        m.out16(0x3D4, uint16_t(0x0C | ((frame & 1) ? 0x4000 : 0)));
        wait(0x08, 0x08);
        wait(0x09, 0x01);  // and out of the pulse again, still blank
        for (uint16_t i = 0; i < uint16_t(frame * 97); ++i) m.write8(0xA000, i, uint8_t(i));
    }
    t.end = m.now();
    return t;
}

TEST(RetracePoll, FastForwardMatchesPlainPolling) {
    Trace plain = run_flips(false);
    Trace fast = run_flips(true);
    EXPECT_EQ(plain, fast);
    EXPECT_EQ(plain.frames.size(), 40u);
    EXPECT_GT(plain.timer_ticks, 500);
}

// The stop time falls inside a wait: both kinds of polling stop at the same instant.
TEST(RetracePoll, StopInsideAWaitIsExact) {
    Ticks stopped[2];
    for (int fast = 0; fast < 2; ++fast) {
        Machine m;
        m.component<Vga>();
        m.set_stop_time(m.now() + 5 * kTicksPerMicrosecond * 1000 + 123);
        try {
            if (fast)
                m.poll_in8(0x3DA, 0x08, 0x08);
            else
                while (!(m.in8(0x3DA) & 0x08)) {
                }
        } catch (const MachineStop&) {
        }
        stopped[fast] = m.now();
    }
    EXPECT_EQ(stopped[0], stopped[1]);
}

}  // namespace
}  // namespace pc::vga
