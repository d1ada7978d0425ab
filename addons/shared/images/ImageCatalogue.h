#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// Every picture the windows ask for by name, painted in code: one table of
// name, logical size, frame count and painter, so a name that several
// add-ons carry is the same picture in all of them. A picture is painted when
// first asked for (the image collections keep it), at any scale.
//
// A strip's frames are stacked top to bottom, each image height / frames
// rows high (rounded down; a spare row stays empty). Button strips hold
// frame 0 off, 1 on, 2 held down; knob strips the positions from minimum to
// maximum.
class ImageCatalogue {
public:
    // Paints one frame into its rectangle, in logical pixels.
    using FramePainter = std::function<void(QPainter& painter, const QRect& frame, int index)>;

    struct Entry {
        QString name;
        QSize size;
        int frames;
        FramePainter paint;
        // Laid on the panel colour, so every pixel is covered at any scale,
        // also where a frame's edge falls inside a device pixel.
        bool opaque = false;
        // Set: laid under an opaque picture in place of the panel colour.
        QColor ground = QColor();

        int frameHeight() const { return size.height() / frames; }
    };

    static const std::vector<Entry>& entries();
    // Null when the catalogue has no such name.
    static const Entry* find(const QString& name);
    // The picture at a scale (device pixel ratio), with that ratio set; null
    // for an unknown name or a scale that is not positive.
    static QImage paint(const QString& name, qreal scale);
    // What a painted picture depends on besides its name, size and scale: the
    // built code that paints it, the Qt that rasterises it and the panel font
    // that letters it.
    static QString paintVersion();
};
