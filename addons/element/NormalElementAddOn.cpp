#include "addons/element/NormalElementAddOn.h"

#include "addons/element/NormalElementIEditorExtensions.h"
#include "addons/element/NormalElementImages.h"
#include "addons/shared/images/ImagesAtLoad.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "utilities/ImageRegistry.h"

#include <QString>

namespace {

ImagesAtLoad<NormalElementImages> imagesAtLoad;

} // namespace

NormalElementImages& NormalElementAddOn::images()
{
    return imagesAtLoad.collection();
}

HRESULT NormalElementAddOn::GP_initialize(IMemAPI*, IClientServices* cs)
{
    // Each window gets the memory interface in EX_postInitialize; a second
    // registration of the pictures changes nothing.
    ImageRegistry::instance().addCollection(&images());
    m_services = cs;
    applyVerticalDialsSetting();
    return S_OK;
}

int NormalElementAddOn::GP_editorCount(HRESULT* err)
{
    setResult(err, S_OK);
    return kElementCount;
}

bool NormalElementAddOn::isElement(int editorId)
{
    return editorId > 0 && editorId <= GP_editorCount(nullptr);
}

TGP_Information* NormalElementAddOn::GP_inforamtion(int editorIndex, HRESULT* err)
{
    if (!isElement(editorIndex)) {
        setResult(err, E_FAIL);
        return nullptr;
    }
    auto* info = new TGP_Information;
    info->classId = guid;
    // The same untranslated title for all four; the record makes no menu item.
    info->title = new QString(QStringLiteral("Normal Element Editor"));
    info->menuOrder = 2100;
    info->itemOrder = 2100;
    info->flags = TGP_Information::kSingleInstance;
    setResult(err, S_OK);
    return info;
}

QWidget* NormalElementAddOn::GP_create(int editorId, HRESULT* err)
{
    // The window server asks only for editors that have a record; a window
    // without an element number would show no element.
    if (!isElement(editorId)) {
        setResult(err, E_FAIL);
        return nullptr;
    }
    setResult(err, S_OK);
    auto* window = new NormalElementIEditorExtensions(this, nullptr, nullptr, {}, m_services);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setElementIndex(static_cast<quint16>(editorId));
    return window;
}

IEditorExtensions* NormalElementAddOn::GP_extension(QWidget* window, HRESULT* err)
{
    setResult(err, S_OK);
    auto* extensions = dynamic_cast<NormalElementIEditorExtensions*>(window);
    return extensions ? static_cast<IEditorExtensions*>(extensions) : nullptr;
}
