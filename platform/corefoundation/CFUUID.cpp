/*
 * Holds identifiers as objects compared by their bytes, and gives CFEqual, which leaves the
 * comparison to the first object's own equals.
 */
#include "platform/corefoundation/CFUUID.h"
#include "platform/corefoundation/CFObject.h"

namespace {
class UUIDObject : public CFObject {
public:
    explicit UUIDObject(CFUUIDBytes b) : bytes(b) {}
    bool equals(const CFObject* other) const override
    {
        // The cast gives null for an object of another class, which then counts as unequal.
        auto* uuid = dynamic_cast<const UUIDObject*>(other);
        return uuid && uuid->bytes == bytes;
    }
    CFUUIDBytes bytes;
};
} // namespace

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes)
{
    return reinterpret_cast<CFUUIDRef>(static_cast<CFObject*>(new UUIDObject(bytes)));
}

CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid)
{
    return static_cast<UUIDObject*>(cfObject(uuid))->bytes;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    // Also makes two null references equal.
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return cfObject(a)->equals(cfObject(b));
}
