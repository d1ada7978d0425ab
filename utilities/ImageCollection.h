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
class UTILITIES_EXPORT ImageCollection {
public:
    ImageCollection() = default;
    virtual ~ImageCollection();
    ImageCollection(const ImageCollection&) = delete;
    ImageCollection& operator=(const ImageCollection&) = delete;

    // A null image when the collection does not carry the name.
    QImage image(const QString& name);

protected:
    virtual QImage findImage(const QString& name) const = 0;

private:
    QMutex m_mutex;
    QHash<QString, QImage> m_store;
};
