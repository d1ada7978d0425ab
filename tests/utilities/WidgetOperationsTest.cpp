/*
 * Checks helpers that recolour pixmaps, draw cells from a strip of pictures, and count, cover or
 * fade widgets. The picture tests paint tiny images of known colours and compare single pixels,
 * chosen at corners and edges where an error of one pixel would show. The widget tests build small
 * trees and look at which children exist and which are hidden.
 */
#include "utilities/SystemUtilities.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QPixmap filled(QSize size, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

TEST(WidgetOperations, GreyTransformationWeighsTheColoursWithAFloorOf50)
{
    // Full blue weighs so little that it ends on the floor, as black does, and white keeps 255.
    // Only the mixed colour shows the weights themselves.
    const struct {
        QColor in;
        int grey;
    } cases[] = {{Qt::blue, 50}, {Qt::white, 255}, {QColor(100, 200, 0), 122}, {Qt::black, 50}};
    for (const auto& c : cases) {
        const QImage grey = NS_Utilities::applyGreyTransformation(filled({3, 2}, c.in));
        // The last pixel of the 3 x 2 image, so a loop that stops a row or column early would
        // fail.
        EXPECT_EQ(grey.pixel(2, 1), qRgb(c.grey, c.grey, c.grey)) << c.in.name().toStdString();
    }
}

TEST(WidgetOperations, FocusHiliteOutlinesInBlackOrTintsWithTheColour)
{
    const QImage outlined = NS_Utilities::applyFocusHilite(Qt::black, filled({6, 5}, Qt::white));
    // Black covers 5 x 4 pixels from (0, 0), the grey 4 x 3 from (1, 1),
    // so their right and bottom edges meet.
    EXPECT_EQ(outlined.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(outlined.pixel(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(outlined.pixel(0, 3), qRgb(0, 0, 0));
    EXPECT_EQ(outlined.pixel(1, 1), qRgb(60, 60, 60));
    // Both outlines cross this corner and it is grey, so the grey one must be drawn after the
    // black.
    EXPECT_EQ(outlined.pixel(4, 3), qRgb(60, 60, 60));
    EXPECT_EQ(outlined.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(outlined.pixel(5, 4), qRgb(255, 255, 255));

    // Grey pixels take the colour's hue and saturation and keep their value.
    const QImage tinted = NS_Utilities::applyFocusHilite(Qt::red, filled({2, 2}, QColor(128, 128, 128)));
    const QColor result = QColor::fromRgb(tinted.pixel(1, 1));
    EXPECT_EQ(result.hsvHue(), 0);
    EXPECT_EQ(result.hsvSaturation(), 255);
    EXPECT_EQ(result.value(), 128);
}

TEST(WidgetOperations, DrawPartialPixmapDrawsOneCellOfTheStrip)
{
    // 3 columns x 2 rows of 2 x 2 cells; the lower right cell is green.
    QPixmap strip = filled({6, 4}, Qt::red);
    {
        QPainter painter(&strip);
        painter.fillRect(4, 2, 2, 2, Qt::green);
    }
    // Cells are given as column and row, counted from 0. Row 2 and row -1 lie outside the two
    // rows, and nothing may be drawn for them.
    const struct {
        QPoint cell;
        bool drawn;
    } cases[] = {{{2, 1}, true}, {{2, 2}, false}, {{0, -1}, false}};
    for (const auto& c : cases) {
        QImage target(4, 4, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        const QPoint at(1, 1);
        NS_Utilities::drawPartialPixmap(painter, c.cell, strip, QSize(3, 2), &at);
        // Zero columns leave no cell size to work out, and there is no position either; the call
        // must return without drawing.
        NS_Utilities::drawPartialPixmap(painter, c.cell, strip, QSize(0, 2), nullptr);
        painter.end();
        // The cell covers (1, 1) to (2, 2), so this pixel and (3, 3) lie just outside it.
        EXPECT_EQ(target.pixel(0, 0), QColor(Qt::white).rgb());
        EXPECT_EQ(target.pixel(2, 2), c.drawn ? QColor(Qt::green).rgb() : QColor(Qt::white).rgb());
        EXPECT_EQ(target.pixel(3, 3), QColor(Qt::white).rgb());
    }
}

// Registry pictures come at the screen's ratio: a cell keeps its logical size.
TEST(WidgetOperations, DrawPartialPixmapDrawsACellOfAScaledStripAtItsLogicalSize)
{
    // At ratio 2 these 12 x 8 pixels are 6 x 4 logical ones. A cell is then 4 x 4 pixels, the
    // lower right one starting at (8, 4), and it must fill 2 x 2 pixels of the target.
    QImage pixels(12, 8, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    for (int y = 4; y < 8; ++y)
        for (int x = 8; x < 12; ++x)
            pixels.setPixel(x, y, QColor(Qt::green).rgb());
    QPixmap strip = QPixmap::fromImage(pixels);
    strip.setDevicePixelRatio(2);
    QImage target(5, 5, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    const QPoint at(1, 1);
    NS_Utilities::drawPartialPixmap(painter, {2, 1}, strip, QSize(3, 2), &at);
    painter.end();
    EXPECT_EQ(target.pixel(1, 1), QColor(Qt::green).rgb());
    EXPECT_EQ(target.pixel(2, 2), QColor(Qt::green).rgb());
    EXPECT_EQ(target.pixel(3, 3), QColor(Qt::white).rgb());
}

TEST(WidgetOperations, NumberOfWidgetsCountsTheTree)
{
    QWidget top;
    EXPECT_EQ(NS_Utilities::numberOfWidgets(&top), 1);
    auto* child = new QWidget(&top);
    new QLabel(child);
    // A plain QObject is a child but no widget, so the count is 3: the top, its child and the
    // label below that.
    new QObject(&top);
    EXPECT_EQ(NS_Utilities::numberOfWidgets(&top), 3);
    // Null stands for all widgets of the application.
    EXPECT_EQ(NS_Utilities::numberOfWidgets(nullptr), int(QApplication::allWidgets().size()));
}

TEST(WidgetOperations, HideShowWidgetsCoversAWidgetOnce)
{
    QWidget widget;
    widget.resize(40, 30);
    auto* label = new QLabel(QStringLiteral("text"), &widget);
    widget.show();
    const QString coverName = QStringLiteral("1976_disabled_widget_name_1965");

    NS_Utilities::hideShowWidgets(true, &widget, false);
    QWidget* cover = widget.findChild<QWidget*>(coverName);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->geometry(), QRect(0, 0, 40, 30));
    EXPECT_TRUE(label->isHidden());

    // Showing the label by hand makes a repeated call visible: if it ran in full, it would hide
    // the label again.
    label->show();
    NS_Utilities::hideShowWidgets(true, &widget, false);
    EXPECT_EQ(widget.findChildren<QWidget*>(coverName).size(), 1);
    EXPECT_FALSE(label->isHidden()) << "the second call has no effect";

    // With false as the last argument the cover is only hidden and stays a child; the call below
    // with true removes it.
    NS_Utilities::hideShowWidgets(false, &widget, false);
    EXPECT_TRUE(cover->isHidden());
    EXPECT_FALSE(label->isHidden());

    NS_Utilities::hideShowWidgets(false, &widget, true);
    EXPECT_EQ(widget.findChild<QWidget*>(coverName), nullptr);
}

TEST(WidgetOperations, DisabledImageIsPaleAndOpaque)
{
    QWidget widget;
    widget.resize(8, 8);
    widget.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 0, 200));
    widget.setPalette(palette);
    QPixmap out;
    NS_Utilities::createDisabledImage(&widget, &out);
    // A null widget must leave the picture from the call before untouched, since the pixel is read
    // afterwards.
    NS_Utilities::createDisabledImage(nullptr, &out);
    const QColor pixel = QColor::fromRgba(out.toImage().pixel(4, 4));
    EXPECT_EQ(pixel.alpha(), 255);
    // The blue has saturation 255 and value 200. Saturation falls to 15 percent, which is 38, and
    // the value moves 65 percent of the way to 255: 200 + 35 = 235, both in whole numbers.
    EXPECT_EQ(pixel.hsvSaturation(), 255 * 15 / 100);
    EXPECT_EQ(pixel.value(), 200 + 55 * 65 / 100);
}
