#include <benchmark/benchmark.h>

#include "pc/machine.h"

// How fast the machine runs a tight port-polling loop, the pattern every retrace wait uses.
static void BM_PortPolling(benchmark::State& state) {
    pc::Machine m;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(m.in8(0x61));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PortPolling);
