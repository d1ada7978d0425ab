#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Paints the face of a window's panel: the dark anodised plate, engraved
// section frames and printed captions placed against a control's rectangle.
// All coordinates are logical pixels; the painter's device may have any
// device pixel ratio, so a panel painted at ratio 2 stays crisp.
//
// Captions use one font the project installs itself (DejaVu Sans Condensed at
// fixed pixel sizes), so their geometry is the same on every machine with
// that package and captionRect() may be checked against control rectangles.
class PanelPainter {
public:
    enum class Side { Above, Below, Left, Right };

    static constexpr int kCaptionPixelSize = 9;
    static constexpr int kTitlePixelSize = 10;
    // Between a caption and its control, and inside a frame around its title.
    static constexpr int kCaptionGap = 1;

    static const QColor kPanelColour;
    static const QColor kCaptionColour;
    static const QColor kValueTextColour;

    explicit PanelPainter(QPainter& painter);

    // The panel font at a pixel size, antialiased. Falls back to the default
    // sans-serif family, with a logged warning, when the font file is missing.
    static QFont font(int pixelSize);
    // The panel font file with its size and time of change: pictures lettered
    // with another copy of the font are painted again.
    static QString fontStamp();

    // Where a caption of that text goes: centred above or below the control,
    // or vertically centred and flush against its left or right side. A
    // caption may run over lines split at '\n', each centred.
    static QRect captionRect(const QString& text, const QRect& control, Side side, int pixelSize = kCaptionPixelSize);
    // Where a frame's title sits: in its top edge, from its left corner.
    static QRect titleRect(const QString& title, const QRect& frame);

    void paintPanel(const QRect& area);
    // An engraved rounded frame; a title, when given, interrupts its top edge.
    void paintSectionFrame(const QRect& frame, const QString& title = QString());
    void paintCaption(const QString& text, const QRect& control, Side side, int pixelSize = kCaptionPixelSize);
    // Printed text in a given rectangle, centred.
    void paintText(const QString& text, const QRect& area, int pixelSize = kCaptionPixelSize);

private:
    QPainter& m_painter;
};
