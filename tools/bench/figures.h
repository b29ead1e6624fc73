// What the benches make of their measurements.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace rr {

class Stopwatch {
public:
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// To the microsecond, so that it prints briefly.
inline double Milliseconds(double seconds) { return std::round(seconds * 1e6) / 1e3; }

// The sample that `percent` of them do not exceed; 0 when there are none.
template <class T>
T Percentile(std::vector<T> samples, size_t percent) {
    if (samples.empty()) return 0;
    const auto sample = samples.begin() + (samples.size() * percent + 99) / 100 - 1;
    std::ranges::nth_element(samples, sample);
    return *sample;
}

// The memory that the process holds now, in MB, as `ps` shows it; 0 where the system does not tell.
inline int ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return static_cast<int>(std::stol(line.substr(6)) / 1024);
    }
    return 0;
}

}  // namespace rr
