/*
 * Renders widgets into images and checks single pixels, so no reference pictures are needed. For
 * the framed controls, each table entry builds a control with a three-colour strip and knows how
 * to switch it on; the centre pixel then tells which frame was drawn. The text controls are
 * searched for one exact grey instead. The widgets are children of a local window, which deletes
 * them at the end of the test.
 */
#include "platform/widgets/CDial.h"
#include "platform/widgets/COnOffButton.h"
#include "platform/widgets/CPopup.h"
#include "platform/widgets/CRadioButton.h"
#include "platform/widgets/CTextSlider.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A strip of three frames, each filled with its own colour.
QPixmap strip(int width, int frameHeight)
{
    // The frames are stacked downwards: strip(20, 20) is 20 by 60, with red from y 0, green from y
    // 20 and blue from y 40.
    QPixmap pixmap(width, frameHeight * 3);
    QPainter painter(&pixmap);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        painter.fillRect(0, i * frameHeight, width, frameHeight, colours[i]);
    return pixmap;
}

QColor centre(QWidget* widget)
{
    // grab() renders the widget without it being shown. The middle is taken from the image's own
    // size, which may exceed the widget's on a scaled display.
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

struct FrameCase {
    const char* className;
    std::function<QWidget*(QWidget*)> make;
    // Puts the control into the state that shows frame 1.
    std::function<void(QWidget*)> turnOn;
};

const FrameCase kFramed[] = {
    {"CDial",
     [](QWidget* parent) {
         auto* dial = new CDial(parent, QStringLiteral("dial"));
         // Three values for three frames, so that value 1 is expected to select the middle one.
         dial->setRange(0, 2);
         dial->setCombinedImage(strip(20, 20));
         dial->setNSubImages(3);
         return dial;
     },
     [](QWidget* w) { static_cast<CDial*>(w)->setValue(1); }},
    {"COnOffButton",
     [](QWidget* parent) {
         auto* button = new COnOffButton(parent, QStringLiteral("button"));
         button->setCombinedImage(strip(20, 20));
         button->setNSubImages(3);
         return button;
     },
     [](QWidget* w) { static_cast<COnOffButton*>(w)->setOn(true); }},
    {"CRadioButton",
     [](QWidget* parent) {
         auto* radio = new CRadioButton(parent, QStringLiteral("radio"));
         radio->setCombinedImage(strip(20, 20));
         radio->setNSubImages(3);
         return radio;
     },
     [](QWidget* w) { static_cast<CRadioButton*>(w)->setChecked(true); }},
};

} // namespace

TEST(PaintingTest, FramedControlsShowTheirStateFrameAndDimItWhenDisabled)
{
    QWidget window;
    for (const FrameCase& c : kFramed) {
        SCOPED_TRACE(c.className);
        QWidget* control = c.make(&window);
        control->setGeometry(0, 0, 20, 20);
        // A new control is off, or at value 0, and must show frame 0.
        EXPECT_EQ(centre(control), QColor(Qt::red));
        c.turnOn(control);
        EXPECT_EQ(centre(control), QColor(Qt::green));
        control->setEnabled(false);
        const QColor dimmed = centre(control);
        // Qt::green has a green part of 255, so a lower one proves the dimming, while green still
        // above red proves that the frame did not fall back to the red one.
        EXPECT_LT(dimmed.green(), 255);
        EXPECT_GT(dimmed.green(), dimmed.red());
    }
}

TEST(PaintingTest, GreyOnDisableDrawsTheTextGrey)
{
    QWidget window;
    auto* popup = new CPopup(&window, QStringLiteral("popup"));
    auto* slider = new CTextSlider(&window, QStringLiteral("slider"));
    // Wide letters, and the eights below, give the search plenty of text pixels; a glyph's blended
    // edge pixels would not equal the exact grey.
    popup->setLabels(QStringLiteral("WWWWWWWW;"));
    slider->setFormatLabel(QStringLiteral("88888888"));
    for (QWidget* control : {static_cast<QWidget*>(popup), static_cast<QWidget*>(slider)}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->setGeometry(0, 0, 120, 20);
        control->setEnabled(false);
        const auto hasGrey = [control] {
            const QImage image = control->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == QColor(128, 128, 128))
                        return true;
            return false;
        };
        // The control is already disabled here, so this shows that the grey comes from the
        // property and not from disabling alone.
        EXPECT_FALSE(hasGrey());
        control->setProperty("greyOnDisable", true);
        EXPECT_TRUE(hasGrey());
    }
}
