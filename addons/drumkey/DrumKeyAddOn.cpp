#include "addons/drumkey/DrumKeyAddOn.h"

#include "addons/drumkey/DrumKeyIEditorExtensions.h"
#include "addons/drumkey/DrumKeyImages.h"
#include "addons/shared/images/ImagesAtLoad.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "utilities/ImageRegistry.h"

#include <QString>

namespace {

// The library's one editor, the index the window server asks it by.
constexpr int kDrumKeyIndex = 1;

ImagesAtLoad<DrumKeyImages> imagesAtLoad;

} // namespace

DrumKeyImages& DrumKeyAddOn::images()
{
    return imagesAtLoad.collection();
}

// The dials follow the process-wide mode the other add-ons set; this one
// reads no setting of its own.
HRESULT DrumKeyAddOn::GP_initialize(IMemAPI*, IClientServices* cs)
{
    ImageRegistry::instance().addCollection(&images());
    m_services = cs;
    return S_OK;
}

int DrumKeyAddOn::GP_editorCount(HRESULT* err)
{
    setResult(err, S_OK);
    return 1;
}

TGP_Information* DrumKeyAddOn::GP_inforamtion(int editorIndex, HRESULT* err)
{
    if (editorIndex != kDrumKeyIndex) {
        setResult(err, E_FAIL);
        return nullptr;
    }
    auto* info = new TGP_Information;
    info->classId = guid;
    info->title = new QString(QStringLiteral("Drum Key Editor"));
    // Closing hides the window, so a reopened one keeps its key and values.
    info->flags = TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose;
    setResult(err, S_OK);
    return info;
}

QWidget* DrumKeyAddOn::GP_create(int, HRESULT* err)
{
    setResult(err, S_OK);
    auto* window = new DrumKeyIEditorExtensions(this, m_services);
    // The window server takes it off again for a window hidden on close.
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

IEditorExtensions* DrumKeyAddOn::GP_extension(QWidget* window, HRESULT* err)
{
    setResult(err, S_OK);
    auto* extensions = dynamic_cast<DrumKeyIEditorExtensions*>(window);
    return extensions ? static_cast<IEditorExtensions*>(extensions) : nullptr;
}
