/*
 * Answers image requests by asking the added collections in turn, and keeps the pixmaps made from
 * the answers. One mutex guards the list and the pixmap cache, and imageLocked expects it to be
 * held. Adding or removing a collection empties the cache, since a different collection may then
 * answer a name.
 */
#include "utilities/ImageRegistry.h"

#include "utilities/ImageCollection.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

ImageRegistry& ImageRegistry::instance()
{
    static ImageRegistry registry;
    return registry;
}

// Pixmaps may not outlive the GUI application that made them.
void ImageRegistry::forgetPixmaps()
{
    ImageRegistry& registry = instance();
    QMutexLocker lock(&registry.m_mutex);
    registry.m_pixmaps.clear();
}

void ImageRegistry::addCollection(ImageCollection* collection)
{
    // Only the pointer is kept: the registry never deletes a collection.
    QMutexLocker lock(&m_mutex);
    if (collection && std::find(m_collections.begin(), m_collections.end(), collection) == m_collections.end())
        m_collections.push_back(collection);
    m_pixmaps.clear();
}

void ImageRegistry::removeCollection(ImageCollection* collection)
{
    QMutexLocker lock(&m_mutex);
    m_collections.erase(std::remove(m_collections.begin(), m_collections.end(), collection), m_collections.end());
    m_pixmaps.clear();
}

QImage ImageRegistry::image(const QString& name)
{
    return image(name, 1.0);
}

QImage ImageRegistry::image(const QString& name, qreal scale)
{
    if (name.isNull())
        return QImage();
    // Held while asking, so no collection is removed mid-question.
    QMutexLocker lock(&m_mutex);
    return imageLocked(name, scale);
}

QImage ImageRegistry::imageLocked(const QString& name, qreal scale)
{
    for (ImageCollection* collection : m_collections) {
        // The collection takes its own mutex while the registry's is held, so its findImage and
        // paintImage must not call back into the registry: a QMutex is not recursive and would
        // deadlock.
        QImage found = collection->image(name, scale);
        if (!found.isNull())
            return found;
    }
    return QImage();
}

QPixmap ImageRegistry::pixmap(const QString& name)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return pixmap(name, screen ? screen->devicePixelRatio() : 1.0);
}

QPixmap ImageRegistry::pixmap(const QString& name, qreal scale)
{
    if (name.isNull())
        return QPixmap();
    QMutexLocker lock(&m_mutex);
    // Scales equal to the nearest hundredth share a pixmap: 1.5 has the key 150.
    const QPair<QString, int> key(name, qRound(scale * 100));
    auto it = m_pixmaps.constFind(key);
    if (it != m_pixmaps.constEnd())
        return *it;
    const QImage found = imageLocked(name, scale);
    if (found.isNull())
        return QPixmap();
    const QPixmap made = QPixmap::fromImage(found);
    // The flag registers the clean-up once, however many pixmaps are made.
    if (!m_forgetsPixmapsAtExit) {
        qAddPostRoutine(&ImageRegistry::forgetPixmaps);
        m_forgetsPixmapsAtExit = true;
    }
    m_pixmaps.insert(key, made);
    return made;
}
