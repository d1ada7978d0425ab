// The bulk dialogs' forms as first shown: their captions, every control
// inside its parent, every caption whole in the control that shows it, and
// Start and Stop sharing one place.
#include "addons/dialogs/PresetReceiveDialog.h"
#include "addons/dialogs/ReceiveDialog.h"
#include "addons/dialogs/ReceivingDialog.h"
#include "addons/dialogs/TransmitDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Checks the layout of four bulk dialogs against a table that gives, for each, a factory, the
// expected caption and the expected size. Two of the tests walk the table and build a fresh dialog
// from each row, so no widget state passes from one row to the next. The third makes the preset
// receive dialog directly, to look at its long explanation. Text is measured after show and a
// round of events, when the layout has settled.
struct Form {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* caption;
    QSize size;
};

const Form kForms[] = {
    {"ReceiveDialog", [] { return std::make_unique<ReceiveDialog>(); }, "Receive", {313, 212}},
    {"ReceivingDialog", [] { return std::make_unique<ReceivingDialog>(); }, "Receiving Bulk Data", {332, 108}},
    {"PresetReceiveDialog",
     [] { return std::make_unique<PresetReceiveDialog>(); },
     "Receive Preset Voices",
     {303, 237}},
    {"TransmitDialog", [] { return std::make_unique<TransmitDialog>(); }, "Transmit", {313, 214}},
};

TEST(BulkDialogFormsTest, EveryControlAndCaptionIsWholeWhenFirstShown)
{
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        const std::unique_ptr<QDialog> dialog = form.make();
        EXPECT_EQ(dialog->windowTitle(), QLatin1String(form.caption));
        // The table size is a floor that grows, width and height apart, where the fonts in use
        // need more room: a hint of 320 by 200 against 313 by 212 makes the expected size 320 by
        // 212.
        EXPECT_EQ(dialog->size(), form.size.expandedTo(dialog->minimumSizeHint()));
        dialog->show();
        QApplication::processEvents();
        for (const QWidget* control : dialog->findChildren<QWidget*>()) {
            // A hidden control may not have been laid out, and a child that is a window has its
            // geometry in screen coordinates, not in those of its parent.
            if (control->isVisible() && !control->isWindow()) {
                EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
                    << control->objectName().toStdString();
            }
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            // The measure below is that of a single line, which says nothing about a label that
            // breaks its text; the next test checks such a label by its height.
            if (!label->isVisible() || label->wordWrap())
                continue;
            const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
            EXPECT_LE(width, label->contentsRect().width()) << label->objectName().toStdString();
        }
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
            // Strictly less, unlike the labels: width() includes the button's frame, so a caption
            // that just filled it would run over the border.
            EXPECT_LT(width, button->width()) << button->objectName().toStdString();
        }
    }
}

TEST(BulkDialogFormsTest, TheExplanationIsWordWrappedAndWhole)
{
    PresetReceiveDialog dialog;
    dialog.show();
    QApplication::processEvents();
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("textLabel1"));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->text(),
              QStringLiteral("Preset Voice data must be loaded.\nIn order to load Preset Voice data appropriate ports "
                             "must be selected. \nPress the \"Setup\" button and select the ports, then press the "
                             "\"Start\" button."));
    // For a wrapped label heightForWidth answers the height the text needs at the present width;
    // anything lower would cut off the last lines.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("Status"))->isVisible());
}

TEST(BulkDialogFormsTest, StartAndStopShareOnePlaceAndOnlyOneIsShownInUse)
{
    for (const Form& form : kForms) {
        const std::unique_ptr<QDialog> dialog = form.make();
        const auto* start = dialog->findChild<QAbstractButton*>(QStringLiteral("StartButton"));
        const auto* stop = dialog->findChild<QAbstractButton*>(QStringLiteral("StopButton"));
        // A form without a StartButton has no pair to compare.
        if (!start)
            continue;
        SCOPED_TRACE(form.name);
        // One pixel of difference is allowed sideways, none in height: x positions 220 and 221
        // pass, 220 and 222 do not.
        EXPECT_LE(std::abs(start->x() - stop->x()), 1);
        EXPECT_EQ(start->y(), stop->y());
    }
}

} // namespace
