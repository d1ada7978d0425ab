/*
 * Checks a slider that shows its value as text: the choice between parameter text and formatted
 * number, stepping by click, dragging, and reading the parameter on request. The fixture binds one
 * slider with range 0 to 48 at 24, so there is room to move both ways. Gestures go in as mouse
 * events, and the result is read from the slider or from the fake api.
 */
#include "widgets/CTextSlider.h"
#include "tests/widgets/BoundControlFixture.h"

#include <QTest>

class CTextSliderTest : public BoundControlTest {
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        addParam(QStringLiteral("kAudition/kNoteShift"), 2, 5, 0, 48, 24, {});
        slider = new CTextSlider(window, QStringLiteral("cTextSliderAuditionNoteShiftNormal"));
        // The width puts the centre at x = 50; the click tests use 20 and 80 as left and right.
        slider->setGeometry(0, 0, 100, 15);
        slider->setNamedAddress(QStringLiteral("00kAudition/kNoteShift"));
        bind();
    }

    CTextSlider* slider = nullptr;
};

TEST_F(CTextSliderTest, ShowsTheParameterTextOrTheValueThroughTheFormatLabel)
{
    addParam(QStringLiteral("kArp/kTempoMode"), 2, 6, 0, 2, 1, {"Slow", "Mid", "Fast"});
    auto* mode = new CTextSlider(window, QStringLiteral("mode"));
    mode->setNamedAddress(QStringLiteral("00kArp/kTempoMode"));
    bind();
    // The parameter's text is shown only with table id 0 and its use switched on; otherwise the
    // value is divided by rangeDiv and formatted, so 1 / 4 gives 0.25. The width of 6 in the fifth
    // format puts one space before "+0.25".
    const struct {
        int tableId;
        bool useTableId;
        int rangeDiv;
        QString format;
        QString shown;
    } cases[] = {
        {0, true, 1, QStringLiteral("%0.0f"), QStringLiteral("Mid")},
        {0, false, 1, QStringLiteral("%0.0f"), QStringLiteral("1")},
        {3, true, 1, QStringLiteral("%0.0f"), QStringLiteral("1")},
        {0, false, 4, QStringLiteral("%0.2f ms"), QStringLiteral("0.25 ms")},
        {0, false, 4, QStringLiteral("%+6.2f%%"), QStringLiteral(" +0.25%")},
        // Anything but one floating-point conversion is never handed to printf.
        {0, false, 4, QStringLiteral("%s"), QStringLiteral("0.25")},
        {0, false, 4, QStringLiteral("%f %f"), QStringLiteral("0.25")},
        {0, false, 4, QStringLiteral("%n"), QStringLiteral("0.25")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        // The same slider serves every case, so all four settings are made each time.
        mode->setTableId(c.tableId);
        mode->setUseTableId(c.useTableId);
        mode->setRangeDiv(c.rangeDiv);
        mode->setFormatLabel(c.format);
        EXPECT_EQ(mode->displayText(), c.shown);
    }
    EXPECT_EQ(CTextSlider().formatLabel(), QStringLiteral("%0.0f"));
}

TEST_F(CTextSliderTest, ClickSteppingStepsByOneOnEachSideOfTheCentre)
{
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 7));
    EXPECT_EQ(slider->value(), 24); // stepping is off
    slider->setClickStepping(true);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 7));
    EXPECT_EQ(api->value(2, 5, 0), 23);
    // Left of the centre went down to 23; two clicks on the right lead back over 24 to 25.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(80, 7));
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(80, 7));
    EXPECT_EQ(api->value(2, 5, 0), 25);
    EXPECT_EQ(api->writes().size(), 3);
}

TEST_F(CTextSliderTest, VerticalDraggingChangesTheValueAndIsNoClick)
{
    // Stepping is on so that the release could be mistaken for a click.
    slider->setClickStepping(true);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(80, 7));
    QTest::mouseMove(slider, QPoint(80, -13));
    // Two pixels make one step: 20 pixels up add 10. The next move ends 10 pixels below the press,
    // which gives 24 - 5 = 19.
    EXPECT_EQ(slider->value(), 34);
    QTest::mouseMove(slider, QPoint(80, 17));
    EXPECT_EQ(slider->value(), 19);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(80, 17));
    // A release counted as a click on the right half would have made it 20.
    EXPECT_EQ(api->value(2, 5, 0), 19);
}

TEST_F(CTextSliderTest, ForceUpdateReadsAValueThatChangedUnnoticed)
{
    // While notifications are suspended the slider is not told of the 40, and it still shows 24
    // once they are allowed again. forceUpdate() must fetch the value itself.
    api->MAPI_suspendNotifications(true);
    changeFromOutside(2, 5, 40);
    api->MAPI_suspendNotifications(false);
    EXPECT_EQ(slider->value(), 24);
    slider->forceUpdate();
    EXPECT_EQ(slider->value(), 40);
    EXPECT_EQ(slider->displayText(), QStringLiteral("40"));
    // The only write is the one from outside; reading the value must not send it back.
    EXPECT_EQ(api->writes().size(), 1);
}
