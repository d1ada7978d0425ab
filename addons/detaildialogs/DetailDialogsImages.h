#pragma once

#include "addons/detaildialogs/detaildialogs_global.h"
#include "addons/shared/images/CatalogueCollection.h"

#include <QStringList>

// The add-on's pictures: the groove and the thumb of the horizontal fader
// beside every text slider of the detail windows, painted by the catalogue.
class DetailDialogsImages : public CatalogueCollection {
public:
    DetailDialogsImages();

    // The two names the add-on carries.
    static QStringList names();

    // The collection registered now, or null.
    static DetailDialogsImages* registered();
};

// From the library's load to its unload the collection is registered with the
// process-wide image registry; a second registration and a clean-up without
// one do nothing.
extern "C" DETAILDIALOGS_EXPORT void qInitImages_vorn_zar21_editor_detail_dialogs_addon();
extern "C" DETAILDIALOGS_EXPORT void qCleanupImages_vorn_zar21_editor_detail_dialogs_addon();
