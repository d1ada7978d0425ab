#pragma once

#include "addons/shared/painters/PanelCaptions.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The three page backgrounds of the voice edit window: a dark anodised panel
// with engraved section frames and the captions of the page's caption table,
// placed against the form's geometry after the window's adjustments.
class VoiceEditBackgrounds {
public:
    static bool carries(const QString& name);
    // The logical size of every page background: the window's.
    static QSize size();
    // Painted at the given device pixel ratio; the logical size stays
    // 653 x 416. Null for a name that is no page background.
    static QImage paint(const QString& name, qreal scale);
    // The lettering of one page (form order), where paint() puts it.
    static QList<PlacedCaption> captions(int page);
};
