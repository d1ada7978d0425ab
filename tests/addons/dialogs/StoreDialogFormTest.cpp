// The store dialog's form table: every control inside its parent, every
// caption whole in the control that shows it.
#include "addons/dialogs/forms/StoreDialogForm.h"
#include "addons/dialogs/StoreDialog.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Checks the geometry of a constructed but never shown store dialog against its form table. One
// test walks the rows and looks at position and parent, the other measures captions with the font
// of the control that shows them.
TEST(StoreDialogFormTest, EveryControlLiesInsideItsParent)
{
    StoreDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(StoreDialogForm::kSize.w, StoreDialogForm::kSize.h));
    for (const FormRow& row : StoreDialogForm::kRows) {
        QWidget* control = dialog.form().find(QString::fromLatin1(row.name));
        ASSERT_NE(control, nullptr) << row.name;
        const QWidget* parent = control->parentWidget();
        // A row without a parent name belongs to the dialog itself.
        EXPECT_EQ(parent, row.parent ? dialog.form().find(QString::fromLatin1(row.parent)) : &dialog) << row.name;
        // A child's geometry is in its parent's coordinates, so it compares directly with the
        // parent's rect().
        EXPECT_TRUE(parent->rect().contains(control->geometry())) << row.name;
    }
}

TEST(StoreDialogFormTest, CaptionsFitTheirControls)
{
    StoreDialog dialog;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        EXPECT_LE(width, label->contentsRect().width()) << label->objectName().toStdString();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
        // Strictly less, since width() covers the button's frame too. A label is measured against
        // its contents and may fill them.
        EXPECT_LT(width, button->width()) << button->objectName().toStdString();
    }
}

} // namespace
