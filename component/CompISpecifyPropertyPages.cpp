/*
 * Tells the host which property pages the component has, as a heap array with the single class id
 * of CompIPropertyPage.
 */
#include "component/CompISpecifyPropertyPages.h"

#include "component/CompIPropertyPage.h"
#include "platform/zix/MPTypes.h"

#include <cstdlib>

CompISpecifyPropertyPages::CompISpecifyPropertyPages(IUnknown* outer, const TComHead* outerHead)
    : TCompSubObject(outer, outerHead, ISpecifyPropertyPagesUUIDBytes)
{
}

HRESULT CompISpecifyPropertyPages::GetPages(tagCAUUID* pages)
{
    if (!pages)
        return E_OUTOFMEMORY;
    auto* elements = static_cast<CFUUIDBytes*>(std::malloc(sizeof(CFUUIDBytes)));
    if (!elements)
        return E_OUTOFMEMORY;
    *elements = CompIPropertyPage::guid.bytes();
    // Filled in only after the allocation succeeded, so a failure leaves the host's structure
    // untouched.
    pages->count = 1;
    pages->elements = elements;
    return S_OK;
}
