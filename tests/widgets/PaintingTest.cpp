/*
 * Checks what the controls paint in two ways: by grabbing a widget into an image and reading its
 * pixels, and by asking ITextWindow which text, font and menu mark it would place. The first tests
 * call NS_ControlLook::fitText directly and derive most widths from QFontMetricsF, so the limits
 * follow the font at hand. Later ones run the control factories of kTextWindows and kFramed
 * through shared checks. The last compares knobs drawn with a filled QPixmapCache against knobs
 * drawn after clearing it.
 */
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"
#include "widgets/ControlLook.h"
#include "widgets/ITextWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A strip of three frames, each filled with its own colour.
QPixmap strip(int width, int frameHeight)
{
    // Frame i starts at row i * frameHeight: with 20 x 20 frames red fills rows 0 to 19, green 20
    // to 39 and blue 40 to 59.
    QPixmap pixmap(width, frameHeight * 3);
    QPainter painter(&pixmap);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        painter.fillRect(0, i * frameHeight, width, frameHeight, colours[i]);
    return pixmap;
}

// Paints the widget in its present state, shown or not, and reads the middle pixel. The middle
// comes from the image's size, which exceeds the widget's on a screen with a pixel ratio above 1.
QColor centre(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A control with one picture frame per state. make leaves it at frame 0, so that turnOn brings a
// visible change. turnOn casts to the row's own class and may get only a control from the same
// row's make.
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
         // Three values for three frames, so value 1 lands on frame 1.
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

// A value window that shows one text, which ends in 0.
struct TextCase {
    const char* className;
    std::function<QWidget*(QWidget*, const QString&)> make;
};

// Places the control's whole text as its present font and size allow, so both must be set before
// the call. The control must implement ITextWindow, as the cast result is used at once.
NS_ControlLook::TPlacedText placed(QWidget* control)
{
    const auto* window = dynamic_cast<ITextWindow*>(control);
    return window->placedText(window->wholeText());
}

QString whole(QWidget* control)
{
    return dynamic_cast<ITextWindow*>(control)->wholeText();
}

// Pixel sizes keep the tests independent of the screen's dots per inch, which point sizes are not.
QFont sized(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

const TextCase kTextWindows[] = {
    {"CPopup",
     [](QWidget* parent, const QString& text) {
         auto* popup = new CPopup(parent, QStringLiteral("popup"));
         popup->setLabels(text + QLatin1Char(';'));
         return popup;
     }},
    {"CPullDownMenu",
     [](QWidget* parent, const QString& text) {
         auto* menu = new CPullDownMenu(parent, QStringLiteral("menu"));
         menu->setMenuItemList(text + QLatin1Char(';'));
         return menu;
     }},
    {"CTextSlider",
     [](QWidget* parent, const QString& text) {
         // Texts end in the value, 0.
         auto* slider = new CTextSlider(parent, QStringLiteral("slider"));
         // Swaps the last 0 for a number format: "Room Model 0" becomes "Room Model %.0f", which
         // prints the same text while the slider stands at 0.
         slider->setFormatLabel(text.chopped(1) + QStringLiteral("%.0f"));
         return slider;
     }},
    {"CLabelDisplay",
     [](QWidget* parent, const QString& text) {
         auto* label = new CLabelDisplay(parent, QStringLiteral("label"));
         label->setText(text);
         return label;
     }},
};

} // namespace

TEST(PaintingTest, ATextShrinksToTheSmallestReadableSizeBeforeItIsShortened)
{
    const QFont font = sized(16);
    const QString text = QStringLiteral("Room Model 4");
    const QSizeF high(1000, 40);
    const auto wide = NS_ControlLook::fitText(font, text, high);
    EXPECT_EQ(wide.text, text);
    EXPECT_FALSE(wide.shortened);
    EXPECT_EQ(QFontInfo(wide.font).pixelSize(), 16);

    // A window lower than the font's line takes a smaller size.
    const auto low = NS_ControlLook::fitText(font, text, QSizeF(1000, 12));
    EXPECT_LT(QFontInfo(low.font).pixelSize(), 16);
    EXPECT_LE(QFontMetricsF(low.font).height(), 12);

    // No size fits a width of 1, so the fit goes down to the smallest font and returns it. The
    // widths below are measured with this floor font.
    const QFont floor = NS_ControlLook::fitText(font, text, QSizeF(1, 40)).font;
    EXPECT_GE(QFontInfo(floor).pointSizeF(), NS_ControlLook::kMinTextPointSize);
    const double floorWidth = QFontMetricsF(floor).horizontalAdvance(text);
    // Half a unit more than the text needs at the floor: shrinking alone is enough, so no letter
    // may go.
    const auto shrunk = NS_ControlLook::fitText(font, text, QSizeF(floorWidth + 0.5, 40));
    EXPECT_EQ(shrunk.text, text);
    EXPECT_FALSE(shrunk.shortened);
    EXPECT_LT(QFontInfo(shrunk.font).pixelSize(), 16);

    // A fifth less than the whole text needs at the floor, so the font stays there and letters
    // must go, but not the first one or the number.
    const auto shorter = NS_ControlLook::fitText(font, text, QSizeF(floorWidth * 0.8, 40));
    EXPECT_TRUE(shorter.shortened);
    EXPECT_TRUE(shorter.fits);
    EXPECT_EQ(shorter.font, floor);
    EXPECT_TRUE(shorter.text.startsWith(QLatin1Char('R')) && shorter.text.endsWith(QLatin1Char('4')))
        << shorter.text.toStdString();
    EXPECT_LE(QFontMetricsF(floor).horizontalAdvance(shorter.text), floorWidth * 0.8);

    // Too narrow for any form: the shortest, and the window says so.
    const auto none = NS_ControlLook::fitText(font, text, QSizeF(1, 40));
    EXPECT_FALSE(none.fits);
    EXPECT_TRUE(none.text.endsWith(QLatin1Char('4'))) << none.text.toStdString();
}

TEST(PaintingTest, EveryLineOfATextOfSeveralLinesIsFittedAndKept)
{
    const QFont font = sized(16);
    const QString bank = QStringLiteral("US1 006 Brass");
    const QString name = QStringLiteral("Brass 5");
    // The bank and voice label of the drum key window: 107 x 25, two lines.
    const auto both = NS_ControlLook::fitText(font, bank + QLatin1Char('\n') + name, QSizeF(107, 25));
    EXPECT_EQ(both.text, bank + QLatin1Char('\n') + name);
    EXPECT_FALSE(both.shortened);
    EXPECT_TRUE(both.fits);
    // Two lines share the height, so each may take up to 12.5 of the 25.
    EXPECT_LE(2 * QFontMetricsF(both.font).height(), 25);

    // Only the line too wide is shortened; the other stays whole.
    const QString longName = QStringLiteral("Room Model Large Hall 4");
    // The width the bank line needs at the floor font. One more than this keeps that line whole,
    // while the longer name cannot fit.
    const double floorWidth =
        QFontMetricsF(NS_ControlLook::fitText(font, bank, QSizeF(1, 12)).font).horizontalAdvance(bank);
    const auto one = NS_ControlLook::fitText(font, bank + QLatin1Char('\n') + longName, QSizeF(floorWidth + 1, 25));
    const QStringList lines = one.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], bank);
    EXPECT_NE(lines[1], longName);
    // The flag speaks for the whole text: one shortened line sets it.
    EXPECT_TRUE(one.shortened);
}

TEST(PaintingTest, NarrowValueWindowsDrawAShorterFormAndGiveTheWholeTextToTipAndAssistants)
{
    QWidget window;
    for (const TextCase& c : kTextWindows) {
        SCOPED_TRACE(c.className);
        QWidget* fitting = c.make(&window, QStringLiteral("As 0"));
        fitting->setGeometry(0, 0, 120, 16);
        EXPECT_EQ(placed(fitting).fitted.text, whole(fitting));
        EXPECT_FALSE(placed(fitting).fitted.shortened);

        QWidget* narrow = c.make(&window, QStringLiteral("Room Model 0"));
        // At 44 wide the long text has to lose letters in each kind of window, while 120 above
        // leaves room for the short one.
        narrow->setGeometry(0, 20, 44, 16);
        const QString drawn = placed(narrow).fitted.text;
        EXPECT_TRUE(placed(narrow).fitted.shortened);
        EXPECT_TRUE(drawn.startsWith(QLatin1Char('R'))) << drawn.toStdString();
        EXPECT_TRUE(drawn.endsWith(QLatin1Char('0'))) << drawn.toStdString();
        // U+2026 is the ellipsis: the text must be shortened by leaving out letters, not by dots.
        EXPECT_FALSE(drawn.contains(QChar(0x2026))) << drawn.toStdString();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(narrow)->text(QAccessible::Name), whole(narrow));

        window.show();
        // Sent straight to the control, the help event brings up the tip without a hover and its
        // delay.
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 25), narrow->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(narrow, &tip);
        EXPECT_EQ(QToolTip::text(), whole(narrow));
        QToolTip::hideText();
    }
}

TEST(PaintingTest, ANumberThatFitsOnlyWithoutTheMenuMarkStaysWhole)
{
    QWidget window;
    const QString number = QStringLiteral("120");
    const QFont floor = NS_ControlLook::fitText(sized(12), number, QSizeF(1, 15)).font;
    // Wide enough for the digits at the floor font, but not with the mark beside them. A bare
    // number has no shorter form, so the mark has to give way.
    const int width = static_cast<int>(QFontMetricsF(floor).horizontalAdvance(number)) + 8;
    // Takes the popup and the pull-down menu by their place in kTextWindows, so the order of that
    // table matters here and in the next test.
    for (const TextCase& c : {kTextWindows[0], kTextWindows[1]}) {
        SCOPED_TRACE(c.className);
        QWidget* control = c.make(&window, number);
        control->setFont(sized(12));
        control->setGeometry(0, 0, width, 15);
        EXPECT_EQ(placed(control).fitted.text, number);
        EXPECT_FALSE(placed(control).showMark);
    }
}

TEST(PaintingTest, APopupWhoseTextFillsItShortensTheTextAndKeepsItsMenuMark)
{
    QWidget window;
    const QString text = QStringLiteral("Ins B Param 4");
    const QFont floor = NS_ControlLook::fitText(sized(12), text, QSizeF(1, 15)).font;
    // Room for the whole text over the window, but not beside the mark.
    const int width = static_cast<int>(QFontMetricsF(floor).horizontalAdvance(text)) + 6;
    QWidget* popup = kTextWindows[0].make(&window, text);
    popup->setFont(sized(12));
    popup->setGeometry(0, 0, width, 15);
    const NS_ControlLook::TPlacedText shown = placed(popup);
    // Unlike a bare number, this text has shorter forms, so letters give way and the mark stays.
    EXPECT_TRUE(shown.showMark);
    EXPECT_TRUE(shown.fitted.fits);
    EXPECT_TRUE(shown.fitted.shortened) << shown.fitted.text.toStdString();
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
        // The green frame must still show through when dimmed: less than full green, yet more
        // green than red. A plain grey would fail the second check.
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
    // Pads the value 0 to "00000000", so the slider has as many characters to search for grey as
    // the popup.
    slider->setFormatLabel(QStringLiteral("%08.0f"));
    for (QWidget* control : {static_cast<QWidget*>(popup), static_cast<QWidget*>(slider)}) {
        SCOPED_TRACE(control->metaObject()->className());
        // Strokes thick enough for pixels of the full colour.
        control->setFont(sized(40));
        control->setGeometry(0, 0, 400, 50);
        control->setEnabled(false);
        // Looks for one pixel of exactly the disabled grey; blended pixels at the edges of strokes
        // do not count.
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

// A knob's cap is copied from a cache; each size, state, place within the
// pixel grid and pixel ratio must get its own, drawn as a fresh one would be.
TEST(PaintingTest, AKnobDrawnFromTheCacheIsTheKnobDrawnFresh)
{
    struct KnobCase {
        QRectF rect;
        bool enabled;
        double ratio;
    };
    // Rows two to five each change one thing from the first: state, size, place by half a pixel,
    // pixel ratio. A cache key that lacked one of them would hand a row the cap of another, and
    // the comparison at the end would fail.
    const KnobCase cases[] = {
        {{0, 0, 25, 25}, true, 1},
        {{0, 0, 25, 25}, false, 1},
        {{0, 0, 31, 31}, true, 1},
        {{0.5, 0, 25, 25}, true, 1},
        {{0, 0, 25, 25}, true, 2},
        {{0, 0, 31, 31}, false, 2},
    };
    const auto draw = [](const KnobCase& knob) {
        // Ratio 2 gives 80 x 80 device pixels for the same 40 x 40 area, so the rects mean the
        // same at both ratios.
        QImage image((QSizeF(40, 40) * knob.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(knob.ratio);
        image.fill(Qt::black);
        QPainter painter(&image);
        NS_ControlLook::drawKnob(painter, knob.rect, 0.3, knob.enabled);
        return image;
    };
    std::vector<QImage> fresh;
    for (const KnobCase& knob : cases) {
        // Emptied before each drawing, so the reference image cannot contain a cap cached by an
        // earlier row.
        QPixmapCache::clear();
        fresh.push_back(draw(knob));
    }
    // Twice round without clearing: the first round fills the cache, the
    // second draws every cap from it.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const KnobCase& knob = cases[i];
            SCOPED_TRACE(testing::Message() << "round " << round << ": " << knob.rect.x() << ' ' << knob.rect.width()
                                            << ' ' << knob.enabled << ' ' << knob.ratio);
            EXPECT_EQ(draw(knob), fresh[i]);
        }
}
