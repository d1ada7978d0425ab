#pragma once

#include "addons/shared/images/CatalogueCollection.h"

// The pictures of the normal element add-on: the dial strip, the detail
// button and one panel per element, all painted by the catalogue.
class NormalElementImages : public CatalogueCollection {
public:
    NormalElementImages();

    // The names the add-on carries, in the order of its table.
    static QStringList names();
};
