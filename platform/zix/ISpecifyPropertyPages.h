#pragma once

#include "platform/zix/IUnknown.h"

struct tagCAUUID;

// Names the property page classes of an object.
class ISpecifyPropertyPages : public IUnknown {
public:
    virtual HRESULT GetPages(tagCAUUID* pages) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};

// B196B28B-BAB4-101A-B69C-00AA00341D07
constexpr CFUUIDBytes ISpecifyPropertyPagesUUIDBytes = {
    0xB1, 0x96, 0xB2, 0x8B, 0xBA, 0xB4, 0x10, 0x1A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07};
