#pragma once

#include "utilities/utilities_global.h"

#include <QImage>
#include <QMutex>
#include <QPixmap>
#include <QString>

#include <vector>

class ImageCollection;

// The process-wide image source: every library adds its image collection when
// it is loaded and removes it before it is unloaded. A name (case-sensitive)
// is answered by the first collection, in the order they were added, that
// carries it, so any library may use an image another loaded library carries.
class UTILITIES_EXPORT ImageRegistry {
public:
    static ImageRegistry& instance();

    // Adding a collection that is already there changes nothing.
    void addCollection(ImageCollection* collection);
    void removeCollection(ImageCollection* collection);

    // Null when no collection carries the name, or the name is null.
    QImage image(const QString& name);
    // Needs the GUI application; until then ask for image().
    QPixmap pixmap(const QString& name);

private:
    ImageRegistry() = default;

    QMutex m_mutex;
    std::vector<ImageCollection*> m_collections;
};
