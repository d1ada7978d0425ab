#pragma once

#include <QUuid>

struct TGP_Information;

// The records of the fifty editors the dialogs add-on offers: the "&File",
// "&Setup" and "&Help" menus and the window kind of every id.
namespace DialogsEditorTable {

inline constexpr int kEditorCount = 50;

// A menu of the main window; its title is translated in "@MacOSX".
struct Menu {
    const char* title;
    int order;
    int id;
};

// One item of a menu; the name is the record's title and stays untranslated,
// the text and the accelerator are translated in "@MacOSX".
struct MenuEntry {
    const Menu* menu;
    int order;
    int itemId;
    const char* name;
    const char* text;
    const char* accelerator;
};

// Fills the record's menu fields from the menu and its entry.
void InitMenuInfo(TGP_Information* info, const Menu& menu, const MenuEntry& entry);

// A new record for any id; ids without a row of their own get the default.
TGP_Information* makeRecord(const QUuid& module, int editorId);

} // namespace DialogsEditorTable
