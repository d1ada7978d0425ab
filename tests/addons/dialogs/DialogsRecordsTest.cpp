// The dialogs add-on's records: the fifty editors' titles, menu entries,
// orders and flags as the window server reads them.
#include "addons/dialogs/DialogsAddOn.h"

#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"

#include <QKeySequence>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Compares the add-on's information records with a table, field by field, and then scans the flags
// of all fifty ids. Each test owns a fresh add-on through AddOnPtr, whose deleter calls Release
// instead of delete, so the add-on is let go even when an ASSERT leaves the test early. Records
// are borrowed one at a time: ask by id, compare, hand back through GP_releaseInformation. Ids
// that have no data of their own still yield a record, filled with defaults.
struct AddOnReleaser {
    void operator()(DialogsAddOn* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<DialogsAddOn, AddOnReleaser>;

// The strings are pointers so that a missing field stays distinct from an empty one, a difference
// that a QString comparison alone would not show.
struct Expected {
    int id;
    const char* title; // null: none
    const char* path;  // null: none
    const char* key;   // null: no key sequence; "" an empty one
    // The rows with a menu path use 1 for File, 3 for Setup and 100 for Help; the rows without one
    // hold 2100.
    uint16_t menuOrder;
    uint16_t itemOrder;
    int menuId;
    int itemId;
    // Id 11 lacks the 0x10000000 that the other rows carry, which is the modal bit. The 0x08000000
    // that turns 0x90000000 into 0x98000000 marks a command that runs without the lock.
    uint32_t flags;
};

// Ids 0, 51 and -1 lie outside the range 1 to 50 and expect the same defaults as ids inside it
// without data, such as 4 and 14.
const Expected kRecords[] = {
    {0, nullptr, nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {51, nullptr, nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {-1, nullptr, nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {1, "Manual", "&Help[/]&Manual...", "F1", 100, 0, 1050, 1150, 0x90000000},
    {2, "About", "&Help[/]&About...", "", 100, 1, 1050, 1151, 0xD0000000},
    {3, "ReceiveVoice", "&Setup[/]Receive Voice Bulk", "Ctrl+R", 3, 2, 1020, 1109, 0x90000000},
    {4, nullptr, nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {5, "Setup", "&Setup[/]Set&up...", "", 3, 0, 1020, 1107, 0x90000000},
    {6, "TransmitVoice", "&Setup[/]Transmit Voice Bulk...", "Ctrl+T", 3, 1, 1020, 1108, 0x90000000},
    {9, "Receive Preset Voices", nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {10, "Arp Select", nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {11, "Toolbar", nullptr, nullptr, 2100, 2100, -1, -1, 0x80000000},
    {12, "New", "&File[/]&New", "Ctrl+N", 1, 0, 1040, 1113, 0x98000000},
    {13, "Open", "&File[/]&Open Library...", "Ctrl+O", 1, 1, 1040, 1114, 0x98000000},
    {14, nullptr, nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {15, "Save", "&File[/]&Save Library", "Ctrl+S", 1, 2, 1040, 1115, 0x98000000},
    {16, "Close", nullptr, nullptr, 2100, 100, -1, -1, 0xD8000000},
    {17, "Part Voice", nullptr, "", 2100, 2100, -1, -1, 0x90000000},
    {20, "Part Voice", nullptr, "", 2100, 2100, -1, -1, 0x90000000},
    {32, "Part Voice", nullptr, "", 2100, 2100, -1, -1, 0x90000000},
    {33, "SaveAs", "&File[/]Save Library &As...", "", 1, 3, 1040, 1116, 0x98000000},
    {37, nullptr, nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {38, "Wave Select", nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {41, "Phrase Select", nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {45, "Wave Select", nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
    {50, nullptr, nullptr, nullptr, 2100, 2100, -1, -1, 0x90000000},
};

} // namespace

TEST(DialogsRecords, EveryIdAnswersItsRowOrTheDefault)
{
    AddOnPtr addOn(new DialogsAddOn);
    HRESULT code = E_FAIL;
    EXPECT_EQ(addOn->GP_editorCount(&code), 50);
    EXPECT_EQ(code, S_OK);
    for (const Expected& row : kRecords) {
        SCOPED_TRACE(row.id);
        // Starts from failure again, so that S_OK must come from this very call and not from the
        // row before.
        code = E_FAIL;
        TGP_Information* info = addOn->GP_inforamtion(row.id, &code);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(code, S_OK);
        EXPECT_EQ(info->classId, QUuid(DialogsModule::guid));
        // A null and an empty string compare equal here, so the next line checks separately
        // whether the title exists.
        EXPECT_EQ(info->title ? *info->title : QString(), QString::fromLatin1(row.title));
        EXPECT_EQ(info->title == nullptr, row.title == nullptr);
        EXPECT_EQ(info->menuPath ? *info->menuPath : QString(), QString::fromLatin1(row.path));
        EXPECT_EQ(info->menuPath == nullptr, row.path == nullptr);
        EXPECT_EQ(info->accelerator == nullptr, row.key == nullptr);
        // Rows where both are null have nothing to compare. A row with "" expects a sequence
        // object that is present but empty.
        if (info->accelerator && row.key) {
            EXPECT_EQ(*info->accelerator, QKeySequence(QString::fromLatin1(row.key)));
        }
        EXPECT_EQ(info->menuOrder, row.menuOrder);
        EXPECT_EQ(info->itemOrder, row.itemOrder);
        EXPECT_EQ(info->menuId, row.menuId);
        EXPECT_EQ(info->itemId, row.itemId);
        EXPECT_EQ(info->flags, row.flags);
        EXPECT_EQ(info->editorId, 0);
        EXPECT_EQ(info->subId, 0);
        EXPECT_EQ(info->pluginInterface, nullptr);
        EXPECT_EQ(info->windowControlTagLength(), 0u);
        EXPECT_EQ(info->windowControlArg, 0);
        EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);
    }
    // Null is refused with E_FAIL, so a caller has to test the result of a release if it may pass
    // null.
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
}

TEST(DialogsRecords, OnlyTheFileCommandsAndCloseRunWithoutTheLock)
{
    AddOnPtr addOn(new DialogsAddOn);
    QList<int> unlocked;
    for (int id = 1; id <= 50; ++id) {
        TGP_Information* info = addOn->GP_inforamtion(id, nullptr);
        if (info->flags & TGP_Information::kWithoutLock)
            unlocked << id;
        // The & binds tighter than the ?:, so the bit is first reduced to 1 or 0. Id 11, the
        // toolbar, is the one that must give 0.
        EXPECT_EQ(info->flags & TGP_Information::kModalDialog ? 1 : 0, id == 11 ? 0 : 1) << id;
        addOn->GP_releaseInformation(info);
    }
    EXPECT_EQ(unlocked, QList<int>({12, 13, 15, 16, 33}));
}
