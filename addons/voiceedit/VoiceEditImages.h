#pragma once

#include "addons/shared/images/CatalogueCollection.h"

#include <QStringList>

// The pictures of the voice edit add-on: the control pictures it shares with
// the other add-ons through the catalogue, and its three page backgrounds.
// All are painted, at any scale, on their first request, or read from the
// disk where an earlier run kept them.
class VoiceEditImages : public CatalogueCollection {
public:
    VoiceEditImages();

    // The 25 names the add-on carries, backgrounds first.
    static QStringList names();

protected:
    QSize pictureSize(const QString& name) const override;
    QImage paintPicture(const QString& name, qreal scale) const override;
};
