// The pick lists' forms: each window at its size with every control inside
// it (their captions are checked with the other laid-out forms).
#include "addons/dialogs/ArpSelectDialog.h"
#include "addons/dialogs/VoiceList.h"
#include "addons/dialogs/WaveSelectDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Form {
    const char* name;
    QSize size;
    std::function<QDialog*()> make;
};

const Form kForms[] = {
    {"VoiceList", {273, 313}, [] { return new VoiceList; }},
    {"ArpSelectDialog", {274, 328}, [] { return new ArpSelectDialog; }},
    {"WaveSelectDialog", {263, 344}, [] { return new WaveSelectDialog; }},
};

TEST(PickListFormTest, EachFormOpensAtItsSizeWithEveryControlInside)
{
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        const std::unique_ptr<QDialog> dialog(form.make());
        dialog->show();
        EXPECT_EQ(dialog->objectName(), QLatin1String(form.name));
        // The larger of the form's size and what its layout needs.
        EXPECT_EQ(dialog->size(), form.size.expandedTo(dialog->minimumSizeHint()));
        for (const QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isWindow() || control->isHidden())
                continue;
            EXPECT_TRUE(dialog->rect().contains(control->geometry())) << control->objectName().toStdString();
        }
    }
}

TEST(PickListFormTest, TheVoiceListGrowsDownwardsOnly)
{
    VoiceList dialog;
    EXPECT_EQ(dialog.maximumSize(), QSize(300, 32767));
    EXPECT_GE(dialog.form().find(QStringLiteral("VoiceListBox"))->minimumHeight(), 200);
}

} // namespace
