/*
 * Lays out and paints the background of an element window from constant tables of control
 * rectangles, section frames and captions. The tables use panel coordinates with the origin at the
 * top left corner, and captions refer to controls by name, so a renamed or moved control must be
 * changed in kControls and its name kept equal in kCaptions. Only the title depends on the
 * element; it is built by one helper for both paint() and captions(), which keeps the drawn and
 * the reported text the same.
 */
#include "addons/shared/panels/NormalElementPanel.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// clang-format off
constexpr PanelAnchor kControls[] = {
    {"waveTypePulldown", {92, 47, 38, 14}},
    {"lfoSpeedSlider", {93, 65, 38, 14}},
    {"keysyncPulldown", {92, 83, 38, 14}},
    {"keyOnDelaySlider", {92, 101, 38, 14}},
    {"pitchDisplay", {150, 69, 24, 13}},
    {"pitchDial", {176, 63, 26, 26}},
    {"filterDisplay", {232, 69, 24, 13}},
    {"filterDial", {258, 63, 26, 26}},
    {"amplitudeDisplay", {314, 69, 24, 13}},
    {"amplitudeDial", {341, 63, 26, 26}},
    {"detailButton", {436, 106, 40, 11}},
    {"stateDisplayWidget1", {381, 0, 2, 2}},
    {"waveSelectorHotspot", {38, 151, 114, 19}},
    {"filterTypePulldown", {247, 132, 65, 14}},
    {"eqTypePulldown", {409, 132, 65, 14}},
    {"note_vel_limit", {39, 177, 112, 51}},
    {"filter_edit", {171, 152, 142, 74}},
    {"eq_edit", {332, 152, 142, 74}},
    {"pitch_env_edit", {11, 272, 142, 74}},
    {"filter_env_edit", {171, 272, 142, 74}},
    {"amp_env_edit", {332, 272, 142, 74}},
};

// The type popups sit in the top edges of their graphs' frames.
constexpr PanelSection kSections[] = {
    {{6, 36, 374, 88}, "LFO"},
    {{6, 138, 154, 106}, "WAVE"},
    {{164, 138, 155, 106}, "FILTER TYPE"},
    {{326, 138, 155, 106}, "EQ TYPE"},
    {{6, 258, 154, 96}, "PITCH EG"},
    {{164, 258, 155, 96}, "FILTER EG"},
    {{326, 258, 155, 96}, "AMPLITUDE EG"},
};

// A depth caption stands over the pair of its value window and dial.
constexpr PanelCaption kCaptions[] = {
    {"waveTypePulldown", CaptionSide::Left, "WAVE"},
    {"lfoSpeedSlider", CaptionSide::Left, "SPEED"},
    {"keysyncPulldown", CaptionSide::Left, "KEY ON SYNC"},
    {"keyOnDelaySlider", CaptionSide::Left, "DELAY"},
    {"pitchDial", CaptionSide::Above, "PITCH DEPTH", -13},
    {"filterDial", CaptionSide::Above, "FILTER DEPTH", -13},
    {"amplitudeDial", CaptionSide::Above, "AMPLITUDE DEPTH", -14},
    {"note_vel_limit", CaptionSide::Below, "NOTE / VELOCITY LIMIT"},
};
// clang-format on

constexpr PanelCaptionTable kTable{"talvo_normelt_bg_elt1.png", "MainFrame", kSections, kCaptions, {}};

constexpr QPoint kTitleAt(10, 8);

// Measures the text in the font size that paint() draws it with; the two sizes must stay equal, or
// the rectangle no longer matches the text. Four pixels are added to the measured width as slack.
// The element number is printed as passed, so the caller counts from the number it wants shown.
PlacedCaption title(int element)
{
    const QString text = QStringLiteral("NORMAL ELEMENT %1").arg(element);
    const QFontMetrics metrics(PanelPainter::font(PanelPainter::kTitlePixelSize));
    return {QString(), text, QRect(kTitleAt, QSize(metrics.horizontalAdvance(text) + 4, metrics.height()))};
}

} // namespace

QSize NormalElementPanel::size()
{
    return QSize(487, 359);
}

// Uses only the top left corner of the frame: the panel keeps its fixed size whatever the frame's
// width and height.
void NormalElementPanel::paint(QPainter& painter, const QRect& frame, int element)
{
    painter.save();
    // Moves the origin so that the table coordinates apply unchanged; restore() at the end undoes
    // this for the caller.
    painter.translate(frame.topLeft());
    PanelPainter panel(painter);
    panel.paintPanel(QRect(QPoint(0, 0), size()));
    const PlacedCaption heading = title(element);
    panel.paintText(heading.text, heading.rect, PanelPainter::kTitlePixelSize);
    PanelCaptions::paint(panel, kTable, controlRects());
    painter.restore();
}

QHash<QString, QRect> NormalElementPanel::controlRects()
{
    return PanelCaptions::anchorRects(kControls);
}

QList<PlacedCaption> NormalElementPanel::captions(int element)
{
    return PanelCaptions::place(kTable, controlRects()) << title(element);
}
