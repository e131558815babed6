#include <benchmark/benchmark.h>

#include "pc/machine.h"
#include "toolkit/segment.h"

// How fast the machine runs a tight port-polling loop, the pattern every retrace wait uses.
static void BM_PortPolling(benchmark::State& state) {
    pc::Machine m;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(m.in8(0x61));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PortPolling);

// Byte writes to conventional memory through the machine: no device, no time.
static void BM_MachineRamByteWrite(benchmark::State& state) {
    pc::Machine m;
    uint8_t v = 0;
    for (auto _ : state) {
        for (uint32_t off = 0; off < 64000; ++off) m.write8(0x2000, uint16_t(off), v++);
    }
    state.SetItemsProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_MachineRamByteWrite);

// Reads of a routine's segment of conventional memory, wrapping at 64 KB: a whole segment
// of plain RAM, and one that reaches into the video window (its RAM half read here).
static void BM_SegmentRead(benchmark::State& state) {
    pc::Machine m;
    toolkit::Segment segment = toolkit::Segment::of(m, uint16_t(state.range(0)));
    uint16_t at = 0;
    uint32_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 32000; ++i) {
            sum += segment.read8(at);
            at = uint16_t((at + 3) & 0x7FFF);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 32000);
}
BENCHMARK(BM_SegmentRead)->Arg(0x2000)->Arg(0x9800);
