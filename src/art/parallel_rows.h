#pragma once
#include <algorithm>
#include <thread>
#include <vector>

namespace art {

// Runs row(y) for y = 0..height-1 on a few threads. Each row must depend on nothing that
// another row writes, so the result is the same as a plain loop.
template <typename F>
void parallel_rows(int height, F&& row) {
    int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int y = t; y < height; y += threads) row(y);
        });
    for (auto& th : pool) th.join();
}

}  // namespace art
