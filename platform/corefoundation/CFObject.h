#pragma once

#include "platform/corefoundation/CFBase.h"

#include <atomic>

// The common base of our CoreFoundation objects: a count and a virtual
// destructor, so CFRelease frees any of them.
class CFObject {
public:
    virtual ~CFObject() = default;
    virtual bool equals(const CFObject* other) const { return this == other; }
    std::atomic<int> retainCount{1};
};

template <typename Ref>
CFObject* cfObject(Ref ref)
{
    return const_cast<CFObject*>(reinterpret_cast<const CFObject*>(ref));
}
