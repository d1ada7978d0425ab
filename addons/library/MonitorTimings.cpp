#include "addons/library/MonitorTimings.h"

#include <algorithm>
#include <climits>

namespace {

MonitorTimings& timings()
{
    static MonitorTimings instance;
    return instance;
}

} // namespace

int MonitorTimings::quietLimitMs(int transmitIntervalMs) const
{
    // A wild preference must not wrap the product round to a short wait.
    const long long ticks = static_cast<long long>(quietIntervals) * std::max(0, transmitIntervalMs);
    return static_cast<int>(std::min<long long>(std::max<long long>(quietFloorMs, ticks), INT_MAX));
}

const MonitorTimings& MonitorTimings::current()
{
    return timings();
}

void MonitorTimings::set(const MonitorTimings& replacement)
{
    timings() = replacement;
}
