#pragma once

#include "bench/port/DelaySamples.h"
#include "bench/port/VirtualPort.h"

#include <benchmark/benchmark.h>

#include <chrono>

// Times a call until the messages it sends have arrived at the virtual port:
// the iteration time is the arrival of the last message minus the moment
// before the call.
class DeliveryTimer {
public:
    // Messages that arrived before count for no call.
    DeliveryTimer(VirtualPort& port, long messagesPerCall)
        : m_port(port), m_messagesPerCall(messagesPerCall), m_expected(port.arrivals())
    {
    }

    // False, with the state skipping, when the messages did not all arrive
    // within the bound or more arrived.
    template <class Call>
    bool time(benchmark::State& state, Call&& call)
    {
        m_expected += m_messagesPerCall;
        const VirtualPort::Clock::time_point start = VirtualPort::Clock::now();
        call();
        const auto arrival = m_port.waitForArrivals(m_expected, kBound);
        if (!arrival) {
            state.SkipWithError("a call did not deliver its messages to the port");
            return false;
        }
        const std::chrono::duration<double> taken = *arrival - start;
        state.SetIterationTime(taken.count());
        m_delays.add(taken);
        return true;
    }

    void report(benchmark::State& state) { m_delays.report(state); }

private:
    // Far above any delivery: only a lost message waits this long.
    static constexpr std::chrono::milliseconds kBound{1000};

    VirtualPort& m_port;
    const long m_messagesPerCall;
    long m_expected;
    DelaySamples m_delays;
};
