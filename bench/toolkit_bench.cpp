#include <benchmark/benchmark.h>

#include <vector>

#include "pc/machine.h"
#include "pc/vga/vga.h"
#include "toolkit/flat_triangle.h"
#include "toolkit/polygon_fill.h"
#include "toolkit/projection.h"
#include "toolkit/rle.h"
#include "toolkit/rotation.h"
#include "toolkit/row_scaler.h"
#include "toolkit/unchained_mode.h"

// A tunnel-sized face load: 128 quads, partly off the screen, into a planar page.
static void BM_PlanarPolygons(benchmark::State& state) {
    pc::Machine m;
    m.component<pc::vga::Vga>();
    toolkit::set_unchained_mode(m);
    toolkit::PolygonBuffers buffers;
    for (auto _ : state) {
        for (int i = 0; i < 128; ++i) {
            int16_t x = int16_t(i * 5 - 100), y = int16_t(i % 16 * 14 - 20);
            buffers.set({{x, y},
                         {int16_t(x + 90), y},
                         {int16_t(x + 70), int16_t(y + 40)},
                         {int16_t(x - 10), int16_t(y + 30)}});
            toolkit::fill_polygon(m, buffers, 0x4000, uint16_t(i));
        }
    }
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_PlanarPolygons);

static void BM_LinearTriangleIntoWorkBuffer(benchmark::State& state) {
    std::vector<uint8_t> frame(0x10000);
    auto segment = toolkit::Segment::of_buffer(frame);
    for (auto _ : state) {
        toolkit::Triangle t{{{0, 0}, {319, 40}, {60, 199}}};
        toolkit::fill_triangle_linear(segment, t, 7);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_LinearTriangleIntoWorkBuffer);

static void BM_RotateAndProject(benchmark::State& state) {
    std::vector<int16_t> x(128, 300), y(128, -200), z(128, 150);
    toolkit::SineTable sines;
    uint16_t angle = 0;
    for (auto _ : state) {
        toolkit::PointArrays p{x, y, z};
        toolkit::rotate_z(p, 128, sines.angle(angle));
        toolkit::rotate_x(p, 128, sines.angle(uint16_t(359 - angle)));
        std::vector<int16_t> sx(128), sy(128);
        toolkit::project_points(p, 128, {}, sx, sy);
        benchmark::DoNotOptimize(sx.data());
        angle = uint16_t((angle + 1) % 360);
    }
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_RotateAndProject);

// A 64000-byte picture of short runs and literals.
static void BM_RleUnpackPicture(benchmark::State& state) {
    std::vector<uint8_t> stream;
    while (stream.size() < 30000) {
        stream.insert(stream.end(), {0x05, 0x11, 0xFC, 1, 2, 3, 4});
    }
    std::vector<uint8_t> out(0x10000);
    for (auto _ : state) {
        toolkit::rle_unpack(toolkit::RleStream::of(stream), toolkit::Segment::of_buffer(out), 0);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RleUnpackPicture);

// 200 rows scaled to 200 pixels each, from a shared block to mode 13h video memory.
static void BM_ScaleRowsToScreen(benchmark::State& state) {
    pc::Machine m;
    m.component<pc::vga::Vga>();
    auto source = toolkit::Segment::of(m, 0x2000);
    auto screen = toolkit::Segment::of(m, 0xA000);
    toolkit::ScaleStep step = toolkit::scale_step(320, 200);
    for (auto _ : state) {
        for (uint16_t row = 0; row < 200; ++row)
            toolkit::scale_row(source, uint16_t(row * 320), screen, uint16_t(row * 320 + 60), 200,
                               step);
    }
    state.SetItemsProcessed(state.iterations() * 200 * 200);
}
BENCHMARK(BM_ScaleRowsToScreen);
