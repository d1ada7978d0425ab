/*
 * Serves catalogue pictures by name through a disk cache. Both lookups end in paintImage, which
 * asks pictureSize whether the name is carried and calls paintPicture through the callback it
 * hands to the cache.
 */
#include "addons/shared/images/CatalogueCollection.h"

#include "addons/shared/addon/SharedLog.h"
#include "addons/shared/images/ImageCatalogue.h"

CatalogueCollection::CatalogueCollection(const QStringList& names) : m_diskCache(ImageCatalogue::paintVersion())
{
    for (const QString& name : names) {
        if (ImageCatalogue::find(name))
            m_names << name;
        else
            qCWarning(catalogueLog) << "no picture named" << name << "in the catalogue";
    }
}

QImage CatalogueCollection::findImage(const QString& name) const
{
    return paintImage(name, 1.0);
}

QImage CatalogueCollection::paintImage(const QString& name, qreal scale) const
{
    const QSize size = pictureSize(name);
    // An empty size ends the request before the cache, so an override of paintPicture needs a
    // matching pictureSize.
    if (size.isEmpty() || scale <= 0)
        return QImage();
    return m_diskCache.picture({name, size, scale}, [&] { return paintPicture(name, scale); });
}

QSize CatalogueCollection::pictureSize(const QString& name) const
{
    // The constructor kept only names the catalogue finds, so the pointer is not null here.
    return m_names.contains(name) ? ImageCatalogue::find(name)->size : QSize();
}

QImage CatalogueCollection::paintPicture(const QString& name, qreal scale) const
{
    return m_names.contains(name) ? ImageCatalogue::paint(name, scale) : QImage();
}
