/*
 * Holds one process-wide set of waiting times, created with the defaults on first use and replaced
 * whole by set().
 */
#include "addons/dialogs/BulkTimings.h"

namespace {

BulkTimings& timings()
{
    static BulkTimings instance;
    return instance;
}

} // namespace

const BulkTimings& BulkTimings::current()
{
    return timings();
}

void BulkTimings::set(const BulkTimings& replacement)
{
    timings() = replacement;
}
