/*
 * Holds at most one waiting refresh in a single atomic word, which add() widens and take() empties
 * in one exchange.
 */
#include "addons/library/PendingLibraryRefresh.h"

PendingLibraryRefresh::Request PendingLibraryRefresh::merged(Request a, Request b)
{
    if (a == b)
        return a;
    // {2, 5} with {2, 7} gives {2, -1}.
    if (a.bank == b.bank)
        return {a.bank, -1};
    return {-1, -1};
}

void PendingLibraryRefresh::add(Request request)
{
    uint64_t current = m_packed.load();
    uint64_t wanted = 0;
    // A failed exchange reloads current, so the merge is redone against what another thread
    // stored.
    do {
        wanted = current == kNone ? pack(request) : pack(merged(unpack(current), request));
    } while (!m_packed.compare_exchange_weak(current, wanted));
}

std::optional<PendingLibraryRefresh::Request> PendingLibraryRefresh::take()
{
    const uint64_t packed = m_packed.exchange(kNone);
    if (packed == kNone)
        return std::nullopt;
    return unpack(packed);
}

uint64_t PendingLibraryRefresh::pack(Request request)
{
    // The unsigned casts stop a voice of -1 from sign-extending over the bank half.
    return (uint64_t{static_cast<uint32_t>(request.bank)} << 32) | static_cast<uint32_t>(request.voice);
}

PendingLibraryRefresh::Request PendingLibraryRefresh::unpack(uint64_t packed)
{
    return {static_cast<int32_t>(packed >> 32), static_cast<int32_t>(packed & 0xffffffffu)};
}
