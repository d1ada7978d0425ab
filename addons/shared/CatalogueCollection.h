#pragma once

#include "utilities/ImageCollection.h"

#include <QStringList>

// An add-on's image collection: the catalogue pictures it carries, by name.
class CatalogueCollection : public ImageCollection {
public:
    // Names the catalogue lacks are logged and carried as nothing.
    explicit CatalogueCollection(const QStringList& names);

    const QStringList& names() const { return m_names; }

protected:
    QImage findImage(const QString& name) const override;
    QImage paintImage(const QString& name, qreal scale) const override;

private:
    QStringList m_names;
};
