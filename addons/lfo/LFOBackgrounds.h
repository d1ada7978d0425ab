#pragma once

#include "addons/shared/painters/PanelCaptions.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The backgrounds of the LFO add-on's four windows: a dark anodised panel
// with engraved section frames and the captions of the window's caption
// table, placed against where the window's controls stand once it is set up.
class LFOBackgrounds {
public:
    static bool carries(const QString& name);
    // The logical size of a background: its window's; empty for a name that
    // is no background.
    static QSize size(const QString& name);
    // Painted at the given device pixel ratio, fully opaque. Null for a name
    // that is no background or a scale that is not positive.
    static QImage paint(const QString& name, qreal scale);
    // The lettering of a background, where paint() puts it.
    static QList<PlacedCaption> captions(const QString& name);
    // The controls the lettering of a background is placed against.
    static QHash<QString, QRect> controlRects(const QString& name);
};
