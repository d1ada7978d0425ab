#pragma once

#include "addons/shared/images/PictureDiskCache.h"
#include "utilities/ImageCollection.h"

#include <QStringList>

// An add-on's image collection: the catalogue pictures it carries, by name.
// Painted pictures are kept on disk (in the user's cache folder), so a fresh
// process reads them instead of painting them again.
class CatalogueCollection : public ImageCollection {
public:
    // Names the catalogue lacks are logged and carried as nothing.
    explicit CatalogueCollection(const QStringList& names);

    const QStringList& names() const { return m_names; }

protected:
    QImage findImage(const QString& name) const override;
    QImage paintImage(const QString& name, qreal scale) const override;

    // A collection that paints pictures of its own besides the catalogue's
    // answers their logical size (empty for a name it does not carry) and
    // paints them.
    virtual QSize pictureSize(const QString& name) const;
    virtual QImage paintPicture(const QString& name, qreal scale) const;

private:
    QStringList m_names;
    PictureDiskCache m_diskCache;
};
