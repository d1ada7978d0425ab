#pragma once

#include "utilities/utilities_global.h"

#include <QHash>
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
    // The image at a scale (device pixel ratio), with that ratio set.
    QImage image(const QString& name, qreal scale);
    // Need the GUI application; until then ask for image(). Without a scale,
    // the picture comes at the primary screen's device pixel ratio. Pixmaps
    // are kept per name and scale until the collections change.
    QPixmap pixmap(const QString& name);
    QPixmap pixmap(const QString& name, qreal scale);

private:
    ImageRegistry() = default;

    QMutex m_mutex;
    QImage imageLocked(const QString& name, qreal scale);
    static void forgetPixmaps();

    std::vector<ImageCollection*> m_collections;
    QHash<QPair<QString, int>, QPixmap> m_pixmaps;
    bool m_forgetsPixmapsAtExit = false;
};
