// The laid-out dialog forms: layouts nested in the window or in a group box,
// controls and spacers in their places, entries, size limits and the fixed
// resize mode.
#include "addons/shared/formbuilder/FormBuilder.h"
#include "addons/shared/formbuilder/VListBox.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include <gtest/gtest.h>

namespace {

// The entries test expects three items and reads the one at index 2 as "30 ms", so a change to
// this list has to be made there too.
constexpr const char* kSteps[] = {"15 ms", "20 ms", "30 ms"};
constexpr const char* kVoices[] = {"one", "two"};

// clang-format off
constexpr FormRow kRows[] = {
    {FormKind::GroupBox, "GroupBox", nullptr},
    {FormKind::Label, "InLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "In :", .alignment = Qt::AlignRight | Qt::AlignVCenter}},
    {FormKind::ComboBox, "InCombo", "GroupBox"},
    {FormKind::Label, "StepLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "Step :"}},
    {FormKind::ComboBox, "StepCombo", "GroupBox", {}, nullptr, kLookNone, {.items = kSteps}},
    {FormKind::ListBox, "Voices", nullptr, {}, nullptr, kLookNone, {.items = kVoices, .minimumSize = {0, 200}}},
    {FormKind::Line, "upperLine", nullptr},
    {FormKind::PushButton, "OKButton", nullptr, {}, nullptr, kLookNone, {.text = "OK", .sizePolicy = {FormPolicy::Fixed, FormPolicy::Fixed}}},
    {FormKind::PushButton, "CancelButton", nullptr, {}, nullptr, kLookNone, {.text = "Cancel", .maximumSize = {80, -1}}},
};

// Each layout row stands after the layout or control it names as its parent. The braces after the
// parent are the row and column in a grid, and the two numbers that follow are margin and spacing.
// A value of kFormKindDefault leaves either one unset. A spacer has no name and takes its size
// from the last pair. Order matters inside a box layout: the spacer written before the two buttons
// gets index 0 and they get 1 and 2.
constexpr FormLayoutRow kLayouts[] = {
    {FormLayoutKind::Vertical, "outer", nullptr, {}, 11, 6},
    {FormLayoutKind::Widget, "GroupBox", "outer"},
    {FormLayoutKind::Vertical, "GroupBoxLayout", "GroupBox", {}, 11, 6, {}, Qt::AlignTop},
    {FormLayoutKind::Grid, "grid", "GroupBoxLayout", {}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "InLabel", "grid", {0, 0}},
    {FormLayoutKind::Widget, "InCombo", "grid", {0, 1}},
    {FormLayoutKind::Widget, "StepLabel", "grid", {1, 0}},
    {FormLayoutKind::Horizontal, "stepRow", "grid", {1, 1}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "StepCombo", "stepRow"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "stepRow", {}, kFormKindDefault, kFormKindDefault, {40, 20}},
    {FormLayoutKind::Widget, "Voices", "outer"},
    {FormLayoutKind::Widget, "upperLine", "outer"},
    {FormLayoutKind::Horizontal, "buttons", "outer", {}, kFormKindDefault, 6},
    {FormLayoutKind::HorizontalSpacer, nullptr, "buttons", {}, kFormKindDefault, kFormKindDefault, {20, 20}},
    {FormLayoutKind::Widget, "OKButton", "buttons"},
    {FormLayoutKind::Widget, "CancelButton", "buttons"},
};
// clang-format on

class FormLayoutRowsTest : public testing::Test {
protected:
    // Layout rows place controls by name, so the controls have to exist before addLayouts runs.
    // The form is built but not shown here. Tests that check positions call layOut themselves,
    // while the others read the structure alone.
    void SetUp() override
    {
        builder.addRows(kRows);
        builder.setTexts(kRows);
        builder.addLayouts(kLayouts);
    }

    // The geometry the layouts give once the window is shown.
    void layOut(const FormWindowSize& size)
    {
        // The size is given before show(), so the first layout pass already works from it.
        builder.sizeWindow(size);
        dialog.show();
        settle();
    }

    // The group box lays out its own contents when its size arrives.
    void settle()
    {
        // The order goes from outside to inside. The window's layout first gives the group box its
        // size, the posted events carry the change on, and only then can the group box place its
        // own contents. Read earlier, the positions inside the box could still be the old ones.
        dialog.layout()->activate();
        QCoreApplication::sendPostedEvents();
        layout("GroupBoxLayout")->activate();
    }

    // The two lookups are separate because a control and a layout may have the same name. The
    // tests use most results directly, so a name passed here has to match the tables above letter
    // for letter.
    QWidget* widget(const char* name) const { return builder.find(QString::fromLatin1(name)); }
    QLayout* layout(const char* name) const { return builder.findLayout(QString::fromLatin1(name)); }

    // The builder is given the dialog's address, so the dialog has to be declared first. Members
    // are destroyed in reverse order, which means the builder goes while its window still exists.
    QDialog dialog;
    FormBuilder builder{&dialog, "FormLayoutRowsTest", {}};
};

TEST_F(FormLayoutRowsTest, LayoutsNestUnderTheWindowTheGroupBoxAndEachOther)
{
    // A layout row without a parent becomes the window's own layout. One that names a control, as
    // "GroupBoxLayout" does, becomes that control's layout.
    ASSERT_EQ(dialog.layout(), layout("outer"));
    EXPECT_EQ(builder.get<QGroupBox>("GroupBox")->layout(), layout("GroupBoxLayout"));
    // Index 0 means the grid is the first item of the group box's layout. A layout that was never
    // nested there would give -1.
    EXPECT_EQ(layout("GroupBoxLayout")->indexOf(layout("grid")), 0);
    // The single margin number of a row goes to all four sides, so 11 becomes (11, 11, 11, 11).
    EXPECT_EQ(layout("outer")->contentsMargins(), QMargins(11, 11, 11, 11));
    EXPECT_EQ(layout("outer")->spacing(), 6);
    EXPECT_EQ(layout("GroupBoxLayout")->alignment(), Qt::AlignTop);
    // A nested layout without a margin of its own has none.
    EXPECT_EQ(layout("stepRow")->contentsMargins(), QMargins());
    // qobject_cast gives null for any other class, so these two lines check that the direction in
    // the row chose the right box layout.
    EXPECT_NE(qobject_cast<QHBoxLayout*>(layout("stepRow")), nullptr);
    EXPECT_NE(qobject_cast<QVBoxLayout*>(layout("outer")), nullptr);
}

TEST_F(FormLayoutRowsTest, ControlsAndSpacersTakeTheirCellsAndOrder)
{
    // Cell positions can be asked of a QGridLayout only, hence the cast, and the test stops here
    // if the row made some other layout.
    auto* grid = qobject_cast<QGridLayout*>(layout("grid"));
    ASSERT_NE(grid, nullptr);
    struct Case {
        const char* name;
        int row;
        int column;
    };
    for (const Case& c : {Case{"InLabel", 0, 0}, Case{"InCombo", 0, 1}, Case{"StepLabel", 1, 0}}) {
        // The expected cells are all 0 or 1. Starting at -1 makes a position that was never filled
        // in fail the comparison instead of passing as row 0.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(widget(c.name)), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(column, c.column) << c.name;
    }
    // This cell holds a nested layout and not a control, so the item is asked for its layout().
    EXPECT_EQ(grid->itemAtPosition(1, 1)->layout(), layout("stepRow"));
    // The step list was added first and has index 0, which leaves index 1 for the spacer.
    // spacerItem() is null for an item that holds a widget or a layout.
    QLayoutItem* spacer = layout("stepRow")->itemAt(1);
    ASSERT_NE(spacer->spacerItem(), nullptr);
    EXPECT_EQ(spacer->sizeHint(), QSize(40, 20));
    // A horizontal spacer takes up spare width only. In height it asks for its 20 and does not try
    // to grow.
    EXPECT_EQ(spacer->expandingDirections(), Qt::Horizontal);
    // The spacer is item 0 of this row, so the buttons start at 1.
    EXPECT_EQ(layout("buttons")->indexOf(widget("OKButton")), 1);
    EXPECT_EQ(layout("buttons")->indexOf(widget("CancelButton")), 2);
}

TEST_F(FormLayoutRowsTest, LaidOutControlsSitWhereTheirLayoutsPutThem)
{
    // A height of 200 cannot hold this form: the list alone needs 200, plus a margin of 11 above
    // and below. The window therefore comes out taller than asked, and the checks compare
    // positions with each other or with the real window width.
    layOut({{300, 200}});
    auto* stepCombo = widget("StepCombo");
    auto* inCombo = widget("InCombo");
    // The spacer beside the step list keeps it at its natural width.
    EXPECT_EQ(stepCombo->width(), stepCombo->sizeHint().width());
    // Both lists are in grid column 1. This one fills the cell, while the step list shares its
    // cell with a spacer and is narrower.
    EXPECT_GT(inCombo->width(), stepCombo->width());
    // Geometry is relative to the parent widget. These controls all have the group box as parent,
    // so their edges can be compared directly.
    EXPECT_LT(widget("InLabel")->geometry().right(), inCombo->geometry().left());
    EXPECT_LT(inCombo->geometry().bottom(), stepCombo->geometry().top());
    // The expanding spacer pushes the buttons to the right edge.
    EXPECT_GT(layout("buttons")->itemAt(0)->geometry().width(), 20);
    // right() is the last pixel inside the control, which is x + width - 1. In a window 300 wide
    // with a margin of 11 that is 300 - 1 - 11 = 288. The button row adds no margin of its own.
    EXPECT_EQ(widget("CancelButton")->geometry().right(), dialog.width() - 1 - 11);
}

TEST_F(FormLayoutRowsTest, SizeLimitsAndPoliciesComeFromTheRows)
{
    EXPECT_EQ(widget("Voices")->minimumSize(), QSize(0, 200));
    EXPECT_EQ(widget("CancelButton")->maximumWidth(), 80);
    // The row gives the maximum as {80, -1}. The -1 leaves the height at Qt's own limit, so one
    // direction can be limited without the other.
    EXPECT_EQ(widget("CancelButton")->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(widget("OKButton")->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(widget("OKButton")->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Unset directions keep the class's own policy.
    EXPECT_EQ(widget("Voices")->sizePolicy(), QListWidget().sizePolicy());
}

TEST_F(FormLayoutRowsTest, WindowTakesTheLargerOfItsSizeAndItsLayoutsMinimumWithinItsLimits)
{
    // Asked for 100 by 100, the window grows to what its layouts need, and the list alone already
    // needs 200 in height. The third entry is the upper limit, 300 wide here, and the fourth the
    // size policy.
    layOut({{100, 100}, {}, {300, 32767}, {FormPolicy::Preferred, FormPolicy::Preferred}});
    EXPECT_EQ(dialog.maximumWidth(), 300);
    EXPECT_GE(dialog.height(), 200);
    EXPECT_EQ(dialog.size(), QSize(100, 100).expandedTo(dialog.minimumSizeHint()));
    EXPECT_EQ(dialog.sizePolicy(), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    // Qt cuts a resize to the maximum size, so the 900 asked for ends at 300 in width.
    dialog.resize(900, 900);
    EXPECT_EQ(dialog.width(), 300);
}

TEST_F(FormLayoutRowsTest, FixedResizeModeKeepsTheSizeTheContentsNeed)
{
    // The last entry turns the fixed mode on. The 800 by 800 is deliberately larger than the
    // contents need, so the test fails if the requested size survives.
    layOut({{800, 800}, {}, {}, {}, true});
    EXPECT_EQ(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
    // SetFixedSize makes the layout set the window's minimum and maximum to the same size, so the
    // user cannot resize it.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.size(), dialog.sizeHint());
}

TEST_F(FormLayoutRowsTest, TakenOutControlIsHiddenAndTheOthersCloseUp)
{
    layOut({{300, 200}});
    const int stepTop = widget("StepCombo")->geometry().top();
    // Both controls of grid row 0 are taken out, because either one left behind would still give
    // the row a height. With the row empty, the step list in row 1 moves up.
    builder.takeOut("InCombo");
    builder.takeOut("InLabel");
    settle();
    // The control is only hidden and removed from its layout. It still exists, and the builder
    // still finds it by name.
    EXPECT_TRUE(widget("InCombo")->isHidden());
    EXPECT_EQ(layout("grid")->indexOf(widget("InCombo")), -1);
    EXPECT_EQ(layout("grid")->indexOf(widget("InLabel")), -1);
    EXPECT_LT(widget("StepCombo")->geometry().top(), stepTop);
}

TEST_F(FormLayoutRowsTest, EntriesAndTextsAreFilledOnceHoweverOftenTheLanguageChanges)
{
    // SetUp has already filled the texts once, so this is the second pass, as after a change of
    // language. If entries were simply appended, the step list would now hold 6 instead of 3 and
    // the voices 4 instead of 2.
    builder.setTexts(kRows);
    auto* steps = builder.get<QComboBox>("StepCombo");
    ASSERT_EQ(steps->count(), 3);
    EXPECT_EQ(steps->itemText(2), QStringLiteral("30 ms"));
    EXPECT_EQ(builder.get<VListBox>("Voices")->count(), 2);
    // A list without entries in its row is the window's to fill.
    EXPECT_EQ(builder.get<QComboBox>("InCombo")->count(), 0);
    EXPECT_EQ(builder.get<QLabel>("InLabel")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

TEST(FormLayoutPiecesTest, LabelsShowTheirPicturesFramesOrNothingAndLinesAreSunken)
{
    // clang-format off
    constexpr FormRow rows[] = {
        {FormKind::Label, "Unknown", nullptr, {}, nullptr, kLookNone, {.image = "no such picture.png"}},
        {FormKind::Label, "Note", nullptr, {}, nullptr, kLookNone, {.flags = kFlagWordWrap, .text = "Long text"}},
        {FormKind::Label, "Field", nullptr, {}, nullptr, kLookNone, {.alignment = Qt::AlignLeft, .frameShape = FormFrameShape::WinPanelSunken}},
        {FormKind::Line, "lowerLine", nullptr},
    };
    // clang-format on
    QDialog dialog;
    FormBuilder builder(&dialog, "FormLayoutPiecesTest", {});
    builder.addRows(rows);
    builder.setTexts(rows);
    // A picture name that cannot be found leaves the label blank. The name must not appear as text
    // in its place.
    EXPECT_TRUE(builder.get<QLabel>("Unknown")->pixmap().isNull());
    EXPECT_TRUE(builder.get<QLabel>("Unknown")->text().isEmpty());
    EXPECT_TRUE(builder.get<QLabel>("Note")->wordWrap());
    EXPECT_EQ(builder.get<QLabel>("Note")->frameShape(), QFrame::NoFrame);
    auto* field = builder.get<QLabel>("Field");
    // The one value WinPanelSunken in the row sets two Qt properties, the frame's shape and its
    // shadow.
    EXPECT_EQ(field->frameShape(), QFrame::WinPanel);
    EXPECT_EQ(field->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(field->alignment(), Qt::AlignLeft);
    auto* line = builder.get<QFrame>("lowerLine");
    // A line row gives no settings at all, so shape and shadow both come from the kind.
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
}

// A container may share its name with the layout it holds; the rows below
// it name the layout.
TEST(FormLayoutPiecesTest, ContainerAndItsLayoutShareANameAndBadRowsAreSkipped)
{
    // clang-format off
    constexpr FormRow rows[] = {
        {FormKind::PageFrame, "layout9", nullptr, {12, 12, 284, 146}},
        {FormKind::Label, "textLabel1", "layout9"},
        {FormKind::PushButton, "CloseButton", "layout9"},
    };
    // Good and bad rows are mixed. "NoSuchButton" and "NoSuchLayout" name things the form does not
    // have, and "onTheWindowToo" asks for the window after "another" has taken it. The good rows
    // around them have to work as if the bad ones were absent.
    constexpr FormLayoutRow layouts[] = {
        {FormLayoutKind::Horizontal, "layout9", "layout9", {}, 11, 6},
        {FormLayoutKind::Widget, "textLabel1", "layout9"},
        {FormLayoutKind::Vertical, "layout8", "layout9", {}, kFormKindDefault, 6},
        {FormLayoutKind::Widget, "CloseButton", "layout8"},
        {FormLayoutKind::VerticalSpacer, nullptr, "layout8", {}, kFormKindDefault, kFormKindDefault, {20, 30}},
        {FormLayoutKind::Widget, "NoSuchButton", "layout8"},
        {FormLayoutKind::Widget, "textLabel1", "NoSuchLayout"},
        {FormLayoutKind::Vertical, "second", "layout9"},
        {FormLayoutKind::Vertical, "another", nullptr},
        {FormLayoutKind::Vertical, "onTheWindowToo", nullptr},
    };
    // clang-format on
    QDialog dialog;
    FormBuilder builder(&dialog, "FormLayoutPiecesTest", {});
    builder.addRows(rows);
    builder.addLayouts(layouts);
    QWidget* container = builder.find(QStringLiteral("layout9"));
    ASSERT_NE(container, nullptr);
    // The shared name leads to two different objects: find() gives the container, and findLayout()
    // gives the layout set on it.
    EXPECT_EQ(container->layout(), builder.findLayout(QStringLiteral("layout9")));
    QLayout* column = builder.findLayout(QStringLiteral("layout8"));
    ASSERT_NE(column, nullptr);
    // The two items are the button and the spacer. The row for the unknown button adds nothing,
    // not even an empty item.
    EXPECT_EQ(column->count(), 2);
    EXPECT_EQ(column->itemAt(1)->expandingDirections(), Qt::Vertical);
    // The first layout without a parent gets the window. The later one is not set on it and cannot
    // be found by name either.
    EXPECT_EQ(dialog.layout(), builder.findLayout(QStringLiteral("another")));
    EXPECT_EQ(builder.findLayout(QStringLiteral("onTheWindowToo")), nullptr);
    // Taking out a name that was never built has to be harmless. No check follows, because
    // returning from the call is all that is asked.
    builder.takeOut("NoSuchButton");
}

} // namespace
