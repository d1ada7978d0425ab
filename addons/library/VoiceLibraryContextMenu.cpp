// The library window's context menu: view mode and the voice commands.
#include "addons/library/VVoiceItem.h"
#include "addons/library/VoiceLibrary.h"
#include "memapi/ITalvoVoiceData.h"

#include <QCoreApplication>
#include <QCursor>
#include <QListWidgetItem>
#include <QMenu>
#include <QPointer>
#include <QTreeWidgetItem>

namespace {

QString defaultText(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

// The Edit entries are looked up in a different translation context from the view modes. A text
// moved between the two helpers would miss its translation and show the source string.
QString editText(const char* text)
{
    return QCoreApplication::translate("@MacOSX", text);
}

} // namespace

void VoiceLibrary::launchContextMenu(QListWidgetItem* item, const QPoint& pos)
{
    // The cast gives null for a click on no item, which leaves just the two view modes enabled.
    launchContextMenuImpl(dynamic_cast<VVoiceItem*>(item), pos);
}

void VoiceLibrary::launchContextMenu(QTreeWidgetItem* item, const QPoint& pos, int /*column*/)
{
    launchContextMenuImpl(dynamic_cast<VVoiceItem*>(item), pos);
}

QAction* VoiceLibrary::runContextMenu(QMenu* menu)
{
    return menu->exec(QCursor::pos());
}

void VoiceLibrary::launchContextMenuImpl(VVoiceItem* item, const QPoint& /*pos*/)
{
    ITalvoVoiceData* data = voiceData();
    // The chosen command may destroy this window, so the guard is taken before the menu runs.
    QPointer<VoiceLibrary> guard(this);
    auto* menu = new QMenu(this);
    QAction* details = menu->addAction(defaultText("Details"));
    details->setCheckable(true);
    details->setChecked(detailsMode);
    QAction* list = menu->addAction(defaultText("List"));
    list->setCheckable(true);
    list->setChecked(!detailsMode);
    menu->addSeparator();
    QAction* copy = menu->addAction(editText("&Copy"));
    copy->setEnabled(item);
    QAction* paste = menu->addAction(editText("&Paste"));
    paste->setEnabled(CanPasteOn(item));
    QAction* initialize = menu->addAction(editText("&Initialize"));
    initialize->setEnabled(item && data && data->isBankEditable(item->bank));
    menu->addSeparator();
    QAction* edit = menu->addAction(editText("Edit..."));
    edit->setEnabled(item);

    // Set before the menu runs, so that the command slots act on the clicked item.
    contextItem = item;
    QAction* chosen = runContextMenu(menu);
    // A disabled entry counts as a dismissal, which matters when an override of runContextMenu
    // makes the choice.
    if (chosen && !chosen->isEnabled())
        chosen = nullptr;
    // The chosen command still sees the context item, as while the menu runs.
    if (chosen == details)
        OnViewModeDetails();
    else if (chosen == list)
        OnViewModeList();
    else if (chosen == copy)
        OnCopy();
    else if (chosen == paste)
        OnPaste();
    else if (chosen == initialize)
        OnInitVoice();
    else if (chosen == edit)
        OnEdit();
    // The menu is a child of this window and went with it, so neither may be touched here.
    if (!guard)
        return;
    contextItem = nullptr;
    delete menu;
    // After Edit the focus stays where the command left it; any other choice, or none, brings it
    // back here. The entries died with the menu, so their addresses are compared but must not be
    // dereferenced.
    if (chosen != edit)
        setFocus();
}

void VoiceLibrary::OnViewModeDetails()
{
    if (detailsMode)
        return;
    // The item belongs to a page about to be rebuilt, so it is dropped first. The mode is also set
    // before the call, so that the rebuild sees the new one.
    contextItem = nullptr;
    detailsMode = true;
    CreateVoiceLists();
}

void VoiceLibrary::OnViewModeList()
{
    if (!detailsMode)
        return;
    detailsMode = false;
    contextItem = nullptr;
    CreateVoiceLists();
}
