#include "utilities/ImageCollection.h"

ImageCollection::~ImageCollection() = default;

QImage ImageCollection::image(const QString& name)
{
    if (name.isNull())
        return QImage();
    QMutexLocker lock(&m_mutex);
    auto it = m_store.constFind(name);
    if (it != m_store.constEnd())
        return *it;
    QImage found = findImage(name);
    if (!found.isNull())
        m_store.insert(name, found);
    return found;
}
