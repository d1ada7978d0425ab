#pragma once

#include <QUuid>

struct TGP_Information;

// The records of the add-on's eleven editors: the library, import and
// monitor windows and the eight commands in the host's Edit, Setup and
// Windows menus, with the ids the add-on finds its menus and items by.
namespace VoiceLibraryEditorTable {

inline constexpr int kEditorCount = 11;

enum Editor {
    kLibraryWindow = 1,
    kImportWindow = 2,
    kMonitorDialog = 3,
    kCopyCommand = 4,
    kPasteCommand = 5,
    kInitializeCommand = 6,
    kMonitorCommand = 7,
    kEditCommand = 8,
    kCommonCommand = 9,
    kStoreCommand = 10,
    kCompareCommand = 11,
};

inline constexpr int kWindowsMenuId = 80;
inline constexpr int kEditMenuId = 1010;
inline constexpr int kSetupMenuId = 1020;

inline constexpr int kCopyItemId = 1101;
inline constexpr int kPasteItemId = 1102;
inline constexpr int kInitializeItemId = 1103;
inline constexpr int kEditItemId = 1104;
inline constexpr int kStoreItemId = 1105;
inline constexpr int kImportItemId = 1106;
inline constexpr int kCompareItemId = 1107;
inline constexpr int kMonitorItemId = 1110;
inline constexpr int kLibraryItemId = 1111;
inline constexpr int kCommonItemId = 1112;

// Editors of other add-ons the commands open.
inline constexpr int kVoiceEditWindow = 1;
inline constexpr int kStoreDialogEditor = 37;

// A new record for editors 1 to kEditorCount; null for any other id.
TGP_Information* makeRecord(const QUuid& module, int editorId);

} // namespace VoiceLibraryEditorTable
