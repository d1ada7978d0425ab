// The keys of the editor's File and Edit menus in the host, pressed as a user
// presses them after the state changed and without opening the menu again:
// each does what its item would do now, or is refused as the item is; and
// Del, which initialises voices without a question, reaches the library only
// from the library.
#include "tests/host/app/HostDemonstration.h"
#include "tests/host/app/LibraryPages.h"
#include "tests/support/RecordingDialogs.h"

#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

namespace {

using namespace demo;

constexpr int kEditMenuId = 1010;
constexpr int kFileMenuId = 1040;
constexpr int kCopyItemId = 1101;
constexpr int kPasteItemId = 1102;
constexpr int kInitializeItemId = 1103;
constexpr int kEditItemId = 1104;
constexpr int kImportItemId = 1106;
constexpr int kCompareItemId = 1107;
constexpr int kNewItemId = 1113;
constexpr int kOpenItemId = 1114;
constexpr int kSaveLibraryItemId = 1115;

// Normal User 1: the first page, whose voices the user may change.
constexpr short kUserBank = 0;

class HostMenuKeys : public HostDemonstration {
protected:
    void SetUp() override
    {
        HostDemonstration::SetUp();
        library = shown<QWidget>("VoiceLibrary", "VoiceLibraryIEditorExtensions");
        ASSERT_NE(library, nullptr) << "the library window is the default editor";
        ASSERT_TRUE(QTest::qWaitFor([&] { return page() && page()->topLevelItemCount() > 0; }, kDeadline));
        for (short bank = 0; presetBank < 0 && !document->bankName(bank).isEmpty(); ++bank)
            if (!document->isBankEditable(bank) && pageOf(bank) >= 0)
                presetBank = bank;
        ASSERT_GE(presetBank, 0) << "no page shows a bank the user cannot change";
        QGuiApplication::clipboard()->clear();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    QTabWidget* tabs() const { return library->findChild<QTabWidget*>(); }
    QTreeWidget* page() const { return qobject_cast<QTreeWidget*>(tabs()->currentWidget()); }

    int pageOf(short bank) const
    {
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->tabText(i) == document->bankName(bank))
                return i;
        return -1;
    }

    // The voice of the bank's page clicked as a user clicks it, never while
    // it is selected: that click would start renaming it.
    void select(short bank, int number) const
    {
        tabs()->setCurrentIndex(pageOf(bank));
        clearSelection();
        clickRow(page(), number);
    }

    // Another page brought to the front and back: the selection is gone.
    void clearSelection() const
    {
        const int current = tabs()->currentIndex();
        tabs()->setCurrentIndex(current == 0 ? 1 : 0);
        tabs()->setCurrentIndex(current);
    }

    QString voiceName(short bank, int number) const
    {
        QString category;
        return document->voiceNameCategory(bank, short(row(number)), category);
    }

    // The voice renamed, so its name says whether it was replaced since.
    QString nameVoice(int number) const
    {
        const QString name = QStringLiteral("Keyed %1").arg(number);
        EXPECT_TRUE(document->setVoiceName(kUserBank, short(row(number)), name));
        return voiceName(kUserBank, number);
    }

    // A voice stored into the library, as the store dialog stores it.
    void changeLibrary() const
    {
        ASSERT_TRUE(document->loadToEditBuffer(kUserBank, 0, false));
        ASSERT_TRUE(document->storeEditBuffer(kUserBank, short(row(5))));
        settle();
        ASSERT_TRUE(document->isVoiceLibraryDirty());
    }

    QMenu* menu(int menuId) const
    {
        QMenu* found = nullptr;
        services->CS_menuObjectFromID(menuId, &found);
        return found;
    }

    QAction* item(int menuId, int itemId) const
    {
        for (QAction* action : menu(menuId)->actions())
            if (!action->isSeparator() && action->data().toInt() == itemId)
                return action;
        return nullptr;
    }

    // The menu opened as the user opens it: its items are brought up to date.
    void openMenu(int menuId) const { emit menu(menuId)->aboutToShow(); }

    // The windows' deferred refreshes run, as the event loop runs them
    // before the user's next key.
    static void settle() { QApplication::processEvents(); }

    // The item's key pressed with the focus on the widget; how often the
    // item ran.
    static int press(QWidget* focus, QAction* action)
    {
        // A modal dialog that came and went (the monitor's send) leaves the
        // host window to be activated again, as a window manager does.
        focus->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(focus->window()));
        focus->setFocus();
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(focus, action->shortcut());
        return int(triggered.count());
    }

    // Voices, not the text a list copies of its current row.
    static bool clipboardHoldsVoices()
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && !data->formats().filter(QStringLiteral("application/")).isEmpty();
    }

    QWidget* library = nullptr;
    short presetBank = -1;
};

// Each row: the state when the item's menu last opened, a change since, and
// what the key then does: the item's own work, checked when it is done, or
// nothing at all when the item's rule now refuses it.
TEST_F(HostMenuKeys, EveryKeyedItemActsOnTheStateOfTheMoment)
{
    RecordingDialogs dialogs;
    QTemporaryDir folder;
    dialogs.chosenFile = folder.filePath(QStringLiteral("mybank.vxr"));
    const auto nothing = [] {};
    const auto libraryChanged = [&] { changeLibrary(); };
    const auto librarySaved = [&] { return !document->isVoiceLibraryDirty(); };
    QString pasted;
    const struct {
        const char* name;
        int menuId, itemId;
        std::function<void()> atOpening, since;
        std::function<bool()> done; // null: the key is refused
    } rows[] = {
        {"Save Library, the library changed since",
         kFileMenuId,
         kSaveLibraryItemId,
         nothing,
         libraryChanged,
         librarySaved},
        {"Save Library, the library saved since",
         kFileMenuId,
         kSaveLibraryItemId,
         libraryChanged,
         [&] {
             item(kFileMenuId, kSaveLibraryItemId)->trigger();
             ASSERT_TRUE(QTest::qWaitFor(librarySaved, kDeadline));
         },
         nullptr},
        {"Copy, a voice selected since",
         kEditMenuId,
         kCopyItemId,
         [&] { clearSelection(); },
         [&] { select(kUserBank, 2); },
         [&] { return clipboardHoldsVoices(); }},
        {"Copy, the selection cleared since",
         kEditMenuId,
         kCopyItemId,
         [&] {
             QGuiApplication::clipboard()->clear();
             select(kUserBank, 2);
         },
         [&] { clearSelection(); },
         nullptr},
        {"Paste, voices copied since",
         kEditMenuId,
         kPasteItemId,
         [&] {
             QGuiApplication::clipboard()->clear();
             pasted = nameVoice(4);
             select(kUserBank, 3);
         },
         // As the import window or another window copies: the library's
         // selection stays.
         [&] { ASSERT_TRUE(document->copyToClipboard(kUserBank, short(row(4)), short(row(4)), nullptr)); },
         [&] { return voiceName(kUserBank, 3) == pasted; }},
        {"Paste, the clipboard emptied since",
         kEditMenuId,
         kPasteItemId,
         [&] {
             ASSERT_TRUE(document->copyToClipboard(kUserBank, short(row(4)), short(row(4)), nullptr));
             select(kUserBank, 6);
         },
         [&] { QGuiApplication::clipboard()->clear(); },
         nullptr},
        {"Initialize, a voice the user may change selected since",
         kEditMenuId,
         kInitializeItemId,
         [&] {
             pasted = nameVoice(7);
             clearSelection();
         },
         [&] { select(kUserBank, 7); },
         [&] { return voiceName(kUserBank, 7) != pasted; }},
        {"Initialize, a preset voice selected since",
         kEditMenuId,
         kInitializeItemId,
         [&] { select(kUserBank, 7); },
         [&] { select(presetBank, 1); },
         nullptr},
        {"Edit, a voice selected since",
         kEditMenuId,
         kEditItemId,
         [&] { clearSelection(); },
         [&] { select(kUserBank, 9); },
         [&] {
             short bank = -1, voice = -1;
             bool notStored = true;
             document->getEditBufferVoice(bank, voice, notStored);
             return bank == kUserBank && voice == row(9) && findWidget("VoiceEdit", "VoiceEdit");
         }},
        {"Edit, the selection cleared since",
         kEditMenuId,
         kEditItemId,
         [&] { select(kUserBank, 9); },
         [&] { clearSelection(); },
         nullptr},
        {"Import, always",
         kEditMenuId,
         kImportItemId,
         nothing,
         nothing,
         [&] {
             QWidget* import = findWidget("ImportDialog", "ImportDialog");
             return import && import->isVisible();
         }},
        {"New, always",
         kFileMenuId,
         kNewItemId,
         nothing,
         nothing,
         [&] { return document->getCurrentFileName().isEmpty(); }},
        {"Open Library, always",
         kFileMenuId,
         kOpenItemId,
         nothing,
         nothing,
         [&] { return dialogs.fileDialogs.filter(QStringLiteral("open:")).size() == 1; }},
        {"Compare, always", kEditMenuId, kCompareItemId, nothing, nothing, [&] { return document->compareMode(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QAction* keyed = item(r.menuId, r.itemId);
        ASSERT_NE(keyed, nullptr);
        ASSERT_FALSE(keyed->shortcut().isEmpty());
        r.atOpening();
        settle();
        openMenu(r.menuId);
        r.since();
        settle();
        const bool libraryDirty = document->isVoiceLibraryDirty();
        const int ran = press(page(), keyed);
        if (r.done) {
            EXPECT_EQ(ran, 1);
            EXPECT_TRUE(QTest::qWaitFor(r.done, kDeadline));
        } else {
            EXPECT_EQ(ran, 0);
            settle();
            EXPECT_EQ(document->isVoiceLibraryDirty(), libraryDirty);
        }
        ASSERT_TRUE(idle());
        // The library window in front again for the next key.
        library->setFocus();
    }
}

// Ctrl+V of voices onto a bank that refuses them says why and changes
// nothing; with nothing on the clipboard the key does nothing.
TEST_F(HostMenuKeys, ARefusedPasteSaysWhy)
{
    short drumBank = -1;
    for (short bank = 0; drumBank < 0 && !document->bankName(bank).isEmpty(); ++bank)
        if (document->bankName(bank) == QLatin1String("Drum User"))
            drumBank = bank;
    ASSERT_GE(pageOf(drumBank), 0);
    RecordingDialogs dialogs;
    QAction* paste = item(kEditMenuId, kPasteItemId);
    ASSERT_NE(paste, nullptr);
    const struct {
        const char* name;
        bool copied;
        short bank;
        QString why; // empty: the key is refused
    } cases[] = {
        {"a normal voice onto Drum User",
         true,
         drumBank,
         QStringLiteral("the clipboard holds no voices of the type the bank \"Drum User\" keeps")},
        {"a normal voice onto a preset bank",
         true,
         presetBank,
         QStringLiteral("the bank \"%1\" cannot be changed").arg(document->bankName(presetBank))},
        {"nothing on the clipboard", false, drumBank, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->clear();
        if (c.copied) {
            ASSERT_TRUE(document->copyToClipboard(kUserBank, 0, 0, nullptr));
        }
        select(c.bank, 2);
        settle();
        document->setVoiceLibraryDirty(false);
        const QString before = voiceName(c.bank, 2);
        dialogs.boxes.clear();
        const int ran = press(page(), paste);
        if (c.why.isEmpty()) {
            EXPECT_EQ(ran, 0);
            settle();
            EXPECT_TRUE(dialogs.boxes.isEmpty());
        } else {
            EXPECT_EQ(ran, 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.boxes.isEmpty(); }, kDeadline));
            EXPECT_TRUE(dialogs.boxes.first().text.contains(c.why)) << dialogs.boxes.first().text.toStdString();
        }
        EXPECT_EQ(voiceName(c.bank, 2), before);
        EXPECT_FALSE(document->isVoiceLibraryDirty());
        ASSERT_TRUE(idle());
    }
}

// Del with a knob of the voice edit window focused leaves the library alone;
// in the library it initialises the selected voice, and the menu's item does
// so from any window.
TEST_F(HostMenuKeys, DelReachesTheLibraryOnlyFromTheLibrary)
{
    QWidget* voiceEditWindow = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEditWindow, nullptr);
    QWidget* knob = nullptr;
    for (QWidget* control : voiceEditWindow->findChildren<QWidget*>())
        if (!knob && control->inherits("CDial") && control->isVisible())
            knob = control;
    ASSERT_NE(knob, nullptr);
    QAction* initialize = item(kEditMenuId, kInitializeItemId);
    ASSERT_NE(initialize, nullptr);
    const struct {
        const char* name;
        std::function<void()> act;
        bool initialises;
    } cases[] = {
        {"Del on a knob of the voice edit window", [&] { press(knob, initialize); }, false},
        {"Del on the library's list", [&] { press(page(), initialize); }, true},
        {"Initialize chosen from the menu in the voice edit window",
         [&] {
             knob->setFocus();
             openMenu(kEditMenuId);
             ASSERT_TRUE(initialize->isEnabled());
             initialize->trigger();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString stored = nameVoice(12);
        select(kUserBank, 12);
        settle();
        c.act();
        settle();
        EXPECT_EQ(voiceName(kUserBank, 12) != stored, c.initialises) << voiceName(kUserBank, 12).toStdString();
        ASSERT_TRUE(idle());
    }
}

} // namespace
