// The one collection of the library's pictures, registered from load to unload.
#include "addons/lfo/LFOImages.h"

#include "utilities/ImageRegistry.h"

#include <memory>

namespace {

// Owned here; null before the first registration and after a clean-up.
std::unique_ptr<LFOImages>& collection()
{
    static std::unique_ptr<LFOImages> images;
    return images;
}

// Registers at load and cleans up at unload; the registry, made before, outlives it.
struct RegisteredAtLoad {
    RegisteredAtLoad() { qInitImages_vorn_zar21_editor_voicelfo_addon(); }
    ~RegisteredAtLoad() { qCleanupImages_vorn_zar21_editor_voicelfo_addon(); }
};

const RegisteredAtLoad registeredAtLoad;

} // namespace

extern "C" void qInitImages_vorn_zar21_editor_voicelfo_addon()
{
    auto& images = collection();
    if (images)
        return;
    images = std::make_unique<LFOImages>();
    ImageRegistry::instance().addCollection(images.get());
}

extern "C" void qCleanupImages_vorn_zar21_editor_voicelfo_addon()
{
    auto& images = collection();
    if (!images)
        return;
    ImageRegistry::instance().removeCollection(images.get());
    images.reset();
}

LFOImages* LFOImages::registered()
{
    return collection().get();
}
