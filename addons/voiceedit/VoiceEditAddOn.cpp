#include "addons/voiceedit/VoiceEditAddOn.h"

#include "addons/voiceedit/VoiceEditIEditorExtensions.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "utilities/ImageRegistry.h"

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

} // namespace

VoiceEditImages& VoiceEditAddOn::images()
{
    return imagesAtLoad.collection;
}

HRESULT VoiceEditAddOn::GP_initialize(IMemAPI*, IClientServices* cs)
{
    // Each window gets the memory interface in EX_postInitialize; a second
    // registration of the pictures changes nothing.
    ImageRegistry::instance().addCollection(&images());
    m_services = cs;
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
