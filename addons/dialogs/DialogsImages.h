#pragma once

#include "addons/shared/images/CatalogueCollection.h"

#include <QStringList>

// The pictures of the dialogs add-on, all painted by the shared catalogue:
// the toolbar's pictograms, the application icons and the emblems.
class DialogsImages : public CatalogueCollection {
public:
    DialogsImages();

    // The names the add-on carries, in the order of its image table.
    static QStringList names();
};
