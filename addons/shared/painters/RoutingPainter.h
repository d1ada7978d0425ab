#pragma once

#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// Signal-flow diagrams of the insertion-effect connection: one frame per value
// of the connection parameter, drawn from that value's text, so the picture
// says what the popup beside it says.
class RoutingPainter {
public:
    // The value texts of the connection parameters, in value order: the normal
    // and drum voices offer all three, the plug-in voice the first two.
    static QStringList connectionTexts();

    // "Parallel" feeds both effects side by side; "Ins X to Y" runs X into Y.
    // Any other text draws the signal passing no effect.
    static void paint(QPainter& painter, const QRect& frame, const QString& connection);

    // Rows of the drum key output lines inside one 26 x 39 frame.
    static constexpr int kDrumKeyOutputLine = 11;
    static constexpr int kDrumKeyLowerLine = 32;

    // A signal line through the points, with an arrow head at the last one.
    static void paintSignal(QPainter& painter, const QPolygonF& points);
    // The drum key's output beside the output popup: the line from the popup
    // turns down to the lower output line, or runs on into the insertion
    // effect buttons at the frame's right edge.
    static void paintDrumKeyOutput(QPainter& painter, const QRect& frame, bool intoInsertion);
};
