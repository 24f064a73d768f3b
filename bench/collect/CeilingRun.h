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

// The ceiling in articles per second measured right before a run and right after it: the mean of the
// two, so that a load on the machine that changes meanwhile weighs on both sides alike.
class CeilingAround {
public:
    CeilingAround(int articles, std::size_t bytes)
        : articles_(articles), bytes_(bytes), before_(RunCeiling(articles, bytes).ArticlesPerSecond()) {}
    double AfterRun() const { return (before_ + RunCeiling(articles_, bytes_).ArticlesPerSecond()) / 2; }

private:
    int articles_;
    std::size_t bytes_;
    double before_;
};

}  // namespace collectbench
