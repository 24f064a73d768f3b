#pragma once
// Runs bench_collect_ceiling against the benchmark's servers and reads what it measured, so that each
// batch benchmark prints its rate beside the ceiling's, measured in the same run on the same load.

#include <cstddef>

namespace collectbench {

struct CeilingResult {
    double seconds = 0;
    int saved = 0;
    double ArticlesPerSecond() const { return seconds > 0 ? saved / seconds : 0; }
};

// On servers of its own, started for it with `articles` pages of `bytes` each, so that it finds the
// blog as empty as the run it is compared with did. Zero seconds when it could not run.
CeilingResult RunCeiling(int articles, std::size_t bytes);

}  // namespace collectbench
