#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/ISpecifyPropertyPages.h"

// Names the component's property page. Not built yet.
class CompISpecifyPropertyPages final : public TCompSubObject<ISpecifyPropertyPages> {
public:
    CompISpecifyPropertyPages(IUnknown* outer, const TComHead* outerHead)
        : TCompSubObject(outer, outerHead, ISpecifyPropertyPagesUUIDBytes)
    {
    }
    HRESULT GetPages(tagCAUUID*) override { return E_NOTIMPL; }
};
