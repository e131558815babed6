#include <gtest/gtest.h>

#include "vga_fixture.h"

namespace pc::vga {
namespace {

using Rgb = std::array<uint8_t, 3>;

TEST_F(VgaTest, Mode13PixelAppearsAtItsPlace) {
    set_mode(0x13);
    set_dac(7, 63, 0, 21);
    poke(uint16_t(123 * 320 + 45), 7);
    Frame f = vga.scan_out();
    ASSERT_EQ(f.width, 320);
    ASSERT_EQ(f.height, 200);
    EXPECT_EQ(pixel(f, 45, 123), (Rgb{255, 0, 85}));
    EXPECT_EQ(pixel(f, 46, 123), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(f, 45, 124), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace pc::vga
