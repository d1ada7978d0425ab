// The one collection of the library's pictures, registered from load to unload.
#include "addons/detaildialogs/DetailDialogsImages.h"

#include "utilities/ImageRegistry.h"

#include <memory>

namespace {

// Owned here; null before the first registration and after a clean-up.
std::unique_ptr<DetailDialogsImages>& collection()
{
    static std::unique_ptr<DetailDialogsImages> images;
    return images;
}

// Registers at load and cleans up at unload; the registry, made before, outlives it.
struct RegisteredAtLoad {
    RegisteredAtLoad() { qInitImages_vorn_zar21_editor_detail_dialogs_addon(); }
    ~RegisteredAtLoad() { qCleanupImages_vorn_zar21_editor_detail_dialogs_addon(); }
};

const RegisteredAtLoad registeredAtLoad;

} // namespace

extern "C" void qInitImages_vorn_zar21_editor_detail_dialogs_addon()
{
    auto& images = collection();
    if (images)
        return;
    images = std::make_unique<DetailDialogsImages>();
    ImageRegistry::instance().addCollection(images.get());
}

extern "C" void qCleanupImages_vorn_zar21_editor_detail_dialogs_addon()
{
    auto& images = collection();
    if (!images)
        return;
    ImageRegistry::instance().removeCollection(images.get());
    images.reset();
}

DetailDialogsImages* DetailDialogsImages::registered()
{
    return collection().get();
}
