#include "addons/shared/panels/DrumKeyPanel.h"

#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/shared/painters/RoutingPainter.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The keyboard keeps its own size, smaller than its picture.
constexpr FormRect kKeyboard{76, 30, CKeyboard::kWidth, 33};
constexpr FormRect kNoteLabel{32, 39, 28, 14};
constexpr FormRect kRouting{260, 320, 26, 39};
constexpr FormRect kInsertion{286, 324, 105, 13};
constexpr FormRect kChorus{482, 318, 26, 26};

// clang-format off
constexpr PanelAnchor kControls[] = {
    {"keyboard", kKeyboard},
    {"DrumKeyNoteLabel", kNoteLabel},
    {"cOnOffButtonDrumKeySw", {131, 80, 22, 11}},
    {"CPullDownMenuDrumKeyWaveType", {44, 96, 107, 15}},
    {"cHotspotLabelDrumKeyWave", {44, 115, 107, 15}},
    {"cHotspotLabelDrumKeyVoiceType", {44, 135, 107, 25}},
    {"DrumKeyPitchVelocity", {191, 88, 26, 26}},
    {"DrumKeyPitchFine", {237, 88, 26, 26}},
    {"DrumKeyPitchCoarse", {191, 125, 26, 26}},
    {"DrumKeyFilterVelocity", {311, 88, 26, 26}},
    {"DrumKeyFilterReso", {357, 88, 26, 26}},
    {"DrumKeyFilterCutOff", {311, 125, 26, 26}},
    {"DrumKeyFilterHPF", {357, 125, 26, 26}},
    {"DrumKeyAmplitudeVelocity", {453, 88, 26, 26}},
    {"cOnOffButtonDrumKeyDetail", {586, 150, 40, 11}},
    {"CPullDownMenuDrumKeyRcvNote", {92, 203, 40, 14}},
    {"CPullDownMenuDrumKeyKeyAssign", {92, 226, 40, 14}},
    {"cTextSliderDrumKeyAlternateGroup", {95, 248, 33, 15}},
    {"CPullDownMenuDrumEQType", {562, 177, 60, 15}},
    {"drumkey_filter_graph", {164, 200, 142, 74}},
    {"drumkey_amplitudeEG_edit", {324, 200, 142, 74}},
    {"drumkey_eq_edit", {484, 200, 142, 74}},
    {"DrumKeyLevel", {37, 318, 26, 26}},
    {"DrumKeyPan", {83, 318, 26, 26}},
    {"DrumKeyRandomPan", {129, 318, 26, 26}},
    {"DrumKeyAlterPan", {173, 318, 26, 26}},
    {"CPullDownMenuDrumKeyOutput", {213, 324, 42, 14}},
    {"cPixmapSwitcherOutput", kRouting},
    {"buttonGroupInsEfSw", kInsertion},
    {"DrumKeyReverb", {436, 318, 26, 26}},
    {"DrumKeyChorus", kChorus},
};

// The upper boxes hold the key's own sounds, the lower frames the graphs;
// the EQ-type popup sits in the top edge of the EQ graph's frame.
constexpr PanelSection kSections[] = {
    {{6, 70, 152, 98}, "OSCILLATOR"},
    {{164, 70, 106, 88}, "PITCH"},
    {{276, 70, 116, 88}, "FILTER"},
    {{398, 70, 92, 52}, "AMPLITUDE"},
    {{496, 70, 136, 52}, "EQ"},
    {{6, 184, 152, 96}, "OSCILLATOR"},
    {{160, 184, 150, 96}, "FILTER"},
    {{318, 184, 152, 96}, "AMPLITUDE EG"},
    {{478, 184, 154, 96}, "EQ"},
    {{6, 290, 626, 76}, nullptr},
};

// A dial of the second row is captioned a row lower than the first row's,
// clear of the dial above it.
constexpr PanelCaption kCaptions[] = {
    {"CPullDownMenuDrumKeyWaveType", CaptionSide::Left, "TYPE"},
    {"cHotspotLabelDrumKeyWave", CaptionSide::Left, "WAVE"},
    {"cHotspotLabelDrumKeyVoiceType", CaptionSide::Left, "VOICE"},
    {"DrumKeyPitchVelocity", CaptionSide::Above, "VELOCITY"},
    {"DrumKeyPitchFine", CaptionSide::Above, "FINE"},
    {"DrumKeyPitchCoarse", CaptionSide::Above, "COARSE", 0, 1},
    {"DrumKeyFilterVelocity", CaptionSide::Above, "VELOCITY"},
    {"DrumKeyFilterReso", CaptionSide::Above, "RESO"},
    {"DrumKeyFilterCutOff", CaptionSide::Above, "CUTOFF", 0, 1},
    {"DrumKeyFilterHPF", CaptionSide::Above, "HPF", 0, 1},
    {"DrumKeyAmplitudeVelocity", CaptionSide::Above, "VELOCITY"},
    {"CPullDownMenuDrumKeyRcvNote", CaptionSide::Left, "RECEIVE NOTE"},
    {"CPullDownMenuDrumKeyKeyAssign", CaptionSide::Left, "KEY ASSIGN"},
    {"cTextSliderDrumKeyAlternateGroup", CaptionSide::Left, "ALTERNATE GROUP"},
    {"DrumKeyLevel", CaptionSide::Above, "LEVEL"},
    {"DrumKeyPan", CaptionSide::Above, "PAN"},
    {"DrumKeyRandomPan", CaptionSide::Above, "RNDM PAN", -3},
    {"DrumKeyAlterPan", CaptionSide::Above, "ALTER PAN", 3},
    {"CPullDownMenuDrumKeyOutput", CaptionSide::Above, "OUTPUT"},
    {"buttonGroupInsEfSw", CaptionSide::Above, "INSERTION"},
    {"DrumKeyReverb", CaptionSide::Above, "REVERB"},
    {"DrumKeyChorus", CaptionSide::Above, "CHORUS"},
};
// clang-format on

constexpr PanelCaptionTable kTable{"talvo_TLV_DrumKey.png", "frame", kSections, kCaptions, {}};

constexpr int kFirstC = 24;
constexpr int kLastC = 96;

// The two lines of the output strip: from the output popup through the
// routing picture, and below the controls back to OUT.
constexpr int kOutputLine = kRouting.y + RoutingPainter::kDrumKeyOutputLine;
constexpr int kLowerLine = kRouting.y + RoutingPainter::kDrumKeyLowerLine;
constexpr qreal kJoin = 584.5;
constexpr QRect kOut(602, 335, 26, 12);

QRect rectOf(const FormRect& rect)
{
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

PlacedCaption heading()
{
    const QFontMetrics metrics(PanelPainter::font(PanelPainter::kTitlePixelSize));
    const QString title = QStringLiteral("DRUM KEY");
    return {QString(), title, QRect(QPoint(10, 3), QSize(metrics.horizontalAdvance(title) + 4, metrics.height()))};
}

// The note names and OUT, in caption size.
QList<PlacedCaption> texts()
{
    QList<PlacedCaption> placed{{QString(), QStringLiteral("OUT"), kOut}};
    // c0 over C 0 (note 24) to c6 over C 6, as the keyboard names them.
    for (int note = kFirstC; note <= kLastC; note += 12) {
        QRect key;
        QRect front;
        bool black = false;
        CKeyboard::GetKeyRectangles(note, key, front, black);
        const QString name = QStringLiteral("c%1").arg((note - kFirstC) / 12);
        // Centred on the key's full width, above the keyboard's top edge.
        const QRect onPanel(key.left() + kKeyboard.x, kKeyboard.y, key.width(), kKeyboard.h);
        placed.append({QString(), name, PanelPainter::captionRect(name, onPanel, CaptionSide::Above)});
    }
    return placed;
}

void paintNoteBox(QPainter& painter)
{
    const QRect box = rectOf(kNoteLabel).adjusted(-3, -3, 3, 3);
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0, 170), 1.0));
    painter.setBrush(QColor(10, 12, 14));
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
}

// Both lines meet before OUT: the upper from the sends, the lower from the
// routing picture's turn below the controls.
void paintLinesToOut(QPainter& painter)
{
    const qreal middle = kOut.center().y() + 0.5;
    const QPointF out(kOut.left() - 1, middle);
    const qreal sends = kChorus.x + kChorus.w + 3;
    RoutingPainter::paintSignal(painter, {{sends, kOutputLine}, {kJoin, kOutputLine}, {kJoin, middle}, out});
    RoutingPainter::paintSignal(painter,
                                {{qreal(kInsertion.x), kLowerLine}, {kJoin, kLowerLine}, {kJoin, middle}, out});
}

} // namespace

QSize DrumKeyPanel::size()
{
    return QSize(638, 372);
}

void DrumKeyPanel::paint(QPainter& painter, const QRect& frame)
{
    painter.save();
    painter.translate(frame.topLeft());
    PanelPainter panel(painter);
    panel.paintPanel(QRect(QPoint(0, 0), size()));
    paintNoteBox(painter);
    PanelCaptions::paint(panel, kTable, controlRects());
    const PlacedCaption title = heading();
    panel.paintText(title.text, title.rect, PanelPainter::kTitlePixelSize);
    for (const PlacedCaption& text : texts())
        panel.paintText(text.text, text.rect);
    paintLinesToOut(painter);
    painter.restore();
}

QHash<QString, QRect> DrumKeyPanel::controlRects()
{
    return PanelCaptions::anchorRects(kControls);
}

QList<PlacedCaption> DrumKeyPanel::captions()
{
    return PanelCaptions::place(kTable, controlRects()) << heading() << texts();
}
