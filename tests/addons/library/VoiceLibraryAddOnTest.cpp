// The library add-on object as the window server sees it: its records, what
// GP_create makes or runs, the UI events and the state its windows share.
#include "addons/library/VoiceLibraryAddOn.h"

#include "component/TAddOnDescriptor.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"
#include "tests/addons/library/LibraryHostFixture.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QTranslator>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace VoiceLibraryEditorTable;
using EditorKey = FakeClientServices::EditorKey;

// Class id half of the keys under which the window server opens and the tests compare this
// add-on's windows.
const QUuid kLibrary = VoiceLibraryAddOn::guid;

// What GP_inforamtion must answer for one id. A null path or key demands a null pointer in the
// record, while "" demands a key sequence that is there but empty, so Monitor and Store differ.
struct Expected {
    int id;
    const char* title;
    const char* path; // null: none
    const char* key;  // null: no key sequence; "" an empty one
    uint16_t menuOrder;
    uint16_t itemOrder;
    int menuId;
    int itemId;
    uint32_t flags;
};

// The ids run from 1 to 11 without a gap, so a count of 11 and loops from 1 to 11 cover the table.
// A path is the menu's title, "[/]" and the item's text; the two halves are translated apart. No
// two rows share both order values, so sorting by them gives one definite result.
const Expected kRecords[] = {
    {1, "Library", "&Windows[/]Library", "Ctrl+1", 4, 3, 80, 1111, 0x82800000},
    {2, "Import", "&Edit[/]Import...", "Ctrl+I", 2, 6, 1010, 1106, 0x00800000},
    {3, "Monitor Dialog", nullptr, nullptr, 2100, 0, -1, -1, 0x10800000},
    {4, "Copy", "&Edit[/]&Copy", "Ctrl+C", 2, 0, 1010, 1101, 0x80800000},
    {5, "Paste", "&Edit[/]&Paste", "Ctrl+V", 2, 1, 1010, 1102, 0x80800000},
    {6, "Init Voice", "&Edit[/]&Initialize", "Del", 2, 2, 1010, 1103, 0x80800000},
    {7, "Monitor", "&Setup[/]&Monitor", nullptr, 3, 3, 1020, 1110, 0x00800000},
    {8, "Edit", "&Edit[/]Edit...", "Ctrl+E", 2, 4, 1010, 1104, 0x80800000},
    {9, "Common", "&Windows[/]Common", "Ctrl+2", 4, 4, 80, 1112, 0x80800000},
    {10, "Store", "&Edit[/]Store", "", 2, 5, 1010, 1105, 0x88800000},
    {11, "Compare", "&Edit[/]Compare", "Ctrl+Z", 2, 7, 1010, 1107, 0x80800000},
};

// Maps the keys and one menu title the way a translation might.
class RemappingTranslator : public QTranslator {
public:
    // A QTranslator with no file loaded counts as empty, and installTranslator returns false for
    // an empty one, which would fail the assertion where this one is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Texts looked up in any other context stay as they are.
        if (qstrcmp(context, "@MacOSX") != 0)
            return {};
        const QLatin1String text(source);
        // Three keys go to one and the same, so a command that still shows its own key must have
        // bypassed the translation, while Copy proves that the translation was in force.
        if (text == QLatin1String("Ctrl+E") || text == QLatin1String("Ctrl+Z") || text == QLatin1String("Ctrl+C"))
            return QStringLiteral("Ctrl+K");
        if (text == QLatin1String("&Edit"))
            return QStringLiteral("&Bearbeiten");
        // A null string tells Qt that there is no translation, and the source text is used. An
        // empty string that is not null would replace the text.
        return {};
    }
};

class VoiceLibraryAddOnTest : public LibraryHostFixture {};

} // namespace

TEST_F(VoiceLibraryAddOnTest, EveryIdAnswersItsRecord)
{
    // Starts as a failure, so S_OK must have been written by the call.
    HRESULT code = E_FAIL;
    EXPECT_EQ(addOn->GP_editorCount(&code), 11);
    EXPECT_EQ(code, S_OK);
    for (const Expected& row : kRecords) {
        SCOPED_TRACE(row.id);
        // Set back for every row; otherwise the S_OK of the row before would hide a call that
        // leaves the code alone.
        code = E_FAIL;
        TGP_Information* info = addOn->GP_inforamtion(row.id, &code);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(code, S_OK);
        EXPECT_EQ(info->classId, QUuid(QStringLiteral("{C982C1C9-DF7D-456E-9147-E7B66A941757}")));
        EXPECT_EQ(*info->title, QLatin1String(row.title));
        // A null path turns into a null QString on both sides, and that also equals an empty one.
        // The next check is therefore needed to tell a missing path from an empty one.
        EXPECT_EQ(info->menuPath ? *info->menuPath : QString(), QString::fromLatin1(row.path));
        EXPECT_EQ(info->menuPath == nullptr, row.path == nullptr);
        // Stops the test on a mismatch, so the comparison below runs only where both sides have a
        // key.
        ASSERT_EQ(info->accelerator == nullptr, row.key == nullptr);
        if (info->accelerator) {
            EXPECT_EQ(*info->accelerator, QKeySequence(QString::fromLatin1(row.key)));
        }
        EXPECT_EQ(info->menuOrder, row.menuOrder);
        EXPECT_EQ(info->itemOrder, row.itemOrder);
        EXPECT_EQ(info->menuId, row.menuId);
        EXPECT_EQ(info->itemId, row.itemId);
        EXPECT_EQ(info->flags, row.flags) << std::hex << info->flags;
        EXPECT_EQ(info->pluginInterface, nullptr);
        EXPECT_EQ(info->subId, 0);
        EXPECT_EQ(info->editorId, 0);
        EXPECT_EQ(info->windowControlTagLength(), 0u);
        // The record goes back only after the last check, since title, path and key are read
        // through its pointers.
        EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);
    }
    // One below the first id, one past the last and a negative one. The code starts as S_OK here,
    // so the failure too must have been written by the call.
    for (const int id : {0, 12, -1}) {
        code = S_OK;
        EXPECT_EQ(addOn->GP_inforamtion(id, &code), nullptr) << id;
        EXPECT_EQ(code, E_FAIL) << id;
        EXPECT_EQ(addOn->GP_rawInformation(id, nullptr), nullptr) << id;
    }
    // Giving back no record is refused with a code and does not crash.
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
    // The key is the editor id, a semicolon and the class id as QUuid prints it, in braces and
    // lower case, though the id was spelled in upper case above.
    EXPECT_EQ(editorWindowKey(kLibraryWindow, kLibrary), QStringLiteral("1;{c982c1c9-df7d-456e-9147-e7b66a941757}"));
}

// Sorts the records by their order values alone and checks the menus this yields, so a changed
// value shows up as a wrong sequence even if the table above was changed with it.
TEST_F(VoiceLibraryAddOnTest, ItemsSortIntoTheirMenusInTheirOrder)
{
    // Copies of what is needed, because the record is released before the entries are sorted.
    struct Entry {
        int menuId;
        uint16_t menuOrder;
        uint16_t itemOrder;
        QString title;
    };
    std::vector<Entry> entries;
    for (int id = 1; id <= 11; ++id) {
        TGP_Information* info = addOn->GP_inforamtion(id, nullptr);
        // The Monitor Dialog has no path and so no place in a menu.
        if (info->menuPath)
            entries.push_back({info->menuId, info->menuOrder, info->itemOrder, *info->title});
        addOn->GP_releaseInformation(info);
    }
    // The menu's order decides first, then the item's: Store (2,5), Import (2,6), Compare (2,7),
    // then Library (4,3) and Common (4,4).
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.menuOrder, a.itemOrder) < std::tie(b.menuOrder, b.itemOrder);
    });
    QStringList edit;
    QStringList windows;
    for (const Entry& entry : entries) {
        // Monitor belongs to the Setup menu and lands in neither list.
        if (entry.menuId == kEditMenuId)
            edit << entry.title;
        if (entry.menuId == kWindowsMenuId)
            windows << entry.title;
    }
    // Import has id 2 but comes sixth: the item order places it, not the id.
    EXPECT_EQ(edit, QStringList({"Copy", "Paste", "Init Voice", "Edit", "Store", "Import", "Compare"}));
    EXPECT_EQ(windows, QStringList({"Library", "Common"}));
}

TEST_F(VoiceLibraryAddOnTest, TranslationsReachTextsAndKeysButEditAndCompareKeepTheirKeys)
{
    RemappingTranslator translator;
    // The add-on already exists at this point, so its texts must be looked up after it was made
    // for the translation to show.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // Edit and Compare must keep their keys although the translator offers another; Copy is the
    // counterexample that takes it. The menu title is translated for all three.
    struct Case {
        int id;
        const char* key;
        const char* path;
    } cases[] = {
        {kEditCommand, "Ctrl+E", "&Bearbeiten[/]Edit..."},
        {kCompareCommand, "Ctrl+Z", "&Bearbeiten[/]Compare"},
        {kCopyCommand, "Ctrl+K", "&Bearbeiten[/]&Copy"},
    };
    for (const Case& c : cases) {
        TGP_Information* info = addOn->GP_inforamtion(c.id, nullptr);
        EXPECT_EQ(*info->accelerator, QKeySequence(QString::fromLatin1(c.key))) << c.id;
        EXPECT_EQ(*info->menuPath, QLatin1String(c.path)) << c.id;
        addOn->GP_releaseInformation(info);
    }
    // The translator works on the whole application, so it is taken out for the tests that follow.
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(VoiceLibraryAddOnTest, WithoutAWorkspaceNothingIsMadeOrRunAndTheCodeStays)
{
    initialize();
    // Taken away after a complete initialisation, so the missing workspace is the only reason left
    // for nothing to happen.
    api->MAPI_setWorkspace(nullptr);
    for (int id = 1; id <= 11; ++id) {
        // Neither S_OK nor E_FAIL, so a code written by the call in either sense would be noticed.
        HRESULT code = 0x1234;
        EXPECT_EQ(addOn->GP_create(id, &code), nullptr) << id;
        EXPECT_EQ(code, 0x1234) << id;
    }
    EXPECT_TRUE(services.opens.isEmpty());
    EXPECT_TRUE(document.calls.isEmpty()) << document.calls.join(' ').toStdString();
}

TEST_F(VoiceLibraryAddOnTest, CommandsThatNeedTheLibraryWindowDoNothingWithoutIt)
{
    initialize();
    // 12 and -3 belong to no record. GP_create treats them like a command with nothing to act on,
    // null with S_OK, whereas GP_inforamtion answers E_FAIL for 12.
    for (const int id :
         std::initializer_list<int>{kPasteCommand, kInitializeCommand, kMonitorCommand, kEditCommand, 12, -3}) {
        HRESULT code = E_FAIL;
        EXPECT_EQ(addOn->GP_create(id, &code), nullptr) << id;
        EXPECT_EQ(code, S_OK) << id;
    }
    EXPECT_TRUE(services.opens.isEmpty());
    EXPECT_TRUE(document.calls.isEmpty()) << document.calls.join(' ').toStdString();
}

TEST_F(VoiceLibraryAddOnTest, CommandsOpenTheirEditorsOrSwitchCompare)
{
    initialize();
    // A command returns null because it makes no widget of its own; the editor is asked of the
    // window server, which logs the request.
    EXPECT_EQ(addOn->GP_create(kCommonCommand, nullptr), nullptr);
    EXPECT_EQ(addOn->GP_create(kStoreCommand, nullptr), nullptr);
    EXPECT_EQ(services.opens, QList<EditorKey>({{QUuid(VoiceEditModule::guid), 1}, {QUuid(DialogsModule::guid), 37}}));
    // Compare flips the document's mode, so a second run brings the first state back.
    addOn->GP_create(kCompareCommand, nullptr);
    EXPECT_TRUE(document.compare);
    addOn->GP_create(kCompareCommand, nullptr);
    EXPECT_FALSE(document.compare);
}

TEST_F(VoiceLibraryAddOnTest, MenusBuiltDisableTheSelectionItemsAndStoreFollowsCompare)
{
    const int selectionItems[] = {kCopyItemId, kPasteItemId, kInitializeItemId, kEditItemId};
    for (const bool comparing : {false, true}) {
        SCOPED_TRACE(comparing);
        document.compare = comparing;
        // Store starts in the opposite of the state expected below: disabled when not comparing,
        // enabled when comparing. Only a change made by the event can pass.
        item(kEditMenuId, kStoreItemId)->setEnabled(comparing);
        initialize();
        addOn->GP_uiEvent(0);
        for (const int itemId : selectionItems)
            EXPECT_FALSE(enabled(itemId)) << itemId;
        EXPECT_EQ(enabled(kStoreItemId), !comparing);
        EXPECT_TRUE(enabled(kCompareItemId)) << "not the add-on's to set here";
    }
    // Without the document Store keeps its state; without the memory
    // interface nothing is touched.
    api->setQSelf(nullptr);
    // Copy is enabled first, so that finding it disabled afterwards proves the event still did its
    // work without a document.
    item(kEditMenuId, kStoreItemId)->setEnabled(false);
    item(kEditMenuId, kCopyItemId)->setEnabled(true);
    addOn->GP_uiEvent(0);
    EXPECT_FALSE(enabled(kStoreItemId));
    EXPECT_FALSE(enabled(kCopyItemId));
    item(kEditMenuId, kCopyItemId)->setEnabled(true);
    // The window server stays, and with it the menus, so only the missing memory interface can
    // keep Copy enabled.
    addOn->GP_initialize(nullptr, &services);
    addOn->GP_uiEvent(0);
    EXPECT_TRUE(enabled(kCopyItemId));
}

TEST_F(VoiceLibraryAddOnTest, TheCopyTargetIsStoredAlwaysAndCopyFollowsItWhereTheMenuIs)
{
    RangeList list(2, 3, 5);
    // SetCopyTarget must store the target even though it has no Copy item to enable.
    addOn->GP_initialize(api.get(), nullptr); // no window server: no menu
    addOn->SetCopyTarget(&list);
    EXPECT_EQ(addOn->GetCopyTarget(), &list);

    initialize();
    EXPECT_EQ(addOn->GetCopyTarget(), nullptr) << "GP_initialize clears it";
    addOn->SetCopyTarget(&list);
    EXPECT_TRUE(enabled(kCopyItemId));
    addOn->SetCopyTarget(nullptr);
    EXPECT_FALSE(enabled(kCopyItemId));
}

TEST_F(VoiceLibraryAddOnTest, CopyAsksTheDocumentForTheTargetsBankRangeAndFile)
{
    initialize();
    // Only the address serves, as a file handle that is not null; the fake logs it as "file".
    int importFile = 0;
    RangeList imported(2, 3, 5, &importFile);
    // The first voice lies beyond the last, which marks a range with nothing in it.
    RangeList empty(1, 2147483647, -1);
    addOn->OnCopy(); // no target
    addOn->SetCopyTarget(&empty);
    addOn->OnCopy();
    addOn->SetCopyTarget(&imported);
    // The two copies before need only pass without harm. Clearing the log here leaves the last
    // copy's single request to compare.
    document.calls.clear();
    addOn->OnCopy();
    EXPECT_EQ(document.calls, QStringList({"copyToClipboard(2,3,5,file)"}));
}

TEST_F(VoiceLibraryAddOnTest, ADeletedCopyTargetReadsAsNoneAndCopiesNothing)
{
    initialize();
    auto list = std::make_unique<RangeList>(0, 3, 5);
    addOn->SetCopyTarget(list.get());
    // Nobody tells the add-on that its target is gone; it has to notice by itself, or the next
    // copy would read a deleted object.
    list.reset();
    EXPECT_EQ(addOn->GetCopyTarget(), nullptr);
    document.calls.clear();
    addOn->OnCopy();
    // The menu command must be as careful as the direct call.
    addOn->GP_create(kCopyCommand, nullptr);
    EXPECT_TRUE(document.calls.isEmpty()) << document.calls.join(' ').toStdString();
}

TEST_F(VoiceLibraryAddOnTest, ANewMonitoredVoiceOpensTheMonitorDialogOnce)
{
    initialize();
    const EditorKey monitorDialog{kLibrary, kMonitorDialog};
    // The dialog opens only when the voice differs from the one monitored so far, so (2,5) opens
    // it once and its repetition does not.
    addOn->SetMonitorVoice(2, 5, nullptr, false);
    EXPECT_EQ(services.opens, QList<EditorKey>({monitorDialog}));
    addOn->SetMonitorVoice(2, 5, nullptr, false); // the same voice
    EXPECT_EQ(services.opens.size(), 1);
    // Changing to no voice is a change too, but there is nothing to show, so the count stays at 1.
    addOn->SetMonitorVoice(-2, 0, nullptr, false); // none
    EXPECT_EQ(services.opens.size(), 1);
    addOn->SetMonitorVoice(2, 6, nullptr, false);
    EXPECT_EQ(services.opens.size(), 2);
    int bank = 0;
    int voice = 0;
    // Preset to something not null, so the null found below must come from the call.
    ITalvoVoiceData::ImportFile file = &bank;
    addOn->GetMonitorVoice(bank, voice, file);
    EXPECT_EQ(bank, 2);
    EXPECT_EQ(voice, 6);
    EXPECT_EQ(file, nullptr);
}

TEST_F(VoiceLibraryAddOnTest, AnswersTheExtensionsOfEditorWindowsOnly)
{
    QWidget plain;
    HRESULT code = E_FAIL;
    // A widget that is no editor window is an ordinary answer, null with S_OK, not a failure.
    EXPECT_EQ(addOn->GP_extension(&plain, &code), nullptr);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(addOn->GP_extension(nullptr, nullptr), nullptr);
}

TEST_F(VoiceLibraryAddOnTest, EachCreateMakesANewImportWindowOwnedByThisAddOnAndDeletedOnClose)
{
    initialize();
    // The windows have no parent and are never closed here, so delete-on-close does not come into
    // play and the test has to own them.
    std::unique_ptr<QWidget> first(addOn->GP_create(kImportWindow, nullptr));
    std::unique_ptr<QWidget> second(addOn->GP_create(kImportWindow, nullptr));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("ImportDialog"));
    EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose));
    IEditorExtensions* extensions = addOn->GP_extension(first.get(), nullptr);
    ASSERT_NE(extensions, nullptr);
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(extensions->EX_module(&owner), S_OK);
    EXPECT_EQ(owner, addOn.get());
}

TEST_F(VoiceLibraryAddOnTest, EachCreateMakesANewLibraryWindowAndTheMonitorDialogIsATitledDialog)
{
    initialize();
    std::unique_ptr<QWidget> first(addOn->GP_create(kLibraryWindow, nullptr));
    std::unique_ptr<QWidget> second(addOn->GP_create(kLibraryWindow, nullptr));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "one instance is the window server's work";
    EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose));

    // Owned here in place of the window server, for the dialog does not delete itself.
    std::unique_ptr<QWidget> dialog(addOn->GP_create(kMonitorDialog, nullptr));
    ASSERT_NE(dialog, nullptr);
    // Compared as a whole, so an extra button hint would fail as well as a missing one.
    EXPECT_EQ(dialog->windowFlags(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_DeleteOnClose)) << "the window server deletes it after its run";
    IEditorExtensions* extensions = addOn->GP_extension(dialog.get(), nullptr);
    ASSERT_NE(extensions, nullptr);
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(extensions->EX_module(&owner), S_OK);
    EXPECT_EQ(owner, addOn.get());
}
