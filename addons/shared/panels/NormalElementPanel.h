#pragma once

#include "addons/shared/painters/PanelCaptions.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The panel of a normal element window: titled with the element's number,
// with engraved frames and captions for the LFO, the wave, the filter and EQ
// types with their graphs, the note and velocity limits and the three
// envelopes, placed against the window's controls and graphs.
class NormalElementPanel {
public:
    static QSize size();
    static void paint(QPainter& painter, const QRect& frame, int element);
    // The controls and graphs of the window where its set-up leaves them;
    // the hidden wave popup is not among them.
    static QHash<QString, QRect> controlRects();
    // Every text of the panel where paint() puts it, titles included.
    static QList<PlacedCaption> captions(int element);
};
