#include <benchmark/benchmark.h>

#include <vector>

#include "pc/machine.h"
#include "pc/vga/scan_out.h"
#include "pc/vga/vga.h"

namespace {

void set_mode(pc::Machine& m, uint8_t mode) {
    pc::Regs r;
    r.ax = mode;
    m.interrupt(0x10, r);
}

// The adapter on the machine in a BIOS mode; `unchained` turns chain-4 off as the parts do.
void start_vga(pc::Machine& m, uint8_t mode, bool unchained = false) {
    m.component<pc::vga::Vga>();
    set_mode(m, mode);
    if (unchained) m.out16(0x3C4, 0x0604);
}

// A work-buffer copy to the screen in mode 13h: the chain-4 byte path with its memory cost.
void BM_VgaMode13ScreenCopy(benchmark::State& state) {
    pc::Machine m;
    start_vga(m, 0x13);
    uint8_t v = 0;
    for (auto _ : state) {
        for (uint32_t off = 0; off < 64000; ++off) m.write8(0xA000, uint16_t(off), v++);
    }
    state.SetItemsProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_VgaMode13ScreenCopy);

// Write-mode-1 latch copies between unchained pages: a read and a write per four pixels.
void BM_VgaLatchCopy(benchmark::State& state) {
    pc::Machine m;
    start_vga(m, 0x13, true);
    m.out16(0x3CE, 0x4105);
    for (auto _ : state) {
        for (uint16_t off = 0; off < 16000; ++off) {
            m.read8(0xA000, uint16_t(0x8000 + off));
            m.write8(0xA000, off, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * 16000);
}
BENCHMARK(BM_VgaLatchCopy);

// Planar write mode 3 with a read before each write, as an OR span fill does.
void BM_VgaWriteMode3Span(benchmark::State& state) {
    pc::Machine m;
    start_vga(m, 0x0D);
    m.out16(0x3CE, 0x0305);
    m.out16(0x3CE, 0x0F00);
    m.out16(0x3CE, 0x4008);
    for (auto _ : state) {
        for (uint16_t off = 0; off < 8000; ++off) {
            m.read8(0xA000, off);
            m.write8(0xA000, off, 0xFF);
        }
    }
    state.SetItemsProcessed(state.iterations() * 8000);
}
BENCHMARK(BM_VgaWriteMode3Span);

// One byte write of each planar write mode the unchained screens use, from the machine's
// memory path: mode 0 through all planes and through one, mode 1 from the latches, mode 2
// and mode 3 through a bit mask (both taking the full pipeline).
enum PlanarWrite { kMode0AllPlanes, kMode0OnePlane, kMode1Latches, kMode2, kMode3 };

void BM_VgaPlanarByteWrite(benchmark::State& state) {
    auto kind = PlanarWrite(state.range(0));
    pc::Machine m;
    start_vga(m, 0x13, true);
    uint8_t write_mode = kind == kMode1Latches ? 1 : kind == kMode2 ? 2 : kind == kMode3 ? 3 : 0;
    m.out16(0x3CE, uint16_t((0x40 | write_mode) << 8 | 0x05));
    m.out16(0x3C4, kind == kMode0OnePlane ? 0x0102 : 0x0F02);
    if (kind == kMode2 || kind == kMode3) m.out16(0x3CE, 0x8008);
    if (kind == kMode3) m.out16(0x3CE, 0x0F00);
    uint8_t v = 0;
    for (auto _ : state) {
        for (uint16_t off = 0; off < 16000; ++off) m.write8(0xA000, off, v++);
    }
    state.SetItemsProcessed(state.iterations() * 16000);
}
BENCHMARK(BM_VgaPlanarByteWrite)
    ->Arg(kMode0AllPlanes)
    ->Arg(kMode0OnePlane)
    ->Arg(kMode1Latches)
    ->Arg(kMode2)
    ->Arg(kMode3);

// The runs of the same work: a work-buffer copy to the mode 13h screen, a planar fill and a
// latch copy between unchained pages, each one call that takes its cost per stretch.
void BM_VgaMode13ScreenCopyRun(benchmark::State& state) {
    pc::Machine m;
    start_vga(m, 0x13);
    std::vector<uint8_t> buffer(64000);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = uint8_t(i * 7);
    for (auto _ : state) m.write_bytes(0xA000, 0, buffer);
    state.SetItemsProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_VgaMode13ScreenCopyRun);

void BM_VgaPlanarFillRun(benchmark::State& state) {
    pc::Machine m;
    start_vga(m, 0x13, true);
    m.out16(0x3C4, 0x0F02);
    uint8_t v = 0;
    for (auto _ : state) m.fill_bytes(0xA000, 0, 16000, v++);
    state.SetItemsProcessed(state.iterations() * 16000);
}
BENCHMARK(BM_VgaPlanarFillRun);

void BM_VgaLatchCopyRun(benchmark::State& state) {
    pc::Machine m;
    start_vga(m, 0x13, true);
    m.out16(0x3CE, 0x4105);
    for (auto _ : state) m.copy_bytes({0xA000, 0x8000}, {0xA000, 0}, 16000);
    state.SetItemsProcessed(state.iterations() * 16000);
}
BENCHMARK(BM_VgaLatchCopyRun);

// The show's screen modes, set up as its programs do.
enum ScanMode { kMode13, kUnchained, kUnchained400, kMode0D };

void set_scan_mode(pc::Machine& m, ScanMode mode) {
    set_mode(m, mode == kMode0D ? 0x0D : 0x13);
    if (mode == kUnchained || mode == kUnchained400) {
        m.out16(0x3C4, 0x0604);
        m.out16(0x3CE, 0x4005);
        m.out16(0x3CE, 0x0506);
        m.out16(0x3C4, 0x0F02);
        m.out16(0x3D4, 0x0014);
        m.out16(0x3D4, 0xE317);
        if (mode == kUnchained400) m.out16(0x3D4, 0x4009);
    }
}

// One frame's picture made from the planes, per mode.
void BM_VgaScanOut(benchmark::State& state) {
    pc::Machine m;
    auto& vga = m.component<pc::vga::Vga>();
    auto mode = ScanMode(state.range(0));
    set_scan_mode(m, mode);
    m.out16(0x3C4, 0x0F02);
    for (uint32_t off = 0; off < 0x10000; ++off) m.write8(0xA000, uint16_t(off), uint8_t(off * 7));
    // Into one reused frame, as at every retrace.
    pc::Frame frame;
    pc::vga::ScanSource source{vga.memory(),    vga.crtc(), vga.graphics(),
                               vga.attribute(), vga.dac(),  vga.latched_start_address()};
    for (auto _ : state) {
        pc::vga::scan_out(source, frame);
        benchmark::DoNotOptimize(frame.rgb.data());
    }
    state.SetItemsProcessed(state.iterations());
    const char* names[] = {"13h", "unchained", "unchained 400 lines", "0Dh"};
    state.SetLabel(names[mode]);
}
BENCHMARK(BM_VgaScanOut)->DenseRange(kMode13, kMode0D)->Unit(benchmark::kMicrosecond);

// One second of retrace waits, plain port polling against the skipping poll.
void BM_VgaRetraceWaits(benchmark::State& state) {
    bool fast = state.range(0);
    pc::Machine m;
    m.component<pc::vga::Vga>();
    for (auto _ : state) {
        for (int frame = 0; frame < 70; ++frame) {
            if (fast) {
                m.poll_in8(0x3DA, 0x08, 0x00);
                m.poll_in8(0x3DA, 0x08, 0x08);
            } else {
                while (m.in8(0x3DA) & 0x08) {
                }
                while (!(m.in8(0x3DA) & 0x08)) {
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 70);
}
BENCHMARK(BM_VgaRetraceWaits)->Arg(0)->Arg(1);

}  // namespace
