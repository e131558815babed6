#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/machine.h"
#include "pc/vga/vga.h"

namespace pc::vga {

// A machine with the adapter, and the register pokes the programs use.
class VgaTest : public testing::Test {
  protected:
    Machine m;
    Vga& vga = m.component<Vga>();

    void set_mode(uint8_t mode) {
        Regs r;
        r.ax = mode;
        m.interrupt(0x10, r);
    }
    // One 16-bit OUT: index in the low byte, data in the high byte.
    void out_indexed(uint16_t port, uint8_t index, uint8_t value) {
        m.out16(port, uint16_t(index | (value << 8)));
    }
    uint8_t in_indexed(uint16_t port, uint8_t index) {
        m.out8(port, index);
        return m.in8(uint16_t(port + 1));
    }
    void sequencer(uint8_t index, uint8_t value) { out_indexed(0x3C4, index, value); }
    void graphics(uint8_t index, uint8_t value) { out_indexed(0x3CE, index, value); }
    void crtc(uint8_t index, uint8_t value) { out_indexed(0x3D4, index, value); }
    void wait_retrace() {
        while (!(m.in8(0x3DA) & 0x08)) {
        }
    }
    void wait_not_retrace() {
        while (m.in8(0x3DA) & 0x08) {
        }
    }
    void poke(uint16_t off, uint8_t v) { m.write8(0xA000, off, v); }
    uint8_t peek(uint16_t off) { return m.read8(0xA000, off); }
    void set_dac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
        m.out8(0x3C8, index);
        m.out8(0x3C9, r);
        m.out8(0x3C9, g);
        m.out8(0x3C9, b);
    }
    // Every DAC entry a colour of its own.
    void distinct_dac() {
        m.out8(0x3C8, 0);
        for (int i = 0; i < 256; ++i) {
            m.out8(0x3C9, uint8_t(i & 63));
            m.out8(0x3C9, uint8_t(i >> 2));
            m.out8(0x3C9, uint8_t(i * 5 & 63));
        }
    }
    // The four latches loaded with the given plane bytes: write them planar, read them back.
    void load_latches(uint16_t off, std::array<uint8_t, 4> planes) {
        for (int p = 0; p < 4; ++p) {
            sequencer(0x02, uint8_t(1 << p));
            poke(off, planes[p]);
        }
        sequencer(0x02, 0x0F);
        peek(off);
    }
    // Unchained 256 colours as the show sets it up.
    void set_unchained(bool lines400 = false) {
        set_mode(0x13);
        sequencer(0x04, 0x06);
        graphics(0x05, 0x40);
        graphics(0x06, 0x05);
        sequencer(0x02, 0x0F);
        crtc(0x14, 0x00);
        crtc(0x17, 0xE3);
        if (lines400) crtc(0x09, 0x40);
    }
};

inline std::array<uint8_t, 3> pixel(const Frame& f, int x, int y) {
    const uint8_t* p = &f.rgb[(size_t(y) * f.width + x) * 3];
    return {p[0], p[1], p[2]};
}

}  // namespace pc::vga
