// The standard widgets of the dialog forms: placed on the window or a group
// box at their geometry, with what each row sets.
#include "addons/shared/formbuilder/FormBuilder.h"
#include "addons/shared/formbuilder/VListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Only the second column has a width; the first is left without one, and the tree test checks no
// width for it.
constexpr FormColumn kColumns[] = {{"No."}, {"Voice Name", 300}};

// clang-format off
constexpr FormRow kRows[] = {
    {FormKind::GroupBox, "group", nullptr, {11, 1, 270, 70}, nullptr, kLookNone, {.text = "Voice", .alignment = Qt::AlignHCenter}},
    {FormKind::Label, "nameLabel", "group", {11, 10, 70, 21}, nullptr, kLookNone, {.text = "Voice Name:"}},
    {FormKind::LineEdit, "nameEdit", "group", {80, 10, 180, 20}, nullptr, kLookNone, {.maxLength = 10}},
    {FormKind::ComboBox, "banks", "group", {80, 40, 180, 20}, nullptr, kLookNone, {.maxCount = 20, .visibleRows = 12}},
    {FormKind::TreeWidget, "voices", nullptr, {10, 80, 271, 240}, nullptr, kLookNone, {.listColumns = kColumns}},
    {FormKind::ListBox, "plainList", nullptr, {10, 80, 271, 100}},
    {FormKind::CheckBox, "keep", nullptr, {10, 190, 100, 20}, nullptr, kLookNone, {.text = "Keep"}},
    {FormKind::ProgressBar, "percent", nullptr, {30, 30, 300, 31}, nullptr, kLookNone, {.flags = kFlagShowPercent}},
    {FormKind::ProgressBar, "steps", nullptr, {30, 70, 300, 31}, nullptr, kLookNone, {.maxValue = 16}},
    {FormKind::PushButton, "store", nullptr, {80, 330, 101, 31}, nullptr, kLookNone, {.flags = kFlagDefault, .text = "&Store", .shortcut = "Return"}},
    {FormKind::PushButton, "cancel", nullptr, {190, 330, 101, 31}, nullptr, kLookNone, {.text = "Cancel", .shortcut = "Esc"}},
};
// clang-format on

class FormDialogRowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The rows create the widgets, and setTexts then fills in their texts. The second step has
        // to follow, as it needs the widgets to exist.
        builder.addRows(kRows);
        builder.setTexts(kRows);
    }

    QDialog dialog;
    // No kind defaults are given, so what the tests find was set by a row, by the builder itself
    // or by the widget's own default.
    FormBuilder builder{&dialog, "FormDialogRowsTest", {}};
};

TEST_F(FormDialogRowsTest, RowsSitOnTheWindowOrTheirGroupBoxAtTheirGeometryAndClass)
{
    struct Case {
        const char* name;
        const char* className;
        QWidget* parent;
    };
    // The group box is itself made from a row, the first in the table, and serves as the expected
    // parent of the rows that name it.
    QWidget* group = builder.find(QStringLiteral("group"));
    ASSERT_NE(group, nullptr);
    for (const Case& c : {Case{"group", "QGroupBox", &dialog},
                          Case{"nameLabel", "QLabel", group},
                          Case{"nameEdit", "QLineEdit", group},
                          Case{"banks", "QComboBox", group},
                          Case{"voices", "QTreeWidget", &dialog},
                          Case{"plainList", "VListBox", &dialog},
                          Case{"keep", "QCheckBox", &dialog},
                          Case{"percent", "QProgressBar", &dialog},
                          Case{"store", "QPushButton", &dialog}}) {
        QWidget* widget = builder.find(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        // Compares the exact class of the widget. A cast would also accept a derived class, and
        // would not tell a VListBox from a plain QListWidget if asked for the base.
        EXPECT_STREQ(widget->metaObject()->className(), c.className);
        EXPECT_EQ(widget->parentWidget(), c.parent) << c.name;
    }
    // The geometry is relative to the parent: the edit stands at 80, 10 inside the group box,
    // which is itself at 11, 1 in the dialog.
    EXPECT_EQ(builder.find(QStringLiteral("nameEdit"))->geometry(), QRect(80, 10, 180, 20));
    EXPECT_EQ(builder.find(QStringLiteral("voices"))->geometry(), QRect(10, 80, 271, 240));
}

TEST_F(FormDialogRowsTest, TextsTitlesAndCaptionsComeFromTheRows)
{
    EXPECT_EQ(builder.get<QGroupBox>("group")->title(), QStringLiteral("Voice"));
    EXPECT_EQ(builder.get<QGroupBox>("group")->alignment(), Qt::AlignHCenter);
    EXPECT_EQ(builder.get<QLabel>("nameLabel")->text(), QStringLiteral("Voice Name:"));
    EXPECT_EQ(builder.get<QCheckBox>("keep")->text(), QStringLiteral("Keep"));
    // The ampersand stays in the text, as Qt uses it to mark the mnemonic.
    EXPECT_EQ(builder.get<QPushButton>("store")->text(), QStringLiteral("&Store"));
}

TEST_F(FormDialogRowsTest, LineEditTakesAtMostItsLength)
{
    auto* edit = builder.get<QLineEdit>("nameEdit");
    // Typed as key events, because the limit is meant for the user's input: of twelve letters the
    // first ten are kept and the last two are dropped.
    QTest::keyClicks(edit, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(edit->text(), QStringLiteral("ABCDEFGHIJ"));
}

TEST_F(FormDialogRowsTest, ComboBoxIsFixedAndHoldsAtMostItsCount)
{
    auto* banks = builder.get<QComboBox>("banks");
    EXPECT_FALSE(banks->isEditable());
    EXPECT_EQ(banks->maxVisibleItems(), 12);
    // Adds five more than the row's maximum of 20; the combo box ignores the surplus. The 12
    // visible rows only limit the height of the popup, not the number of items.
    for (int index = 0; index < 25; ++index)
        banks->addItem(QString::number(index));
    EXPECT_EQ(banks->count(), 20);
}

TEST_F(FormDialogRowsTest, TreeHasItsColumnsWidthsAndNoClickableHeader)
{
    auto* voices = builder.get<QTreeWidget>("voices");
    // Stops here on a wrong count, before the columns are read by index.
    ASSERT_EQ(voices->columnCount(), 2);
    EXPECT_EQ(voices->headerItem()->text(0), QStringLiteral("No."));
    EXPECT_EQ(voices->headerItem()->text(1), QStringLiteral("Voice Name"));
    EXPECT_EQ(voices->columnWidth(1), 300);
    EXPECT_FALSE(voices->header()->sectionsClickable());
    EXPECT_EQ(voices->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(voices->rootIsDecorated());
}

TEST_F(FormDialogRowsTest, ProgressBarStartsAtZeroOfItsRangeWithOrWithoutPercentage)
{
    auto* percent = builder.get<QProgressBar>("percent");
    // The row sets no maximum, so the 100 is the default of QProgressBar.
    EXPECT_EQ(percent->maximum(), 100);
    // A new QProgressBar stands at -1 until a value is set, so 0 shows that the builder has set
    // it.
    EXPECT_EQ(percent->value(), 0);
    EXPECT_TRUE(percent->isTextVisible());
    auto* steps = builder.get<QProgressBar>("steps");
    EXPECT_EQ(steps->maximum(), 16);
    // The row "steps" lacks kFlagShowPercent, and the bar then hides the text it would show by
    // default.
    EXPECT_FALSE(steps->isTextVisible());
}

// The shortcut outlives the text, which would set the mnemonic in its place.
TEST_F(FormDialogRowsTest, ButtonsKeepTheirShortcutsAndTheDefault)
{
    auto* store = builder.get<QPushButton>("store");
    EXPECT_TRUE(store->isDefault());
    // By now setTexts has run with "&Store", whose mnemonic alone would have made the shortcut
    // Alt+S.
    EXPECT_EQ(store->shortcut(), QKeySequence(Qt::Key_Return));
    EXPECT_FALSE(builder.get<QPushButton>("cancel")->isDefault());
    EXPECT_EQ(builder.get<QPushButton>("cancel")->shortcut(), QKeySequence(Qt::Key_Escape));
}

// A plain list may take Return as the activation of its current item, which would keep the key
// from the dialog. VListBox has to let it through and still handle the arrow keys itself.
TEST(VListBoxTest, ReturnPressesTheDefaultButtonAndDownMovesTheRow)
{
    QDialog dialog;
    auto* list = new VListBox(&dialog);
    list->addItems({QStringLiteral("one"), QStringLiteral("two")});
    list->setCurrentRow(0);
    auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
    button->setDefault(true);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy activated(list, &QListWidget::itemActivated);
    // A QDialog passes Return on only to a default button that is visible, so the dialog has to be
    // shown before the keys are sent.
    dialog.show();
    list->setFocus();

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    // Return and the Enter of the number pad are separate keys in Qt; one click for each makes the
    // two counted below.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(list, key);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(activated.count(), 0);
}

} // namespace
