/*
 * Finds or makes images by name and scale and keeps them in two caches, one for scale 1 and one
 * for the other scales. The public call takes the mutex, which the private helpers rely on and
 * must not take again.
 */
#include "utilities/ImageCollection.h"

namespace {

// Scales are keyed in hundredths: ratios come from screens (1, 1.25, 1.5, 2 ...).
int scaleKey(qreal scale)
{
    // 1.25 gives 125, while 1 and 1.001 share the key 100.
    return qRound(scale * 100);
}

} // namespace

ImageCollection::~ImageCollection() = default;

QImage ImageCollection::image(const QString& name)
{
    return image(name, 1.0);
}

// Held while finding or painting, so each image is made once.
QImage ImageCollection::image(const QString& name, qreal scale)
{
    if (name.isNull() || scaleKey(scale) <= 0)
        return QImage();
    QMutexLocker lock(&m_mutex);
    return scaleKey(scale) == 100 ? storedImage(name) : scaledImage(name, scale);
}

QImage ImageCollection::paintImage(const QString&, qreal) const
{
    return QImage();
}

QImage ImageCollection::storedImage(const QString& name)
{
    auto it = m_store.constFind(name);
    if (it != m_store.constEnd())
        return *it;
    QImage found = findImage(name);
    // A miss is not kept, so findImage is asked again next time.
    if (!found.isNull())
        m_store.insert(name, found);
    return found;
}

QImage ImageCollection::scaledImage(const QString& name, qreal scale)
{
    const QPair<QString, int> key(name, scaleKey(scale));
    auto it = m_scaled.constFind(key);
    if (it != m_scaled.constEnd())
        return *it;
    QImage made = paintImage(name, scale);
    if (made.isNull()) {
        const QImage plain = storedImage(name);
        if (plain.isNull())
            return plain;
        made = plain.scaled(plain.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A 16x16 image at scale 1.5 has 24x24 pixels and still measures 16x16 in logical units.
    made.setDevicePixelRatio(scale);
    m_scaled.insert(key, made);
    return made;
}
