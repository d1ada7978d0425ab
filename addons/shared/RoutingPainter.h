#pragma once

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
};
