#pragma once

#include "utilities/utilities_global.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

// The images one library carries, answered by name. A library derives from it,
// supplies findImage (which unpacks its stored data) and adds the collection to
// the ImageRegistry. Each image is unpacked once and then kept as a QImage, so
// a collection may be asked before the GUI application exists.
//
// Sizes are logical: an image asked for at a scale (a screen's device pixel
// ratio) has scale times as many pixels and that ratio set. A collection that
// paints its pictures overrides paintImage to paint them sharp at any scale;
// the others answer an enlarged copy of their scale-1 image.
class UTILITIES_EXPORT ImageCollection {
public:
    ImageCollection() = default;
    virtual ~ImageCollection();
    ImageCollection(const ImageCollection&) = delete;
    ImageCollection& operator=(const ImageCollection&) = delete;

    // A null image when the collection does not carry the name.
    QImage image(const QString& name);
    // Also null for a scale that is not positive. The image's device pixel
    // ratio is the scale.
    QImage image(const QString& name, qreal scale);

protected:
    virtual QImage findImage(const QString& name) const = 0;
    // Null (the default) when the collection cannot paint the name at that scale.
    virtual QImage paintImage(const QString& name, qreal scale) const;

private:
    // Both run with the mutex held.
    QImage storedImage(const QString& name);
    QImage scaledImage(const QString& name, qreal scale);

    QMutex m_mutex;
    QHash<QString, QImage> m_store;
    QHash<QPair<QString, int>, QImage> m_scaled;
};
