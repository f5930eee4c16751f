// The figures the compiler's benchmarks print: the median and best of a
// piece of work's runs, and the ratio of its median to that of a reference
// measured in the same runs.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace roamlet::bench {

class RunTimes {
public:
    void Add(double seconds) { runs_.push_back(seconds); }
    double Median() const {
        std::vector<double> v = runs_;
        std::sort(v.begin(), v.end());
        if (v.empty()) return 0;
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    double Best() const { return runs_.empty() ? 0 : *std::min_element(runs_.begin(), runs_.end()); }
    // "name median 0.123 s, best 0.120 s (9 runs)".
    void Print(const char* name) const {
        std::printf("%s median %.3f s, best %.3f s (%zu runs)\n", name, Median(), Best(), runs_.size());
    }

private:
    std::vector<double> runs_;
};

// "ratio: 1.08 (goal: at most 1.2)", of the medians.
inline void PrintRatio(const RunTimes& measured, const RunTimes& reference, double goal) {
    std::printf("ratio: %.2f (goal: at most %g)\n", measured.Median() / reference.Median(), goal);
}

}  // namespace roamlet::bench
