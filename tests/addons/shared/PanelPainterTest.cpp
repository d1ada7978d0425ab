/*
 * Checks the fonts, caption positions and painted areas of the panel painter. The caption tests
 * only calculate rectangles and compare them with the control's edges and the fixed gap. The last
 * test paints a panel, a section frame and a caption into a transparent image, so any pixel
 * touched outside shows as a non-zero alpha.
 */
#include "addons/shared/painters/PanelPainter.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using Side = PanelPainter::Side;

TEST(PanelPainter, CaptionsUseTheInstalledCondensedFontAtFixedPixelSizes)
{
    for (const int size : {PanelPainter::kCaptionPixelSize, PanelPainter::kTitlePixelSize}) {
        // QFontInfo describes the font that was really found, not the one asked for, so a silent
        // substitute on a machine without the font fails here.
        const QFontInfo info(PanelPainter::font(size));
        EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(info.styleName(), QStringLiteral("Condensed"));
        EXPECT_EQ(info.pixelSize(), size);
    }
}

TEST(PanelPainter, CaptionSitsBesideItsControlOnTheAskedSide)
{
    const QRect control(100, 100, 26, 26);
    const QString text = QStringLiteral("Attack");
    const QRect above = PanelPainter::captionRect(text, control, Side::Above);
    const QRect below = PanelPainter::captionRect(text, control, Side::Below);
    const QRect left = PanelPainter::captionRect(text, control, Side::Left);
    const QRect right = PanelPainter::captionRect(text, control, Side::Right);
    for (const QRect& caption : {above, below, left, right}) {
        EXPECT_FALSE(caption.intersects(control));
        EXPECT_FALSE(caption.isEmpty());
    }
    // QRect's bottom() and right() are the last pixels inside. The control covers 100 to 125, so
    // with no gap the caption above would end at 99 and the one below would start at 126.
    EXPECT_EQ(above.bottom(), control.top() - 1 - PanelPainter::kCaptionGap);
    EXPECT_EQ(below.top(), control.bottom() + 1 + PanelPainter::kCaptionGap);
    EXPECT_EQ(left.right(), control.left() - 1 - PanelPainter::kCaptionGap);
    EXPECT_EQ(right.left(), control.right() + 1 + PanelPainter::kCaptionGap);
    // One pixel of play, because an odd and an even size cannot share an exact centre.
    EXPECT_LE(std::abs(above.center().x() - control.center().x()), 1);
    EXPECT_LE(std::abs(left.center().y() - control.center().y()), 1);
    EXPECT_GT(PanelPainter::captionRect(QStringLiteral("Attack Time"), control, Side::Above).width(), above.width());
}

// A caption over two lines is as wide as its longer line and twice as high,
// still centred beside its control.
TEST(PanelPainter, TwoLineCaptionTakesItsLongerLineAndTwoLineHeights)
{
    // "TEMPO" is the longer line, so adding "SYNC" below it must leave the width and the right
    // edge as they were.
    const QRect control(100, 100, 45, 13);
    const QRect single = PanelPainter::captionRect(QStringLiteral("TEMPO"), control, Side::Left);
    const QRect twoLines = PanelPainter::captionRect(QStringLiteral("TEMPO\nSYNC"), control, Side::Left);
    EXPECT_EQ(twoLines.width(), single.width());
    EXPECT_EQ(twoLines.height(), 2 * single.height());
    EXPECT_EQ(twoLines.right(), single.right());
    EXPECT_LE(std::abs(twoLines.center().y() - control.center().y()), 1);
}

TEST(PanelPainter, PaintsOnlyInsideTheAskedAreasAndTheSameEveryTime)
{
    auto paint = [](qreal scale) {
        // The image grows with the scale while the painting below keeps its logical coordinates,
        // since the pixel ratio is set before the painter starts.
        QImage image(QSize(120, 60) * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PanelPainter panel(painter);
        panel.paintPanel(QRect(0, 0, 120, 40));
        panel.paintSectionFrame(QRect(4, 8, 100, 28), QStringLiteral("AMP"));
        panel.paintCaption(QStringLiteral("Level"), QRect(40, 14, 26, 10), Side::Below);
        return image;
    };
    const QImage once = paint(1);
    EXPECT_EQ(once, paint(1));
    // The panel ends at row 39; rows 41 to 59 must have stayed transparent.
    for (int y = 41; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(qAlpha(once.pixel(x, y)), 0) << x << ", " << y;
    // A point inside the panel, so that painting nothing at all cannot pass.
    EXPECT_NE(qAlpha(once.pixel(60, 20)), 0);
    const QImage twice = paint(2);
    EXPECT_EQ(twice.size(), QSize(240, 120));
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
}
