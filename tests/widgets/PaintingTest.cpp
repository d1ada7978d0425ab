#include "widgets/CDial.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"
#include "widgets/ControlLook.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A strip of three frames, each filled with its own colour.
QPixmap strip(int width, int frameHeight)
{
    QPixmap pixmap(width, frameHeight * 3);
    QPainter painter(&pixmap);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        painter.fillRect(0, i * frameHeight, width, frameHeight, colours[i]);
    return pixmap;
}

QColor centre(QWidget* widget)
{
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

// A value window that shows one text: full() is the text, painted() what
// the window draws of it.
struct TextCase {
    const char* className;
    std::function<QWidget*(QWidget*, const QString&)> make;
    std::function<QString(QWidget*)> full;
    std::function<QString(QWidget*)> painted;
};

const TextCase kTextWindows[] = {
    {"CPopup",
     [](QWidget* parent, const QString& text) {
         auto* popup = new CPopup(parent, QStringLiteral("popup"));
         popup->setLabels(text + QLatin1Char(';'));
         return popup;
     },
     [](QWidget* w) { return static_cast<CPopup*>(w)->currentText(); },
     [](QWidget* w) { return static_cast<CPopup*>(w)->paintedText(); }},
    {"CPullDownMenu",
     [](QWidget* parent, const QString& text) {
         auto* menu = new CPullDownMenu(parent, QStringLiteral("menu"));
         menu->setMenuItemList(text + QLatin1Char(';'));
         return menu;
     },
     [](QWidget* w) { return static_cast<CPullDownMenu*>(w)->text(); },
     [](QWidget* w) { return static_cast<CPullDownMenu*>(w)->paintedText(); }},
    {"CTextSlider",
     [](QWidget* parent, const QString& text) {
         // The text and the value 0.
         auto* slider = new CTextSlider(parent, QStringLiteral("slider"));
         slider->setFormatLabel(text + QStringLiteral("%.0f"));
         return slider;
     },
     [](QWidget* w) { return static_cast<CTextSlider*>(w)->displayText(); },
     [](QWidget* w) { return static_cast<CTextSlider*>(w)->paintedText(); }},
};

} // namespace

TEST(PaintingTest, ATextShrinksToTheFloorBeforeItIsElided)
{
    QFont font;
    font.setPixelSize(NS_ControlLook::kMinTextPixelSize + 6);
    const QString text = QStringLiteral("Parallel");
    QFont floor = font;
    floor.setPixelSize(NS_ControlLook::kMinTextPixelSize);
    const double floorWidth = QFontMetricsF(floor).horizontalAdvance(text);

    const auto wide = NS_ControlLook::fitText(font, text, 1000);
    EXPECT_EQ(wide.text, text);
    EXPECT_FALSE(wide.elided);
    EXPECT_EQ(QFontInfo(wide.font).pixelSize(), QFontInfo(font).pixelSize());

    const auto shrunk = NS_ControlLook::fitText(font, text, floorWidth + 0.5);
    EXPECT_EQ(shrunk.text, text);
    EXPECT_FALSE(shrunk.elided);
    EXPECT_LT(QFontInfo(shrunk.font).pixelSize(), QFontInfo(font).pixelSize());
    EXPECT_GE(QFontInfo(shrunk.font).pixelSize(), NS_ControlLook::kMinTextPixelSize);

    const auto cut = NS_ControlLook::fitText(font, text, floorWidth / 2);
    EXPECT_TRUE(cut.elided);
    EXPECT_EQ(QFontInfo(cut.font).pixelSize(), NS_ControlLook::kMinTextPixelSize);
    EXPECT_TRUE(cut.text.startsWith(QLatin1Char('P'))) << cut.text.toStdString();
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();

    // Too narrow for a character and the ellipsis: the first character.
    const auto first = NS_ControlLook::fitText(font, text, 1);
    EXPECT_TRUE(first.elided);
    EXPECT_EQ(first.text, QStringLiteral("P"));
}

TEST(PaintingTest, NarrowValueWindowsShowTheStartOfALongTextAndTipTheWholeText)
{
    QWidget window;
    const QString longText = QStringLiteral("Parallel Split Layer");
    for (const TextCase& c : kTextWindows) {
        SCOPED_TRACE(c.className);
        QWidget* fitting = c.make(&window, QStringLiteral("As"));
        fitting->setGeometry(0, 0, 80, 16);
        ASSERT_TRUE(c.full(fitting).startsWith(QStringLiteral("As")));
        EXPECT_EQ(c.painted(fitting), c.full(fitting));

        QWidget* narrow = c.make(&window, longText);
        narrow->setGeometry(0, 20, 40, 16);
        ASSERT_TRUE(c.full(narrow).startsWith(longText));
        const QString painted = c.painted(narrow);
        EXPECT_TRUE(painted.startsWith(QLatin1Char('P'))) << painted.toStdString();
        EXPECT_TRUE(painted.endsWith(QChar(0x2026))) << painted.toStdString();

        window.show();
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), narrow->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(narrow, &tip);
        EXPECT_EQ(QToolTip::text(), c.full(narrow));
        QToolTip::hideText();
    }
}

TEST(PaintingTest, ANumberThatFitsOnlyWithoutTheMenuMarkStaysWhole)
{
    QWidget window;
    QFont font;
    font.setPixelSize(NS_ControlLook::kMinTextPixelSize + 3);
    QFont floor = font;
    floor.setPixelSize(NS_ControlLook::kMinTextPixelSize);
    const QString number = QStringLiteral("127");
    const int width = static_cast<int>(QFontMetricsF(floor).horizontalAdvance(number)) + 8;
    for (const TextCase& c : {kTextWindows[0], kTextWindows[1]}) {
        SCOPED_TRACE(c.className);
        QWidget* control = c.make(&window, number);
        control->setFont(font);
        control->setGeometry(0, 0, width, 15);
        EXPECT_EQ(c.painted(control), number);
    }
}

TEST(PaintingTest, FramedControlsShowTheirStateFrameAndDimItWhenDisabled)
{
    QWidget window;
    for (const FrameCase& c : kFramed) {
        SCOPED_TRACE(c.className);
        QWidget* control = c.make(&window);
        control->setGeometry(0, 0, 20, 20);
        EXPECT_EQ(centre(control), QColor(Qt::red));
        c.turnOn(control);
        EXPECT_EQ(centre(control), QColor(Qt::green));
        control->setEnabled(false);
        const QColor dimmed = centre(control);
        EXPECT_LT(dimmed.green(), 255);
        EXPECT_GT(dimmed.green(), dimmed.red());
    }
}

TEST(PaintingTest, GreyOnDisableDrawsTheTextGrey)
{
    QWidget window;
    auto* popup = new CPopup(&window, QStringLiteral("popup"));
    auto* slider = new CTextSlider(&window, QStringLiteral("slider"));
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
        EXPECT_FALSE(hasGrey());
        control->setProperty("greyOnDisable", true);
        EXPECT_TRUE(hasGrey());
    }
}
