/*
 * Counts references; fetch_sub answers the count before, so whoever sees 1 deletes the object.
 */
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFObject.h"

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object)
        cfObject(object)->retainCount.fetch_add(1);
    return object;
}

void CFRelease(CFTypeRef object)
{
    if (object && cfObject(object)->retainCount.fetch_sub(1) == 1)
        delete cfObject(object);
}
