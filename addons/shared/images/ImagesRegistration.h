#pragma once

#include "utilities/ImageRegistry.h"

#include <memory>

// An add-on's pictures as its library's init and clean-up functions register
// them: made on the first init, dropped by the clean-up, each call again
// changing nothing. The library calls both itself at load and unload
// through an AtLoad static.
template <class Collection>
class ImagesRegistration {
public:
    // Registers at load and cleans up at unload; the registry, made before, outlives it.
    struct AtLoad {
        AtLoad() { init(); }
        ~AtLoad() { cleanup(); }
    };

    static void init()
    {
        auto& images = collection();
        if (images)
            return;
        images = std::make_unique<Collection>();
        ImageRegistry::instance().addCollection(images.get());
    }

    static void cleanup()
    {
        auto& images = collection();
        if (!images)
            return;
        ImageRegistry::instance().removeCollection(images.get());
        images.reset();
    }

    // The collection registered now, or null.
    static Collection* registered() { return collection().get(); }

private:
    // Owned here; null before the first registration and after a clean-up.
    static std::unique_ptr<Collection>& collection()
    {
        static std::unique_ptr<Collection> images;
        return images;
    }
};
