// The laid-out dialog forms as they are first shown: every control inside
// its parent and every caption whole in the control that shows it.
#include "addons/dialogs/AboutDialog.h"
#include "addons/dialogs/SetupDialog.h"
#include "addons/dialogs/VoiceListCategory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Shows each form once and measures it as laid out on screen. The helper lets pending events
// settle the geometry, then checks that visible controls lie inside their parents and that label
// and button texts fit their widths. The test feeds it three dialogs, each built by a factory just
// before its turn and destroyed right after.
void expectLaidOutWhole(QDialog& dialog)
{
    dialog.show();
    QApplication::processEvents();
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        // A child that is itself a window has its geometry in screen coordinates, so its parent's
        // rectangle says nothing about it.
        if (!control->isVisible() || control->isWindow())
            continue;
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
            << control->objectName().toStdString();
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A wrapping label may hold text longer than its width, so measuring it as one line would
        // fail wrongly.
        if (!label->isVisible() || label->wordWrap())
            continue;
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        EXPECT_LE(width, label->contentsRect().width()) << label->objectName().toStdString();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
        // Strictly less, unlike the labels: a caption as wide as the button would leave no room
        // for its frame.
        EXPECT_LT(width, button->width()) << button->objectName().toStdString();
    }
}

TEST(LaidOutFormsTest, EveryControlAndCaptionIsWholeWhenFirstShown)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    } forms[] = {
        {"SetupDialog", [] { return std::make_unique<SetupDialog>(); }},
        {"AboutDialog", [] { return std::make_unique<AboutDialog>(); }},
        {"VoiceListCategory", [] { return std::make_unique<VoiceListCategory>(); }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const std::unique_ptr<QDialog> dialog = form.make();
        expectLaidOutWhole(*dialog);
    }
}

} // namespace
