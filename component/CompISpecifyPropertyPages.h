#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/ISpecifyPropertyPages.h"

// Names the component's one property page class.
class GENERICEDITOR_EXPORT CompISpecifyPropertyPages final : public TCompSubObject<ISpecifyPropertyPages> {
public:
    CompISpecifyPropertyPages(IUnknown* outer, const TComHead* outerHead);

    // The element array is malloc'ed; the caller frees it.
    HRESULT GetPages(tagCAUUID* pages) override;
};
