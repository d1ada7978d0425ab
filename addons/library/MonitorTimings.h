#pragma once

// How long the monitor dialog waits without any report from the document
// before it gives the send up, in ms. Tests shorten it through set().
struct MonitorTimings {
    static constexpr int kQuietFloorMs = 2000;
    // Quiet ticks of the transmit timer that still count as a send going on.
    static constexpr int kQuietIntervals = 20;

    int quietFloorMs = kQuietFloorMs;
    int quietIntervals = kQuietIntervals;

    // The time without a report after which a send counts as ended, for a
    // transmit interval (preference 516) in ms.
    int quietLimitMs(int transmitIntervalMs) const;

    static const MonitorTimings& current();
    static void set(const MonitorTimings& timings);
};
