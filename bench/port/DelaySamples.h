#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// Single delays kept one by one, so the counters give the median and the
// 99th percentile of single calls where the benchmark's own figure is a mean.
class DelaySamples {
public:
    template <class Duration>
    void add(Duration delay)
    {
        m_micros.push_back(std::chrono::duration<double, std::micro>(delay).count());
    }

    // Sets <prefix>median_us and <prefix>p99_us; nothing without samples.
    void report(benchmark::State& state, const std::string& prefix = {})
    {
        if (m_micros.empty())
            return;
        std::sort(m_micros.begin(), m_micros.end());
        state.counters[prefix + "median_us"] = m_micros[m_micros.size() / 2];
        state.counters[prefix + "p99_us"] = m_micros[std::min(m_micros.size() - 1, m_micros.size() * 99 / 100)];
    }

private:
    std::vector<double> m_micros;
};
