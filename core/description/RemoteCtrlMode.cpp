/*
 * Keeps one process-wide atomic flag; setting it swaps in one step and answers the old value.
 */
#include "core/description/RemoteCtrlMode.h"

#include "core/description/ScopedRemoteCtrlMode.h"

#include <atomic>

namespace {
std::atomic<bool> remoteCtrlMode{false};
} // namespace

bool IsRemoteCtrlModeOn()
{
    return remoteCtrlMode.load(std::memory_order_relaxed);
}

bool SetRemoteCtrlMode(bool on)
{
    return remoteCtrlMode.exchange(on);
}
