// The painted panels of the normal element and drum key windows: their
// lettering fits the picture and stays clear of every control and graph the
// window places on it, and of every other text.
#include "addons/shared/images/ImageCatalogue.h"
#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/shared/painters/RoutingPainter.h"
#include "addons/shared/panels/DrumKeyPanel.h"
#include "addons/shared/panels/NormalElementPanel.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// What the layout test needs of one panel. The control rectangles are keyed by control name and
// share the picture's coordinates with the captions; the names serve only to tell failures apart.
struct Panel {
    const char* picture;
    QSize size;
    QHash<QString, QRect> controls;
    QList<PlacedCaption> texts;
};

// The four element panels share size and control rectangles and differ in their captions, which
// depend on the element number. The drum key panel is the fifth entry.
QList<Panel> panels()
{
    QList<Panel> list;
    for (int element = 1; element <= 4; ++element)
        list.append({"talvo_normelt_bg_elt%1.png",
                     NormalElementPanel::size(),
                     NormalElementPanel::controlRects(),
                     NormalElementPanel::captions(element)});
    list.append(
        {"talvo_TLV_DrumKey.png", DrumKeyPanel::size(), DrumKeyPanel::controlRects(), DrumKeyPanel::captions()});
    return list;
}

QStringList textsOf(const QList<PlacedCaption>& placed)
{
    QStringList texts;
    for (const PlacedCaption& caption : placed)
        texts << caption.text;
    return texts;
}

} // namespace

// Uses expectations rather than assertions inside the loops, so one run reports every misplaced
// text. Controls are checked against the picture and the texts, but not against each other.
TEST(ElementPanels, TextsLieInsideThePictureClearOfControlsAndEachOther)
{
    for (const Panel& panel : panels()) {
        const QRect picture(QPoint(0, 0), panel.size);
        for (auto control = panel.controls.cbegin(); control != panel.controls.cend(); ++control)
            EXPECT_TRUE(picture.contains(control.value())) << panel.picture << " " << control.key().toStdString();
        for (qsizetype i = 0; i < panel.texts.size(); ++i) {
            const PlacedCaption& text = panel.texts.at(i);
            const std::string label = std::string(panel.picture) + " " + text.text.toStdString();
            // Must be checked on its own: a null QRect intersects nothing, so a caption without a
            // size would pass the overlap checks below.
            EXPECT_FALSE(text.rect.isEmpty()) << label;
            EXPECT_TRUE(picture.contains(text.rect)) << label;
            for (auto control = panel.controls.cbegin(); control != panel.controls.cend(); ++control)
                EXPECT_FALSE(text.rect.intersects(control.value())) << label << " on " << control.key().toStdString();
            // Starting at i + 1 takes each pair of texts once, which is enough because overlapping
            // is mutual.
            for (qsizetype j = i + 1; j < panel.texts.size(); ++j)
                EXPECT_FALSE(text.rect.intersects(panel.texts.at(j).rect))
                    << label << " on " << panel.texts.at(j).text.toStdString();
        }
    }
}

TEST(ElementPanels, NormalElementPanelIsTitledWithItsElement)
{
    EXPECT_TRUE(textsOf(NormalElementPanel::captions(3)).contains(QStringLiteral("NORMAL ELEMENT 3")));
    const QStringList texts = textsOf(NormalElementPanel::captions(1));
    for (const char* text : {"LFO",
                             "WAVE",
                             "SPEED",
                             "KEY ON SYNC",
                             "DELAY",
                             "PITCH DEPTH",
                             "FILTER DEPTH",
                             "AMPLITUDE DEPTH",
                             "FILTER TYPE",
                             "EQ TYPE",
                             "NOTE / VELOCITY LIMIT",
                             "PITCH EG",
                             "FILTER EG",
                             "AMPLITUDE EG"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    // The element number is part of the painted picture, so the pictures of two elements must not
    // come out equal.
    EXPECT_NE(ImageCatalogue::paint(QStringLiteral("talvo_normelt_bg_elt1.png"), 1.0),
              ImageCatalogue::paint(QStringLiteral("talvo_normelt_bg_elt2.png"), 1.0));
}

// c0 to c6 stand centred over the C keys of the keyboard placed at 76, 30.
TEST(ElementPanels, DrumKeyPanelNamesTheCKeysAboveThem)
{
    const QList<PlacedCaption> texts = DrumKeyPanel::captions();
    for (int octave = 0; octave <= 6; ++octave) {
        const QString name = QStringLiteral("c%1").arg(octave);
        auto found = std::find_if(
            texts.cbegin(), texts.cend(), [&](const PlacedCaption& caption) { return caption.text == name; });
        // Stops the test here, because found is dereferenced below.
        ASSERT_NE(found, texts.cend()) << name.toStdString();
        QRect key;
        QRect front;
        // Starts as true so that the false expected below can only come from the call.
        bool black = true;
        // The C keys are 12 notes apart from note 24, so c0 is 24 and c6 is 24 + 72 = 96.
        ASSERT_TRUE(CKeyboard::GetKeyRectangles(24 + 12 * octave, key, front, black));
        EXPECT_FALSE(black);
        // The key rectangle is relative to the keyboard, so its place at x 76 is added to compare
        // it with the caption, which is in panel coordinates. One pixel either way allows for the
        // rounding of the centres.
        EXPECT_NEAR(found->rect.center().x(), key.center().x() + 76, 1) << name.toStdString();
        // The keyboard starts at y 30, so the caption has to end above that line.
        EXPECT_LT(found->rect.bottom(), 30) << name.toStdString();
    }
    EXPECT_TRUE(textsOf(texts).contains(QStringLiteral("DRUM KEY")));
    EXPECT_TRUE(textsOf(texts).contains(QStringLiteral("OUT")));
}

// Frame 0 turns the line from the output popup down to the lower line; frame
// 1 runs it on to the insertion buttons at the right edge.
TEST(ElementPanels, DrumKeyOutputPictureTurnsDownOrRunsOn)
{
    const QImage picture = ImageCatalogue::paint(QStringLiteral("talvo_drumkey_inseff.png"), 1.0);
    // Two frames of 26 by 39 stand one above the other, which makes the height 78.
    ASSERT_EQ(picture.size(), QSize(26, 78));
    // Samples column 21, towards the right edge, at a height within the given frame: frame 1
    // starts at row 39, so its line y is read at 39 + y. A pixel counts as lit when it is not
    // fully transparent, whatever its colour.
    auto lit = [&](int frame, int y) { return qAlpha(picture.pixel(21, frame * 39 + y)) > 0; };
    EXPECT_FALSE(lit(0, RoutingPainter::kDrumKeyOutputLine));
    EXPECT_TRUE(lit(0, RoutingPainter::kDrumKeyLowerLine));
    EXPECT_TRUE(lit(1, RoutingPainter::kDrumKeyOutputLine));
    EXPECT_FALSE(lit(1, RoutingPainter::kDrumKeyLowerLine));
}
