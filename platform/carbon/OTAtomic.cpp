/*
 * fetch_add answers the old value, so adding 2 to 5 returns 5 + 2.
 */
#include "platform/carbon/Carbon.h"

#include <atomic>

SInt32 OTAtomicAdd32(SInt32 amount, SInt32* value)
{
    std::atomic_ref<SInt32> target(*value);
    return target.fetch_add(amount, std::memory_order_acq_rel) + amount;
}
