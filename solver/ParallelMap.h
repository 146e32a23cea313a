#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace Quillmarch::solver {

// One job per core.
inline std::size_t DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

// out[i] = work(i) for every i below `count`, on up to `jobs` threads (this one among them).
// `work` must be safe to call from several threads at once; each call plays its own games.
template <class Result, class Work>
std::vector<Result> ParallelMap(std::size_t count, std::size_t jobs, const Work& work) {
    std::vector<Result> out(count);
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t i; (i = next++) < count;) out[i] = work(i);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < std::min(jobs, count); ++t) helpers.emplace_back(run);
    run();
    for (auto& t : helpers) t.join();
    return out;
}

}  // namespace Quillmarch::solver
