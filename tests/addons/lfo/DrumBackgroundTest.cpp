// The drum window's background lettered against the window as built and set
// up: its anchors are where the controls stand, and no caption touches one.
#include "addons/lfo/Drum_CtrlSet.h"
#include "addons/lfo/LFOBackgrounds.h"

#include "tests/addons/lfo/WindowControls.h"
#include <QHash>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The add-on's name for the drum picture. Both tests pass it to LFOBackgrounds for the size, the
// anchors and the captions.
const QString kBackground = QStringLiteral("talvo_TLV_DrumController.png");

TEST(DrumBackground, AnchorsAreWhereTheWindowPutsItsControls)
{
    const Drum_CtrlSet window;
    const QHash<QString, QRect> shown = visibleControls(window);
    // 84 child widgets, group frames included, less the six RB radios that init hides: 78.
    ASSERT_EQ(shown.size(), 84 - 6);
    const QHash<QString, QRect> anchors = LFOBackgrounds::controlRects(kBackground);
    // A loop over no anchors would pass without checking anything.
    ASSERT_FALSE(anchors.isEmpty());
    // An anchor that names no visible control is compared with an empty QRect, so a wrong or
    // hidden name fails. A control without an anchor is not reported.
    for (auto anchor = anchors.constBegin(); anchor != anchors.constEnd(); ++anchor)
        EXPECT_EQ(anchor.value(), shown.value(anchor.key(), QRect())) << anchor.key().toStdString();
}

TEST(DrumBackground, EveryCaptionIsInsideThePictureAndClearOfEveryControl)
{
    const Drum_CtrlSet window;
    const QHash<QString, QRect> shown = visibleControls(window);
    const QRect picture(QPoint(0, 0), window.size());
    ASSERT_EQ(LFOBackgrounds::size(kBackground), picture.size());
    const QList<PlacedCaption> captions = LFOBackgrounds::captions(kBackground);
    ASSERT_FALSE(captions.isEmpty());
    for (const PlacedCaption& caption : captions) {
        const std::string text = caption.text.toStdString();
        EXPECT_TRUE(picture.contains(caption.rect)) << text;
        // QRect::intersects needs a shared pixel, so a caption may stand edge to edge with a
        // control.
        for (auto control = shown.constBegin(); control != shown.constEnd(); ++control)
            EXPECT_FALSE(caption.rect.intersects(control.value())) << text << " covers " << control.key().toStdString();
    }
}

} // namespace
