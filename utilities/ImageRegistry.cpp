#include "utilities/ImageRegistry.h"

#include "utilities/ImageCollection.h"

#include <algorithm>

ImageRegistry& ImageRegistry::instance()
{
    static ImageRegistry registry;
    return registry;
}

void ImageRegistry::addCollection(ImageCollection* collection)
{
    QMutexLocker lock(&m_mutex);
    if (collection && std::find(m_collections.begin(), m_collections.end(), collection) == m_collections.end())
        m_collections.push_back(collection);
}

void ImageRegistry::removeCollection(ImageCollection* collection)
{
    QMutexLocker lock(&m_mutex);
    m_collections.erase(std::remove(m_collections.begin(), m_collections.end(), collection), m_collections.end());
}

QImage ImageRegistry::image(const QString& name)
{
    if (name.isNull())
        return QImage();
    // Held while asking, so no collection is removed mid-question.
    QMutexLocker lock(&m_mutex);
    for (ImageCollection* collection : m_collections) {
        QImage found = collection->image(name);
        if (!found.isNull())
            return found;
    }
    return QImage();
}

QPixmap ImageRegistry::pixmap(const QString& name)
{
    const QImage found = image(name);
    return found.isNull() ? QPixmap() : QPixmap::fromImage(found);
}
