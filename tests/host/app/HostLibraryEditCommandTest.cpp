// The library's Edit command in the host: chosen from the Edit menu with a
// voice selected in the library window, it loads the voice under the window
// server's memory lock and opens the voice edit window on it.
#include "tests/host/app/HostDemonstration.h"

#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

constexpr int kEditItemId = 1104;
constexpr int kChosenVoice = 8;

// The host menu holding the item, opened as the user opens it: its items
// are brought up to date as it is about to show.
QAction* openedItem(int itemId)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget))
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->data().toInt() == itemId) {
                    emit menu->aboutToShow();
                    return action;
                }
    return nullptr;
}

using HostLibraryEditCommand = demo::HostDemonstration;

} // namespace

TEST_F(HostLibraryEditCommand, TheEditMenuOpensTheVoiceEditWindowOnTheSelectedVoice)
{
    QWidget* library = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (library = findWidget("VoiceLibrary", "VoiceLibraryIEditorExtensions")) && library->isVisible(); },
        demo::kDeadline))
        << "the library window is the default editor";
    auto* tabs = library->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QTreeWidget* list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            list = qobject_cast<QTreeWidget*>(tabs->currentWidget());
            return list && list->topLevelItemCount() > kChosenVoice;
        },
        demo::kDeadline))
        << tabs->count() << " pages";
    list->setCurrentItem(list->topLevelItem(kChosenVoice));
    QAction* edit = openedItem(kEditItemId);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    const int logged = int(device->messageLog().size());
    // Runs under the window server's memory lock, the monitor dialog's send
    // to the device inside it.
    edit->trigger();
    QWidget* voiceEditWindow = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (voiceEditWindow = findWidget("VoiceEdit", "VoiceEdit")) && voiceEditWindow->isVisible(); },
        demo::kDeadline));
    ASSERT_TRUE(idle());
    short bank = -1;
    short voice = -1;
    bool notStored = true;
    document->getEditBufferVoice(bank, voice, notStored); // answers notStored
    EXPECT_EQ(bank, 0);
    EXPECT_EQ(voice, kChosenVoice);
    EXPECT_FALSE(notStored);
    EXPECT_FALSE(editsSince(logged).isEmpty()) << "the loaded voice reached the device";
}
