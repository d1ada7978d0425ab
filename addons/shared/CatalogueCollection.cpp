/*
 * Serves catalogue pictures under the names that passed the constructor's check. Other names give
 * a null image, and findImage is simply paintImage at scale 1.0.
 */
#include "addons/shared/CatalogueCollection.h"

#include "addons/shared/ImageCatalogue.h"

CatalogueCollection::CatalogueCollection(const QStringList& names)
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
    return m_names.contains(name) ? ImageCatalogue::paint(name, scale) : QImage();
}
