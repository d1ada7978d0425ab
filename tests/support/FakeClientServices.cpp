/*
 * Plays the window server from two tables: m_installed maps an editor key to its window, and
 * m_open lists the keys that count as open. Opening adds a key to m_open, closing removes it, and
 * the look-up reads both tables. The windows themselves are never shown or destroyed by these
 * calls, so an editor that is closed and opened again gives the same window. Requests outside
 * editors, menus and counters get fixed answers.
 */
#include "tests/support/FakeClientServices.h"

QWidget* FakeClientServices::installEditor(const QUuid& module, int editorId)
{
    return installEditor(module, editorId, std::make_unique<QWidget>());
}

QWidget* FakeClientServices::installEditor(const QUuid& module, int editorId, std::unique_ptr<QWidget> made)
{
    // m_windows owns the window until the fake is destroyed; m_installed holds only a plain
    // pointer. Installing the same key twice makes the newer window the answer, while the older
    // one stays alive.
    m_windows.push_back(std::move(made));
    QWidget* window = m_windows.back().get();
    m_installed.insert({module, editorId}, window);
    return window;
}

void FakeClientServices::markOpen(const QUuid& module, int editorId)
{
    // An editor that was not installed is ignored, and a key is listed at most once.
    if (m_installed.contains({module, editorId}) && !m_open.contains({module, editorId}))
        m_open.append({module, editorId});
}

HRESULT FakeClientServices::CS_mainWidget(QWidget** out)
{
    if (!out)
        return E_FAIL;
    *out = nullptr;
    return S_OK;
}

HRESULT FakeClientServices::CS_modulePath(IUnknown*, QString&)
{
    return E_FAIL;
}

HRESULT FakeClientServices::CS_iUnk(const QUuid&, IUnknown** out)
{
    if (out)
        *out = nullptr;
    return E_FAIL;
}

HRESULT FakeClientServices::CS_isEditorOpened(const QUuid& module, int editorId, QWidget** out)
{
    // Logged before the arguments are checked, so a look-up that fails is recorded too.
    lookups.append({module, editorId});
    if (!out || editorId <= 0)
        return E_FAIL;
    *out = m_open.contains({module, editorId}) ? m_installed.value({module, editorId}) : nullptr;
    // A closed or unknown editor is still a success; only the null window tells it from an open
    // one.
    return S_OK;
}

HRESULT FakeClientServices::CS_reparent(QWidget*, QWidget*, const QPoint&, bool)
{
    return S_OK;
}

HRESULT FakeClientServices::CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect*, bool)
{
    if (!out)
        return E_FAIL;
    // Logged after the check for an out pointer but before the editor is known to exist. Opening
    // an editor that was not installed is therefore recorded, yet gives a null window and E_FAIL.
    opens.append({module, editorId});
    markOpen(module, editorId);
    *out = m_installed.value({module, editorId});
    return *out ? S_OK : E_FAIL;
}

HRESULT FakeClientServices::CS_closeEditor(QWidget* editor)
{
    closes.append(editor);
    // Null closes every editor. Otherwise each open key whose installed window is this one is
    // dropped, and an unknown window changes nothing.
    if (!editor)
        m_open.clear();
    else
        m_open.removeIf([&](const EditorKey& key) { return m_installed.value(key) == editor; });
    return S_OK;
}

HRESULT FakeClientServices::CS_reopenDefaultEditors(bool)
{
    return S_OK;
}

HRESULT FakeClientServices::CS_menuObject(const QString&, QMenu** out)
{
    if (out)
        *out = nullptr;
    return E_FAIL;
}

void FakeClientServices::installMenu(int menuId, QMenu* menu)
{
    m_menus.insert(menuId, menu);
}

HRESULT FakeClientServices::CS_menuObjectFromID(int menuId, QMenu** out)
{
    // Like the server: an unknown id leaves the out pointer untouched.
    QMenu* menu = m_menus.value(menuId);
    // The menus are held by QPointer, so one the test has deleted reads as null and is answered
    // like an unknown id.
    if (!menu)
        return E_FAIL;
    if (out)
        *out = menu;
    return S_OK;
}

HRESULT FakeClientServices::CS_activeWindow(QWidget** out)
{
    if (!out)
        return E_FAIL;
    *out = nullptr;
    return S_OK;
}

HRESULT FakeClientServices::CS_updatePortInformation()
{
    ++portUpdates;
    return S_OK;
}

HRESULT FakeClientServices::CS_closeParent()
{
    ++closeParentCalls;
    return S_OK;
}

HRESULT FakeClientServices::CS_showHelp(const QString&)
{
    return S_OK;
}

HRESULT FakeClientServices::CS_saveViaStream(QDataStream&)
{
    return S_OK;
}

HRESULT FakeClientServices::CS_loadViaStream(QDataStream&)
{
    return S_OK;
}

CompIMPInitialise* FakeClientServices::CS_compInitialize()
{
    return nullptr;
}
