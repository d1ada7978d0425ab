/*
 * Keeps the fixed data of the add-on's editors in one constant table and turns a row of it into a
 * heap-allocated TGP_Information on request. The table holds plain literals only; menuText and
 * makeAccelerator translate them when makeRecord runs, so the language in force at that call
 * decides the wording. Menu rows point to one of three shared Menu entries, which keeps the title,
 * order and id of a menu equal for all its items. The row order is tied to the Editor enum, so a
 * row can't be moved or inserted without renumbering.
 */
#include "addons/library/VoiceLibraryEditorTable.h"

#include "memapi/TGP_Information.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QString>

#include <cstdint>

namespace VoiceLibraryEditorTable {

namespace {

constexpr uint32_t kHidden = TGP_Information::kHiddenOnClose;
// The flag sets build on each other: kSingle already contains kHidden, so kDefaultWindow and
// kUnlocked carry it as well. kModal adds kHidden itself and leaves out the single-instance flag.
constexpr uint32_t kSingle = TGP_Information::kSingleInstance | kHidden;
constexpr uint32_t kDefaultWindow = kSingle | TGP_Information::kDefaultEditor;
constexpr uint32_t kModal = TGP_Information::kModalDialog | kHidden;
constexpr uint32_t kUnlocked = kSingle | TGP_Information::kWithoutLock;

// How a row's accelerator is made: two keys stay as they are under any
// translation, the Store item carries an empty key sequence.
enum class Key { None, Translated, Fixed, Empty };

struct Menu {
    const char* title;
    uint16_t order;
    int id;
};

constexpr Menu kWindows{QT_TRANSLATE_NOOP("@MacOSX", "&Windows"), 4, kWindowsMenuId};
// Despite its name this is the Edit menu, not the Edit... command, which is row 8 of the table and
// lives inside it.
constexpr Menu kEditCommand{QT_TRANSLATE_NOOP("@MacOSX", "&Edit"), 2, kEditMenuId};
constexpr Menu kSetup{QT_TRANSLATE_NOOP("@MacOSX", "&Setup"), 3, kSetupMenuId};

struct Row {
    const char* title;
    Key keyKind;
    const char* key;
    const Menu* menu;
    const char* item;
    uint16_t itemOrder;
    uint32_t flags;
    int itemId;
};

// The macro leaves the literal unchanged, which keeps the table constexpr; text without it, such
// as the row titles, is never looked up for translation.
#define VORN_TR(text) QT_TRANSLATE_NOOP("@MacOSX", text)

// Row n-1 is editor n.
constexpr Row kRows[kEditorCount] = {
    {"Library", Key::Translated, VORN_TR("Ctrl+1"), &kWindows, VORN_TR("Library"), 3, kDefaultWindow, kLibraryItemId},
    {"Import", Key::Translated, VORN_TR("Ctrl+I"), &kEditCommand, VORN_TR("Import..."), 6, kHidden, kImportItemId},
    {"Monitor Dialog", Key::None, nullptr, nullptr, nullptr, 0, kModal, -1},
    {"Copy", Key::Translated, VORN_TR("Ctrl+C"), &kEditCommand, VORN_TR("&Copy"), 0, kSingle, kCopyItemId},
    {"Paste", Key::Translated, VORN_TR("Ctrl+V"), &kEditCommand, VORN_TR("&Paste"), 1, kSingle, kPasteItemId},
    {"Init Voice",
     Key::Translated,
     VORN_TR("Del"),
     &kEditCommand,
     VORN_TR("&Initialize"),
     2,
     kSingle,
     kInitializeItemId},
    {"Monitor", Key::None, nullptr, &kSetup, VORN_TR("&Monitor"), 3, kHidden, kMonitorItemId},
    {"Edit", Key::Fixed, "Ctrl+E", &kEditCommand, VORN_TR("Edit..."), 4, kSingle, kEditItemId},
    {"Common", Key::Translated, VORN_TR("Ctrl+2"), &kWindows, VORN_TR("Common"), 4, kSingle, kCommonItemId},
    {"Store", Key::Empty, nullptr, &kEditCommand, VORN_TR("Store"), 5, kUnlocked, kStoreItemId},
    {"Compare", Key::Fixed, "Ctrl+Z", &kEditCommand, VORN_TR("Compare"), 7, kSingle, kCompareItemId},
};

#undef VORN_TR

// The monitor dialog has no menu entry; its orders sort it after every item.
constexpr uint16_t kNoMenuOrder = 2100;

// The context must match the one in the QT_TRANSLATE_NOOP marks, otherwise the lookup finds
// nothing and returns the source text.
QString menuText(const char* text)
{
    return QCoreApplication::translate("@MacOSX", text);
}

// None gives a null pointer while Empty gives a real but empty sequence, so a reader of the record
// can tell the two apart. "Ctrl+1" goes through the translator before it is parsed; "Ctrl+E" is
// parsed as written.
QKeySequence* makeAccelerator(const Row& row)
{
    switch (row.keyKind) {
    case Key::Translated:
        return new QKeySequence(menuText(row.key));
    case Key::Fixed:
        return new QKeySequence(QString::fromLatin1(row.key));
    case Key::Empty:
        return new QKeySequence;
    case Key::None:
        break;
    }
    return nullptr;
}

} // namespace

// The record, its strings and its accelerator are allocated with new and go out through the
// returned pointer. For example, id 8 reads kRows[7] and yields the title "Edit", the untranslated
// path "&Edit[/]Edit...", menu order 2 and item id 1104.
TGP_Information* makeRecord(const QUuid& module, int editorId)
{
    // Ids start at 1, so 0 and 12 must both be turned away before the index is formed.
    if (editorId < 1 || editorId > kEditorCount)
        return nullptr;
    const Row& row = kRows[editorId - 1];
    auto* info = new TGP_Information;
    info->classId = module;
    info->flags = row.flags;
    // The title stays in English under any language, unlike the menu path below.
    info->title = new QString(QString::fromLatin1(row.title));
    info->accelerator = makeAccelerator(row);
    info->itemOrder = row.itemOrder;
    info->itemId = row.itemId;
    if (row.menu) {
        // Menu title and item are translated separately and joined afterwards, so translators
        // never see the "[/]" separator.
        info->menuPath = new QString(menuText(row.menu->title) + QStringLiteral("[/]") + menuText(row.item));
        info->menuOrder = row.menu->order;
        info->menuId = row.menu->id;
    } else {
        info->menuOrder = kNoMenuOrder;
    }
    return info;
}

} // namespace VoiceLibraryEditorTable
