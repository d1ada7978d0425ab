// The menus built from the add-ons' records, and the server's own items in
// the Windows menu.
#include "component/CUserInterfaceServer.h"

#include "component/TMenuEntry.h"
#include "component/TSlotRouter.h"
#include "memapi/IMemAPI.h"
#include "memapi/TGP_Information.h"
#include "utilities/SystemUtilities.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QStringList>

#include <memory>

namespace {

// Between the levels of a record's menu path: "File[/]Open" is the popup File with the item Open.
const QString kPathSeparator = QStringLiteral("[/]");

// The Windows menu's text, as the add-ons that place items there translate it.
QString windowsMenuText()
{
    // The result is also the key into m_menus, so a different context or source text would put the
    // server's items in a second popup.
    return QCoreApplication::translate("@MacOSX", "&Windows");
}

QAction* actionWithId(const QMenu* menu, int id)
{
    // Separators are passed over because their empty data would read as id 0.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
    return nullptr;
}

} // namespace

HRESULT CUserInterfaceServer::UI_assignContext(QMenuBar* menuBar, QMdiArea* workspace)
{
    m_workspace = workspace;
    m_menuBar = menuBar;
    // Entry pointers handed out earlier die here. The popups are tracked in m_menuObjects, and
    // stay there if the return below is taken.
    m_menus.clear();
    if (!NS_Utilities::mainThreadRunning())
        return S_OK;
    // The popups live under the workspace, which survives the page: each
    // binding builds them anew, so the old ones go now.
    deleteMenus();
    if (IMemAPI* api = memapi()) {
        const HRESULT closing = api->MAPI_closingDown(false);
        if (closing == E_FAIL)
            return closing;
    }
    destroyHiddenWindows();
    return S_OK;
}

void CUserInterfaceServer::deleteMenus()
{
    // The list is emptied before anything is deleted. An object that already went with its parent
    // has left a null pointer, which deletes nothing.
    const QList<QPointer<QObject>> objects = std::exchange(m_menuObjects, {});
    for (const QPointer<QObject>& object : objects)
        std::unique_ptr<QObject> doomed(object.data());
}

TMenuEntry* CUserInterfaceServer::UI_menuObjectFromID(const QString& text, int id)
{
    // One entry per text: the same text at two levels of a path, or in two records, shares one
    // popup. The id is stored on every call, so the last caller's id is the one
    // CS_menuObjectFromID finds.
    std::unique_ptr<TMenuEntry>& entry = m_menus[text];
    if (!entry) {
        entry = std::make_unique<TMenuEntry>();
        auto* menu = new QMenu(text, m_workspace.data());
        m_menuObjects.append(menu);
        entry->menu = menu;
    }
    entry->id = id;
    return entry.get();
}

TMenuEntry* CUserInterfaceServer::UI_menuObject(const QString& text)
{
    return UI_menuObjectFromID(text, -1);
}

HRESULT CUserInterfaceServer::CS_menuObject(const QString& menuText, QMenu** out)
{
    // Asking creates the menu if the text is new, even when a null out makes the call fail.
    TMenuEntry* entry = UI_menuObject(menuText);
    if (!out)
        return E_FAIL;
    *out = entry->menu.data();
    return *out ? S_OK : E_FAIL;
}

HRESULT CUserInterfaceServer::CS_menuObjectFromID(int menuId, QMenu** out)
{
    if (out)
        *out = nullptr;
    // Looks up without creating. Several popups can carry one id, since insertMenuItem gives a
    // record's menu id to each popup on its path; the first in the map's order wins.
    for (const auto& [text, entry] : m_menus) {
        if (entry->id == menuId) {
            if (out)
                *out = entry->menu.data();
            break;
        }
    }
    return out && *out ? S_OK : E_FAIL;
}

bool CUserInterfaceServer::insertMenuItem(const TGP_Information& record, TAddOnDescriptor* descriptor, int index)
{
    const QStringList parts =
        (record.menuPath ? *record.menuPath : QString()).split(kPathSeparator, Qt::SkipEmptyParts);
    // A path needs at least one popup and an item; a shorter one is refused before any menu is
    // created.
    if (parts.size() < 2)
        return false;
    QWidget* parent = m_menuBar.data();
    QMenu* popup = nullptr;
    // Walks every part but the last: "File[/]Export[/]Text" finds or makes File, then Export, and
    // Text becomes an item of Export below.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        TMenuEntry* entry = UI_menuObjectFromID(parts.at(i), record.menuId);
        popup = entry->menu.data();
        if (!popup)
            return false;
        // Attached once, by the first record that names the popup. Without a menu bar the top
        // popup stays unmarked, so a later record can still attach it.
        if (parent && !entry->inserted) {
            entry->inserted = true;
            QAction* action = popup->menuAction();
            action->setText(parts.at(i));
            action->setData(record.menuId);
            parent->addAction(action);
        }
        parent = popup;
    }
    if ((record.flags & TGP_Information::kSeparator) && !popup->actions().isEmpty())
        popup->addSeparator();
    // The router carries this item's descriptor and index to editor_helper, where index 0 opens
    // the add-on's default editors. It is listed with the popups so that deleteMenus drops it with
    // them rather than leaving it to live as long as the server.
    auto* router = new TSlotRouter(descriptor, index, this);
    m_menuObjects.append(router);
    connect(router, &TSlotRouter::trigger_editor_helper, this,
            qOverload<quint32, TAddOnDescriptor*, quint32>(&CUserInterfaceServer::editor_helper));
    QAction* item = popup->addAction(parts.last());
    connect(item, &QAction::triggered, router, &TSlotRouter::menuActionRouter);
    item->setShortcut(record.accelerator ? *record.accelerator : QKeySequence());
    item->setData(record.itemId);
    return true;
}

void CUserInterfaceServer::UI_setupDefaultMenus()
{
    const TMenuEntry* entry = UI_menuObjectFromID(windowsMenuText(), kWindowsMenuId);
    QMenu* menu = entry->menu.data();
    if (!menu)
        return;
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    // The items are built upwards from here: Close All goes before the separator and Close before
    // Close All, which leaves Close, Close All, separator, then what add-ons placed. In an empty
    // menu value(0) is null, and the separator is appended.
    menu->insertAction(menu->actions().value(0), separator);
    auto addItem = [&](const QString& text, const QKeySequence& key, int id, void (CUserInterfaceServer::*slot)(),
                       QAction* before) {
        auto* action = new QAction(text, menu);
        action->setShortcut(key);
        action->setData(id);
        connect(action, &QAction::triggered, this, slot);
        menu->insertAction(before, action);
        return action;
    };
    QAction* closeAll = addItem(tr("Close All"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W), kCloseAllItemId,
                                &CUserInterfaceServer::doCloseAllWindows, separator);
    addItem(tr("Close"), QKeySequence(Qt::CTRL | Qt::Key_W), kCloseItemId,
            qOverload<>(&CUserInterfaceServer::doCloseWindow), closeAll);
    connect(menu, &QMenu::aboutToShow, this, &CUserInterfaceServer::windowsMenuAboutToShow, Qt::UniqueConnection);
}

void CUserInterfaceServer::windowsMenuAboutToShow()
{
    const TMenuEntry* entry = UI_menuObjectFromID(windowsMenuText(), kWindowsMenuId);
    QMenu* menu = entry->menu.data();
    if (!m_workspace || !menu)
        return;
    // A window that hides on close keeps its frame in the list, so the frames are tested one by
    // one; a minimized frame still counts as shown.
    bool anyShown = false;
    for (const QMdiSubWindow* frame : m_workspace->subWindowList())
        anyShown = anyShown || !frame->isHidden();
    for (const int id : {kCloseItemId, kCloseAllItemId})
        if (QAction* action = actionWithId(menu, id))
            action->setEnabled(anyShown);
}
