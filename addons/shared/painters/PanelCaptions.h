#pragma once

#include "addons/shared/formbuilder/FormTable.h"
#include "addons/shared/painters/PanelPainter.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

#include <span>

// The printing on a window's panel background, kept beside its form table:
// section frames with a title in their top edge, and captions anchored to a
// control and one of its sides. Placing them against the form's geometry
// keeps the lettering next to its control when the form moves a control.
using CaptionSide = PanelPainter::Side;

struct PanelCaption {
    const char* control;
    CaptionSide side;
    const char* text;
    int dx = 0; // nudges the caption where a neighbour is close
    int dy = 0;
};

struct PanelSection {
    FormRect rect;
    const char* title; // null: a frame without a title
};

// Where a control of a window lies after the window's own set-up, for a
// picture painted without the window's form table at hand.
struct PanelAnchor {
    const char* control;
    FormRect rect;
};

struct PanelCaptionTable {
    const char* background; // the image the table prints on
    const char* frameName;  // the page frame the background belongs to
    std::span<const PanelSection> sections;
    std::span<const PanelCaption> captions;
    // Bound controls that need no caption: their picture or a column caption
    // above them says what they are.
    FormNameList selfExplanatory;
};

struct PlacedCaption {
    QString control; // empty for a section title
    QString text;
    QRect rect;
};

class PanelCaptions {
public:
    // Each control's rectangle inside the page frame (or the window, for a
    // form without pages) after the window's adjustments; controls the
    // window hides, and those in a hidden group, are left out. A control
    // inside a group is given in frame coordinates, also where an adjustment
    // moves it or its group in the group's own coordinates.
    static QHash<QString, QRect> controlRects(std::span<const FormRow> rows,
                                              std::span<const FormInitAdjustment> adjustments);
    static QHash<QString, QRect> anchorRects(std::span<const PanelAnchor> anchors);
    // Captions of controls that are absent from rects are dropped, so a
    // hidden control carries no lettering.
    static QList<PlacedCaption> place(const PanelCaptionTable& table, const QHash<QString, QRect>& rects);
    // The table's frames and lettering on a painted panel.
    static void paint(PanelPainter& painter, const PanelCaptionTable& table, const QHash<QString, QRect>& rects);
};
