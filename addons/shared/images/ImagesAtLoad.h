#pragma once

#include "utilities/ImageRegistry.h"

// An add-on's pictures, served from the moment its library is loaded until it
// is unloaded: made as a static of the library, after the registry, which so
// outlives them.
template <class Collection>
class ImagesAtLoad {
public:
    ImagesAtLoad() { ImageRegistry::instance().addCollection(&m_collection); }
    ~ImagesAtLoad() { ImageRegistry::instance().removeCollection(&m_collection); }
    ImagesAtLoad(const ImagesAtLoad&) = delete;
    ImagesAtLoad& operator=(const ImagesAtLoad&) = delete;

    Collection& collection() { return m_collection; }

private:
    Collection m_collection;
};
