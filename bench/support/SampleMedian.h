#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The middle sample (the upper one of an even count); the samples must not be empty.
inline double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Milliseconds since a point of the steady clock.
inline double millisSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median, least and most of the samples in milliseconds as the run's
// counters; nothing when there are none (a run that skipped).
inline void reportMillis(benchmark::State& state, const std::vector<double>& millis)
{
    if (millis.empty())
        return;
    state.counters["median_ms"] = median(millis);
    state.counters["min_ms"] = *std::min_element(millis.begin(), millis.end());
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
}
