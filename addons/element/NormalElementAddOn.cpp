#include "addons/element/NormalElementAddOn.h"

NormalElementAddOn::NormalElementAddOn()
    : TWindowAddOn({.classId = guid,
                    .count = kElementCount,
                    // The same untranslated title for all four; the record makes no menu item.
                    .title = "Normal Element Editor",
                    .flags = TGP_Information::kSingleInstance})
{
}

HRESULT NormalElementAddOn::GP_initialize(IMemAPI* memApi, IClientServices* cs)
{
    const HRESULT result = TWindowAddOn::GP_initialize(memApi, cs);
    applyVerticalDialsSetting();
    return result;
}

NormalElementIEditorExtensions* NormalElementAddOn::makeWindow(int editorId)
{
    if (!isEditor(editorId))
        return nullptr;
    auto* window = new NormalElementIEditorExtensions(this, nullptr, nullptr, {}, services());
    window->setElementIndex(static_cast<quint16>(editorId));
    return window;
}
