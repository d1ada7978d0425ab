#pragma once

#include "addons/lfo/lfo_global.h"
#include "addons/shared/images/CatalogueCollection.h"

#include <QStringList>

// The pictures of the LFO add-on: the control strips it shares with the
// other add-ons through the catalogue, and the backgrounds of its four
// windows, whose lettering is placed against each window's controls.
class LFOImages : public CatalogueCollection {
public:
    LFOImages();

    // The 13 names the add-on carries, in the order of its image table.
    static QStringList names();

    // The collection registered now, or null.
    static LFOImages* registered();

protected:
    QSize pictureSize(const QString& name) const override;
    QImage paintPicture(const QString& name, qreal scale) const override;
};

// From the library's load to its unload the collection is registered with the
// process-wide image registry; a second registration and a clean-up without
// one do nothing.
extern "C" LFO_EXPORT void qInitImages_vorn_zar21_editor_voicelfo_addon();
extern "C" LFO_EXPORT void qCleanupImages_vorn_zar21_editor_voicelfo_addon();
