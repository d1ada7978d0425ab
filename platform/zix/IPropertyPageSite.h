#pragma once

#include "platform/zix/IUnknown.h"

// The host's frame around a property page; no operation is used.
class IPropertyPageSite : public IUnknown {
protected:
    ~IPropertyPageSite() = default;
};
