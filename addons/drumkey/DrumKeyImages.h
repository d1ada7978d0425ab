#pragma once

#include "addons/shared/images/CatalogueCollection.h"

#include <QStringList>

// The pictures of the drum key add-on, all painted by the shared catalogue:
// its background, the keyboard, the dial strip and the button faces.
class DrumKeyImages : public CatalogueCollection {
public:
    DrumKeyImages();

    // The names the add-on carries, in the order of its image table.
    static QStringList names();
};
