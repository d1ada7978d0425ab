#include "addons/voiceedit/VoiceEditAddOn.h"

#include "addons/voiceedit/VoiceEditIEditorExtensions.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "utilities/ImageRegistry.h"
#include "utilities/SystemUtilities.h"

#include <QKeySequence>
#include <QString>

namespace {

// The library's one editor and the index the window server asks it by.
constexpr int kVoiceEditIndex = 1;

// The pictures are served from the moment the library is loaded until it is
// unloaded; the registry is made first, so it outlives them.
struct ImagesAtLoad {
    ImagesAtLoad() { ImageRegistry::instance().addCollection(&collection); }
    ~ImagesAtLoad() { ImageRegistry::instance().removeCollection(&collection); }
    ImagesAtLoad(const ImagesAtLoad&) = delete;
    ImagesAtLoad& operator=(const ImagesAtLoad&) = delete;

    VoiceEditImages collection;
};

ImagesAtLoad imagesAtLoad;

void setResult(HRESULT* err, HRESULT value)
{
    if (err)
        *err = value;
}

} // namespace

VoiceEditImages& VoiceEditAddOn::images()
{
    return imagesAtLoad.collection;
}

HRESULT VoiceEditAddOn::QueryInterface(REFIID iid, LPVOID* ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    if (iid == IUnknownUUIDBytes || iid == IGenericEditorPluginInterfaceUUIDBytes) {
        AddRef();
        *ppv = static_cast<IGenericEditorPluginInterface*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG VoiceEditAddOn::AddRef()
{
    return static_cast<ULONG>(InterlockedExchangeAdd(&m_count, 1) + 1);
}

ULONG VoiceEditAddOn::Release()
{
    const int32_t count = InterlockedExchangeAdd(&m_count, -1) - 1;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT VoiceEditAddOn::GP_initialize(IMemAPI*, IClientServices* cs)
{
    // Each window gets the memory interface in EX_postInitialize; a second
    // registration of the pictures changes nothing.
    ImageRegistry::instance().addCollection(&images());
    m_services = cs;
    return S_OK;
}

HRESULT VoiceEditAddOn::GP_terminate()
{
    return S_OK;
}

HRESULT VoiceEditAddOn::GP_uiEvent(unsigned int)
{
    return S_OK;
}

int VoiceEditAddOn::GP_editorCount(HRESULT* err)
{
    setResult(err, S_OK);
    return 1;
}

TGP_Information* VoiceEditAddOn::GP_inforamtion(int editorIndex, HRESULT* err)
{
    if (editorIndex != kVoiceEditIndex) {
        setResult(err, E_FAIL);
        return nullptr;
    }
    auto* info = new TGP_Information;
    info->classId = guid;
    info->pluginInterface = nullptr;
    info->subId = 0;
    // The window has no menu item, so its title is never shown in a menu.
    info->title = new QString(QStringLiteral("Edit"));
    info->menuOrder = 2100;
    info->itemOrder = 2100;
    info->flags = TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose;
    info->windowControlArg = 0;
    info->editorId = 0;
    info->menuId = -1;
    info->itemId = -1;
    setResult(err, S_OK);
    return info;
}

HRESULT VoiceEditAddOn::GP_releaseInformation(TGP_Information* info)
{
    if (!info)
        return E_FAIL;
    delete info->title;
    delete info->accelerator;
    delete info->menuPath;
    delete info;
    return S_OK;
}

QWidget* VoiceEditAddOn::GP_create(int, HRESULT* err)
{
    setResult(err, S_OK);
    auto* window = new VoiceEditIEditorExtensions(this, m_services, nullptr, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

IEditorExtensions* VoiceEditAddOn::GP_extension(QWidget* window, HRESULT* err)
{
    setResult(err, S_OK);
    auto* extensions = dynamic_cast<VoiceEditIEditorExtensions*>(window);
    return extensions ? static_cast<IEditorExtensions*>(extensions) : nullptr;
}
