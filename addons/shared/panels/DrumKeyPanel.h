#pragma once

#include "addons/shared/painters/PanelCaptions.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The panel of the drum key window: the title bar with a dark box for the
// note label, the note names over the keyboard's C keys, the boxes of the
// key's oscillator, pitch, filter, amplitude and EQ, the frames around the
// graphs, and the output strip with its lines to OUT.
class DrumKeyPanel {
public:
    static QSize size();
    static void paint(QPainter& painter, const QRect& frame);
    // The controls, graphs and keyboard of the window after its set-up.
    static QHash<QString, QRect> controlRects();
    // Every text of the panel where paint() puts it, titles included.
    static QList<PlacedCaption> captions();
};
