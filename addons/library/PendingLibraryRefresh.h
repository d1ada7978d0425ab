#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

// The refresh of stored voices that waits for the GUI thread. Requests made
// while one waits widen it instead of being lost: the same bank refreshes the
// whole bank, another bank every bank. Safe from any thread.
class PendingLibraryRefresh {
public:
    struct Request {
        int bank;
        int voice;
        bool operator==(const Request&) const = default;
    };

    // The smallest request that covers both; bank -1 is every bank, voice -1
    // the whole bank.
    static Request merged(Request a, Request b);

    void add(Request request);
    // The waiting request, which then waits no more; none when none waits.
    std::optional<Request> take();

private:
    static constexpr uint64_t kNone = ~uint64_t{0} >> 1;

    static uint64_t pack(Request request);
    static Request unpack(uint64_t packed);

    std::atomic<uint64_t> m_packed{kNone};
};
