/*
 * Turns an editor id into a filled information record by way of a constant table of rows.
 * makeRecord looks the row up, copies its flags and item order into a new record, and has
 * InitMenuInfo add the menu fields when the row names a menu entry. Plain titles and empty key
 * sequences are set last, on rows that have no menu entry. The table holds untranslated literals;
 * translation happens each time a record is made, so a record keeps the language in force at that
 * moment.
 */
#include "addons/dialogs/DialogsEditorTable.h"

#include "memapi/TGP_Information.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QString>

#include <cstdint>

namespace DialogsEditorTable {

namespace {

// The flag sets build on one another, and each row of the table uses one of them, so a change to
// this one reaches all editors.
constexpr uint32_t kSingle = TGP_Information::kSingleInstance;
constexpr uint32_t kModal = kSingle | TGP_Information::kModalDialog;
constexpr uint32_t kModalAfterSeparator = kModal | TGP_Information::kSeparator;
constexpr uint32_t kUnlocked = kModal | TGP_Information::kWithoutLock;
constexpr uint32_t kUnlockedAfterSeparator = kUnlocked | TGP_Information::kSeparator;
// Item order of rows that give none. Menu rows start with it too, but InitMenuInfo replaces it
// with the entry's own order.
constexpr uint16_t kNoOrder = 2100;

// The numbers are the menu's order and its id. QT_TRANSLATE_NOOP leaves the literal as it is, so
// the text is still untranslated here and has to pass through menuText with the same context.
constexpr Menu kFile{QT_TRANSLATE_NOOP("@MacOSX", "&File"), 1, 1040};
constexpr Menu kSetup{QT_TRANSLATE_NOOP("@MacOSX", "&Setup"), 3, 1020};
constexpr Menu kHelp{QT_TRANSLATE_NOOP("@MacOSX", "&Help"), 100, 1050};

// Stores the address of the menu, which therefore needs static storage, as the constants above
// have, for the entry to be a constant expression.
#define VORN_ENTRY(menu, order, item, name, text, key)                                                                 \
  MenuEntry                                                                                                            \
  {                                                                                                                    \
    &menu, order, item, name, QT_TRANSLATE_NOOP("@MacOSX", text), QT_TRANSLATE_NOOP("@MacOSX", key)                    \
  }

// The order counts from 0 within each menu, so the entries of two menus may share an order, while
// the item ids differ throughout the table.
constexpr MenuEntry kNew = VORN_ENTRY(kFile, 0, 1113, "New", "&New", "Ctrl+N");
constexpr MenuEntry kOpen = VORN_ENTRY(kFile, 1, 1114, "Open", "&Open Library...", "Ctrl+O");
constexpr MenuEntry kSave = VORN_ENTRY(kFile, 2, 1115, "Save", "&Save Library", "Ctrl+S");
constexpr MenuEntry kSaveAs = VORN_ENTRY(kFile, 3, 1116, "SaveAs", "Save Library &As...", "");
constexpr MenuEntry kSetupEntry = VORN_ENTRY(kSetup, 0, 1107, "Setup", "Set&up...", "");
constexpr MenuEntry kTransmit = VORN_ENTRY(kSetup, 1, 1108, "TransmitVoice", "Transmit Voice Bulk...", "Ctrl+T");
constexpr MenuEntry kReceive = VORN_ENTRY(kSetup, 2, 1109, "ReceiveVoice", "Receive Voice Bulk", "Ctrl+R");
constexpr MenuEntry kManual = VORN_ENTRY(kHelp, 0, 1150, "Manual", "&Manual...", "F1");
constexpr MenuEntry kAbout = VORN_ENTRY(kHelp, 1, 1151, "About", "&About...", "");

#undef VORN_ENTRY

// What a record says beyond the defaults. A menu entry names the record
// itself; the part voice lists carry an empty key sequence.
struct Row {
    // Null for a row outside the menus. When set, it supplies the title, accelerator, menu path,
    // orders and ids of the record.
    const MenuEntry* entry = nullptr;
    // Set only where entry is null. With both set, makeRecord would allocate a second title and
    // lose the pointer to the one InitMenuInfo made.
    const char* title = nullptr;
    uint32_t flags = kModal;
    uint16_t itemOrder = kNoOrder;
    // Asks for an allocated but empty key sequence; like title, it belongs only on rows without an
    // entry.
    bool emptyAccelerator = false;
};

constexpr Row menuRow(const MenuEntry& entry, uint32_t flags = kModal)
{
    return {&entry, nullptr, flags};
}

constexpr Row titled(const char* title, uint32_t flags = kModal)
{
    return {nullptr, title, flags};
}

// A modal, single-instance window with no title and no menu item. It serves ids that need nothing
// more as well as ids outside the table.
constexpr Row kDefault{};
constexpr Row kPartVoice{nullptr, "Part Voice", kModal, kNoOrder, true};
constexpr Row kWaveSelect = titled("Wave Select");
constexpr Row kPhraseSelect = titled("Phrase Select");

// Row 0 is the default; row n is editor n.
constexpr Row kRows[kEditorCount + 1] = {
    kDefault,
    menuRow(kManual),                                 // 1
    menuRow(kAbout, kModalAfterSeparator),            // 2
    menuRow(kReceive),                                // 3
    kDefault,                                         // 4 receiving
    menuRow(kSetupEntry),                             // 5
    menuRow(kTransmit),                               // 6
    kDefault,                                         // 7 transmitting
    titled("Voice List"),                             // 8
    titled("Receive Preset Voices"),                  // 9
    titled("Arp Select"),                             // 10
    titled("Toolbar", kSingle),                       // 11
    menuRow(kNew, kUnlocked),                         // 12
    menuRow(kOpen, kUnlocked),                        // 13
    kDefault,                                         // 14 import
    menuRow(kSave, kUnlocked),                        // 15
    {nullptr, "Close", kUnlockedAfterSeparator, 100}, // 16
    kPartVoice,                                       // 17 part voice
    kPartVoice,                                       // 18 part voice
    kPartVoice,                                       // 19 part voice
    kPartVoice,                                       // 20 part voice
    kPartVoice,                                       // 21 part voice
    kPartVoice,                                       // 22 part voice
    kPartVoice,                                       // 23 part voice
    kPartVoice,                                       // 24 part voice
    kPartVoice,                                       // 25 part voice
    kPartVoice,                                       // 26 part voice
    kPartVoice,                                       // 27 part voice
    kPartVoice,                                       // 28 part voice
    kPartVoice,                                       // 29 part voice
    kPartVoice,                                       // 30 part voice
    kPartVoice,                                       // 31 part voice
    kPartVoice,                                       // 32 part voice
    menuRow(kSaveAs, kUnlocked),                      // 33
    kDefault,                                         // 34 monitor edit voice
    kDefault,                                         // 35
    kDefault,                                         // 36 monitor voice
    kDefault,                                         // 37 store
    kWaveSelect,                                      // 38 drum key
    kPhraseSelect,                                    // 39
    kPhraseSelect,                                    // 40
    kPhraseSelect,                                    // 41
    kWaveSelect,                                      // 42 element 1
    kWaveSelect,                                      // 43 element 2
    kWaveSelect,                                      // 44 element 3
    kWaveSelect,                                      // 45 element 4
    kDefault,                                         // 46
    kDefault,                                         // 47
    kDefault,                                         // 48
    kDefault,                                         // 49
    kDefault,                                         // 50
};

// The context must match the one the literals are marked with, or the lookup finds no translation
// and returns the source text.
QString menuText(const char* text)
{
    return QCoreApplication::translate("@MacOSX", text);
}

// Ids run from 1 to kEditorCount inclusive: 50 reads the last row, while 0, -1 and 51 all get
// kDefault. The reference points at static data and stays valid.
const Row& rowOf(int editorId)
{
    return editorId >= 1 && editorId <= kEditorCount ? kRows[editorId] : kDefault;
}

} // namespace

// Expects a fresh record, because the title, accelerator and path pointers are overwritten without
// deleting what they held.
void InitMenuInfo(TGP_Information* info, const Menu& menu, const MenuEntry& entry)
{
    info->title = new QString(QString::fromLatin1(entry.name));
    // The translated text is parsed as a key sequence, so a translation has to remain a readable
    // shortcut such as "Ctrl+N".
    info->accelerator = new QKeySequence(menuText(entry.accelerator));
    // The "[/]" separates the menu from the item. Without a translation, kOpen gives
    // "&File[/]&Open Library...".
    info->menuPath = new QString(menuText(menu.title) + QStringLiteral("[/]") + menuText(entry.text));
    info->menuOrder = static_cast<uint16_t>(menu.order);
    info->itemOrder = static_cast<uint16_t>(entry.order);
    info->menuId = menu.id;
    info->itemId = entry.itemId;
}

// Nothing here keeps the new record, so it passes to the caller. Id 13 gets the title "Open", menu
// order 1 and item order 1; id 16 gets the title "Close" and item order 100, and its menu fields
// are not touched here.
TGP_Information* makeRecord(const QUuid& module, int editorId)
{
    const Row& row = rowOf(editorId);
    auto* info = new TGP_Information;
    info->classId = module;
    info->flags = row.flags;
    // Has to come before InitMenuInfo, otherwise kNoOrder would replace the entry's order and menu
    // items would lose their sequence.
    info->itemOrder = row.itemOrder;
    if (row.entry)
        InitMenuInfo(info, *row.entry->menu, *row.entry);
    if (row.title)
        info->title = new QString(QString::fromLatin1(row.title));
    if (row.emptyAccelerator)
        info->accelerator = new QKeySequence;
    return info;
}

} // namespace DialogsEditorTable
