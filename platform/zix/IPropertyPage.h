#pragma once

#include "platform/zix/IUnknown.h"

class IPropertyPageSite;
struct tagPROPPAGEINFO;
struct tagRECT;

// A page the host shows inside a window of its own. A native window handle
// is a window id or a handle the host registered for one of its widgets.
class IPropertyPage : public IUnknown {
public:
    virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    virtual HRESULT Activate(int nativeParent, const tagRECT* rect, bool modal) = 0;
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(tagPROPPAGEINFO* info) = 0;
    virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
    virtual HRESULT Show(unsigned int command) = 0;
    virtual HRESULT Move(const tagRECT* rect) = 0;
    virtual HRESULT IsPageDirty() = 0;
    virtual HRESULT Apply() = 0;
    virtual HRESULT Help(const unsigned short* helpDirectory) = 0;
    virtual HRESULT TranslateAccelerator(void** message) = 0;

protected:
    ~IPropertyPage() = default;
};

// Show commands the page handles.
constexpr unsigned int kPageHide = 0;
constexpr unsigned int kPageShowNormal = 1;
constexpr unsigned int kPageShow = 5;

// Also the factory type that creates a page: B196B28D-BAB4-101A-B69C-00AA00341D07
constexpr CFUUIDBytes IPropertyPageUUIDBytes = {
    0xB1, 0x96, 0xB2, 0x8D, 0xBA, 0xB4, 0x10, 0x1A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07};
