#pragma once

#include <QRect>

class QPainter;

// The application toolbar's pictograms: simple shapes drawn on a 16 x 16
// grid and scaled to the frame's height, so they stay crisp at any ratio.
namespace PictogramPainter {

enum Pictogram {
    kOpen,
    kReceiveMulti,
    kSave,
    kSetup,
    kTransmitMulti,
    kMixer,
    kEdit,
    kStore,
    kCompare,
    kMonitor,
    kLibrary,
    kImport,
};

void paint(QPainter& painter, const QRect& frame, Pictogram pictogram);

} // namespace PictogramPainter
