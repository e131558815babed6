#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/case_name.h"
#include "vga_fixture.h"

namespace pc::vga {
namespace {

constexpr Ticks kLine = 800 * kTicksPerDot;
constexpr Ticks kFrame = 449 * kLine;

class BeamTest : public VgaTest {
  protected:
    // Idles until the beam is at the given dot of the given line (of this or the next frame).
    void go_to(int line, int dot) {
        Ticks target = line * kLine + dot * kTicksPerDot;
        Ticks pos = vga.beam_position();
        m.idle_until(m.now() + (target - pos + kFrame) % kFrame);
    }
    std::vector<Frame> frames;
    void record_frames() {
        m.set_frame_sink([this](const Frame& f) { frames.push_back(f); });
    }
};

struct StatusCase {
    int line;
    int dot;
    uint8_t status;
};

class StatusBitsTest : public BeamTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(StatusBitsTest, FollowTheBeam) {
    for (uint8_t mode : {0x13, 0x0D}) {
        set_mode(mode);
        go_to(GetParam().line, GetParam().dot);
        EXPECT_EQ(m.in8(0x3DA), GetParam().status) << "mode " << int(mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, StatusBitsTest,
                         testing::Values(StatusCase{0, 0, 0x00}, StatusCase{0, 639, 0x00},
                                         StatusCase{0, 640, 0x01}, StatusCase{0, 799, 0x01},
                                         StatusCase{399, 0, 0x00}, StatusCase{399, 640, 0x01},
                                         StatusCase{400, 0, 0x01}, StatusCase{411, 799, 0x01},
                                         StatusCase{412, 0, 0x09}, StatusCase{413, 799, 0x09},
                                         StatusCase{414, 0, 0x01}, StatusCase{448, 799, 0x01}),
                         support::CaseName{});

TEST_F(BeamTest, RetracePulseLastsTwoLinesOnceAFrame) {
    for (uint8_t mode : {0x13, 0x0D}) {
        set_mode(mode);
        EXPECT_EQ(vga.timing().frame_ticks, kFrame);
        wait_not_retrace();
        wait_retrace();
        Ticks rise = m.now();
        wait_not_retrace();
        Ticks fall = m.now();
        wait_retrace();
        // Polls land at most one port access after the edge.
        EXPECT_NEAR(double(fall - rise), double(2 * kLine), double(kPortAccessCost));
        EXPECT_NEAR(double(m.now() - rise), double(kFrame), double(kPortAccessCost));
    }
}

TEST_F(BeamTest, FramesAtTheStartOfEachRetrace) {
    std::vector<Ticks> beam;
    m.set_frame_sink([&](const Frame& f) {
        frames.push_back(f);
        beam.push_back(vga.beam_position());
    });
    m.idle_until(m.now() + kTicksPerSecond);
    ASSERT_EQ(frames.size(), 70u);
    EXPECT_EQ(frames[1].time - frames[0].time, kFrame);
    EXPECT_EQ(beam[0], 412 * kLine);
    EXPECT_EQ(beam[69], 412 * kLine);
    EXPECT_EQ(frames[5].number, 5u);
    EXPECT_EQ(vga.frame_number(), 70u);
    EXPECT_NEAR(double(kTicksPerSecond) / double(kFrame), 70.086, 0.001);
}

// The start address is latched as the retrace begins: a write before line 412 is on screen
// from that retrace on, one during the pulse from the next. The frame emitted at the retrace
// that follows the latch is the first to show it.
struct LatchCase {
    int write_line;
    int lines_to_latch;
};

class StartLatchTest : public BeamTest, public testing::WithParamInterface<LatchCase> {};

TEST_P(StartLatchTest, TakesEffectAtTheNextRetrace) {
    set_unchained();
    poke(0x4000, 0x0C);
    go_to(GetParam().write_line, 0);
    Ticks written = m.now();
    record_frames();
    m.out16(0x3D4, 0x400C);
    m.out16(0x3D4, 0x000D);
    Ticks latch = written + GetParam().lines_to_latch * kLine;
    m.idle_until(latch - 1);
    EXPECT_EQ(vga.latched_start_address(), 0x0000);
    m.idle_until(latch);
    EXPECT_EQ(vga.latched_start_address(), 0x4000);
    m.idle_until(latch + kFrame);
    ASSERT_GE(frames.size(), 2u);
    const Frame& at_latch = frames[frames.size() - 2];
    const Frame& after = frames.back();
    EXPECT_EQ(at_latch.time, latch);
    EXPECT_EQ(pixel(at_latch, 0, 0), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(after.time, latch + kFrame);
    EXPECT_NE(pixel(after, 0, 0), (std::array<uint8_t, 3>{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Lines, StartLatchTest,
                         testing::Values(LatchCase{0, 412}, LatchCase{300, 112}, LatchCase{411, 1},
                                         LatchCase{413, 448}, LatchCase{448, 413}),
                         support::CaseName{});

// A frame's work between two level waits: the DAC and memory costs alone outlast the pulse,
// so the second wait finds the next retrace, not the one the frame began in.
TEST_F(BeamTest, WaitsAroundAFrameLandOnConsecutiveRetraces) {
    struct Work {
        const char* name;
        std::function<void()> run;
    } works[] = {
        {"palette",
         [&] {
             m.out8(0x3C8, 0);
             for (int i = 0; i < 768; ++i) m.out8(0x3C9, uint8_t(i & 63));
         }},
        {"screen copy",
         [&] {
             for (uint32_t a = 0; a < 64000; ++a) poke(uint16_t(a), uint8_t(a));
         }},
        {"16 colours and a band copy",
         [&] {
             m.out8(0x3C8, 1);
             for (int i = 0; i < 48; ++i) m.out8(0x3C9, 0);
             graphics(0x05, 0x41);
             for (uint16_t a = 0; a < 8000; ++a) poke(uint16_t(a), peek(uint16_t(0x8000 + a)));
             graphics(0x05, 0x40);
         }},
    };
    for (const Work& w : works) {
        wait_retrace();
        uint64_t first = vga.frame_number();
        for (int frame = 0; frame < 5; ++frame) {
            w.run();
            wait_retrace();
        }
        EXPECT_EQ(vga.frame_number() - first, 5u) << w.name;
    }
}

// The same drawing, palette changes, page flips and a mode change, with the frame demand
// wanting only the frames `wanted` picks.
std::vector<Frame> frames_of_a_drawing(const std::function<bool(uint64_t)>& wanted) {
    Machine m;
    Vga& vga = m.component<Vga>();
    std::vector<Frame> frames;
    m.set_frame_sink([&](const Frame& f) { frames.push_back(f); });
    m.set_frame_demand([&] { return wanted(vga.frame_number()); });
    auto set_mode = [&](uint8_t mode) {
        Regs r;
        r.ax = mode;
        m.interrupt(0x10, r);
    };
    set_mode(0x13);
    for (int step = 0; step < 12; ++step) {
        if (step == 6) set_mode(0x0D);
        for (uint16_t a = 0; a < 4000; ++a)
            m.write8(0xA000, uint16_t(a * 7 + step * 131), uint8_t(a + step));
        m.out8(0x3C8, uint8_t(step * 3));
        for (int i = 0; i < 3; ++i) m.out8(0x3C9, uint8_t(step * 5 + i));
        m.out16(0x3D4, uint16_t(0x0C | (step % 3) << 12));
        m.idle_until(vga.next_retrace_start() + 1);
    }
    return frames;
}

TEST(FrameDemand, FramesNobodyWantsKeepTheirTimeAndAWantedOneIsAsIfNoneWasSkipped) {
    std::vector<Frame> all = frames_of_a_drawing([](uint64_t) { return true; });
    std::vector<Frame> some = frames_of_a_drawing([](uint64_t n) { return n % 4 == 3; });
    ASSERT_EQ(some.size(), all.size());
    ASSERT_GE(all.size(), 12u);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(some[i].time, all[i].time);
        EXPECT_EQ(some[i].number, all[i].number);
        ASSERT_TRUE(all[i].has_pixels());
        if (all[i].number % 4 != 3) {
            EXPECT_FALSE(some[i].has_pixels());
            EXPECT_EQ(some[i].width, 0);
            continue;
        }
        EXPECT_EQ(some[i].width, all[i].width);
        EXPECT_EQ(some[i].height, all[i].height);
        EXPECT_TRUE(some[i].rgb == all[i].rgb);
    }
}

TEST_F(BeamTest, TimingFollowsTheCrtcRegisters) {
    crtc(0x11, 0x0E);
    crtc(0x06, 0x0B);  // vertical total 10Bh + 2 = 269 lines
    EXPECT_EQ(vga.timing().total_lines, 269);
    crtc(0x00, 0x4B);  // 80 characters a line
    EXPECT_EQ(vga.timing().frame_ticks, 269 * 640 * kTicksPerDot);
}

}  // namespace
}  // namespace pc::vga
