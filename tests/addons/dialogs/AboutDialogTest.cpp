// The about box: its texts, its pictures and its fixed size.
#include "addons/dialogs/AboutDialog.h"
#include "addons/dialogs/DialogsAddOn.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/DialogsImages.h"
#include "utilities/ImageRegistry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using AboutWrapper = DialogsIEditorExtensions<AboutDialog>;

// Runs the about box; while it is open, whileOpen looks at it, then OK
// closes it. The dialog is gone afterwards.
void runAbout(const std::function<void(AboutWrapper&)>& whileOpen)
{
    // Created on the heap because the box deletes itself after closing; a dialog on the stack
    // would be destroyed twice.
    auto* dialog = new AboutWrapper(nullptr, nullptr, nullptr, "About box", QString());
    const QPointer<AboutWrapper> guard(dialog);
    // The timer is set before the box opens and fires once the box's event loop runs. The click
    // has to come from inside that loop, since EX_execute() returns only after the box has closed.
    QTimer::singleShot(0, dialog, [dialog, whileOpen] {
        whileOpen(*dialog);
        dialog->form().get<QAbstractButton>("OKButton")->click();
    });
    dialog->EX_execute();
    // No event loop runs here after the box has closed, so the pending deletion is delivered by
    // hand. The guard then turns null by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

QString labelText(const AboutWrapper& dialog, const char* name)
{
    return dialog.form().get<QLabel>(name)->text();
}

TEST(AboutDialogTest, ShowsTheVersionCopyrightAndTrademarkLines)
{
    runAbout([](AboutWrapper& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(labelText(dialog, "VersionTextLabel"), QStringLiteral("TALVO-VORN Voice Editor Ver: 2.1.6"));
        for (const char* name : {"CopyrightTextLabel", "ZIXTextLabel", "BrevoLinksTextLabel"})
            EXPECT_TRUE(labelText(dialog, name).contains(QStringLiteral("veldra"))) << name;
        EXPECT_TRUE(labelText(dialog, "ZIXTextLabel").contains(QStringLiteral("ZIX")));
        EXPECT_TRUE(labelText(dialog, "BrevoLinksTextLabel").contains(QStringLiteral("Total Recall")));
    });
}

// The add-on's pictures are served from the moment its code is loaded.
TEST(AboutDialogTest, ShowsTheAddOnsPicturesAndCannotBeResized)
{
    runAbout([](AboutWrapper& dialog) {
        for (const char* name : {"IconPixmapLabel", "ZIXPixmapLabel", "ZIXPixmapLabel_2", "BLLabel"})
            EXPECT_FALSE(dialog.form().get<QLabel>(name)->pixmap().isNull()) << name;
        EXPECT_FALSE(dialog.windowIcon().isNull());
        // Equal minimum and maximum sizes are what keeps the user from resizing the box.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.size(), dialog.sizeHint());
    });
}

TEST(AboutDialogTest, UnknownPicturesLeaveTheirLabelsEmptyAndTheBoxStillOpens)
{
    // The registry is shared by the whole process. The pictures must be taken out before the box
    // is built, or its labels would find them.
    ImageRegistry::instance().removeCollection(&DialogsAddOn::images());
    // Set from inside the open box, so the test also fails if the callback never ran and its
    // checks were skipped.
    bool opened = false;
    runAbout([&opened](AboutWrapper& dialog) {
        opened = dialog.isVisible();
        EXPECT_TRUE(dialog.form().get<QLabel>("IconPixmapLabel")->pixmap().isNull());
        EXPECT_TRUE(dialog.form().get<QLabel>("ZIXPixmapLabel")->pixmap().isNull());
    });
    // Puts the pictures back for the tests that run after this one in the same process.
    ImageRegistry::instance().addCollection(&DialogsAddOn::images());
    EXPECT_TRUE(opened);
}

} // namespace
