#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "card_fixture.h"

namespace pc::gf1 {
namespace {

using testing_support::CardTest;

// The card driven through a whole player session: reset and preparation, a sample upload
// byte by byte, a restart with the ramp up from the floor, then the ramp down before the
// next note.
class PlayerSequence : public CardTest {
  protected:
    void settle() {
        for (int i = 0; i < 6; ++i) machine.in8(port(0x000));
    }
    void clear_pending() {
        read8(0x41);
        read8(0x49);
        read8(0x8F);
    }
    void prepare_card() {
        write8(0x4C, 0x00);
        settle();
        write8(0x4C, 0x01);
        settle();
        write8(0x41, 0);
        write8(0x45, 0);
        write8(0x49, 0);
        write8(0x0E, 0xC0 + 19);
        machine.in8(port(0x006));
        clear_pending();
        for (int v = 31; v >= 0; --v) {
            select_voice(uint8_t(v));
            write8(0x00, 0x03);
            write8(0x0D, 0x03);
        }
        clear_pending();
        write8(0x4C, 0x07);
        for (uint8_t v = 0; v < 20; ++v) {
            select_voice(v);
            write8(0x06, 0x3F);
            write16(0x09, 0x4E20);
        }
    }
    // A square wave of period 64 samples, 256 bytes, its last byte repeated after it. It lies
    // clear of address 0, where the voices that never play are parked on zeroed DRAM.
    static constexpr uint32_t kSample = 0x1000;
    void upload_square_wave() {
        for (uint32_t i = 0; i <= 256; ++i)
            poke(kSample + i, (std::min(i, 255u) & 32) ? 0xC0 : 0x40);
        select_voice(0);
        write8(0x0C, 6);
        machine.out8(port(0x000), 0x01);
    }
    void restart_voice_0() {
        select_voice(0);
        write8(0x00, 0x03);
        settle();
        write_address(0x0A, kSample);
        settle();
        write_address(0x04, kSample + 256);
        write_address(0x02, kSample);
        write8(0x00, 0x03);
        write8(0x0D, 0x03);
        write16(0x07, 0x4E20);
        write16(0x08, 0xDF80);
        write8(0x0D, 0x00);
        write16(0x01, 276);
        write8(0x00, 0x08);
        settle();
    }
    void ramp_down_voice_0() {
        select_voice(0);
        write8(0x0D, 0x03);
        write16(0x07, 0x4E20);
        write16(0x08, 0xDF80);
        write8(0x0D, 0x40);
    }

    static std::vector<int16_t> left_channel(const std::vector<int16_t>& stereo) {
        std::vector<int16_t> left;
        for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
        return left;
    }
    static int peak(const std::vector<int16_t>& samples) {
        int result = 0;
        for (int16_t s : samples) result = std::max(result, std::abs(int(s)));
        return result;
    }
};

TEST_F(PlayerSequence, PlaysAtPitchAndLevelThenRampsToTheFloor) {
    prepare_card();
    upload_square_wave();
    take_output();
    restart_voice_0();
    machine.idle_until(machine.now() + kTicksPerSecond / 2);
    take_output();  // past the ramp up
    machine.idle_until(machine.now() + kTicksPerSecond);
    std::vector<int16_t> left = left_channel(take_output());

    // 30870 updates a second, 276 / 1024 of a sample each, 64 samples a period: 130 Hz.
    int crossings = 0;
    for (size_t i = 1; i < left.size(); ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
    EXPECT_NEAR(crossings / 2.0, 30870.0 * 276.0 / 1024.0 / 64.0, 1.0);
    // 16384 at volume DF0h less pan 6's 94 on the left: (256 + 92h) * 2^13 / 2^24.
    EXPECT_NEAR(peak(left), 16384.0 * (256 + 0x92) * 8192.0 / 16777216.0, 2.0);

    ramp_down_voice_0();
    machine.idle_until(machine.now() + kTicksPerSecond / 500);
    take_output();
    machine.idle_until(machine.now() + kTicksPerSecond / 100);
    EXPECT_LE(peak(left_channel(take_output())), 8);
}

}  // namespace
}  // namespace pc::gf1
