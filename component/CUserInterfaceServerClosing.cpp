// Closing editor windows, watching them close by themselves, and destroying
// the hidden ones.
#include "component/CUserInterfaceServer.h"

#include "memapi/IMemAPI.h"
#include "memapi/TMemApiLocker.h"
#include "platform/qtzixserver/CAppServer.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <memory>

namespace {

// Deletes a window now: its frame with it, so no empty frame stays behind.
void destroyWindow(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // The owner's scope ends here, so the deletion is immediate. It sends no DeferredDelete event,
    // so eventFilter takes no lock for it and the caller must already hold the memory lock.
    std::unique_ptr<QWidget> doomed(frame ? frame : window);
}

} // namespace

// A null editor means all windows: they are asked to close, pending events run, and those left
// hidden are destroyed. S_OK does not prove that a window closed, since it may refuse.
HRESULT CUserInterfaceServer::CS_closeEditor(QWidget* editor)
{
    if (!NS_Utilities::mainThreadRunning())
        return E_FAIL;
    if (editor) {
        doCloseWindow(editor);
        return S_OK;
    }
    // Event processing can run code that destroys the server, so members may be used afterwards
    // only if this pointer is still set.
    const QPointer<CUserInterfaceServer> self(this);
    doCloseAllWindows();
    processPendingEvents();
    if (self)
        destroyHiddenWindows();
    return S_OK;
}

void CUserInterfaceServer::doCloseWindow(QWidget* window)
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    {
        // The inner block ends this lock before pending events are processed, so their handlers do
        // not run under it.
        const TMemApiLocker locker(memapi());
        // If the popups cannot be cancelled, the window stays open.
        if (window && NS_Utilities::cancelPopupWidgets()) {
            CAppServer::PrepareForBusyAction();
            // The frame closes its widget first, then itself.
            QMdiSubWindow* frame = frameOf(window);
            if (frame)
                frame->close();
            else
                window->close();
        }
    }
    processPendingEvents();
}

void CUserInterfaceServer::doCloseWindow()
{
    // Stays null when there is no active window; the overload then closes nothing but still
    // processes pending events.
    QWidget* active = nullptr;
    CS_activeWindow(&active);
    doCloseWindow(active);
}

void CUserInterfaceServer::window_close(int)
{
    doCloseWindow();
}

void CUserInterfaceServer::doCloseAllWindows()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    // Held until the method returns. Unlike doCloseWindow, no events are processed here;
    // CS_closeEditor does that once the lock is gone.
    const TMemApiLocker locker(memapi());
    if (m_workspace && NS_Utilities::cancelPopupWidgets()) {
        CAppServer::PrepareForBusyAction();
        m_workspace->closeAllSubWindows();
    }
}

void CUserInterfaceServer::window_closeAll(int)
{
    doCloseAllWindows();
}

void CUserInterfaceServer::layerMenuAboutToShow()
{
}

// Only observes: the result is always false, so the watched object still handles the event itself.
bool CUserInterfaceServer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        auto* window = qobject_cast<QWidget*>(watched);
        const QString key = window ? registeredKey(window) : QString();
        if (!key.isEmpty()) {
            const QPoint at = window->parentWidget() ? placeOf(window) : QPoint(0, 0);
            // Recorded when the close is requested, while the window still has its place and size;
            // a window that then refuses to close has its entry updated all the same.
            m_closedGeometry.insert(key, QRect(at, areaOf(window)));
        }
    } else if (event->type() == QEvent::WindowStateChange) {
        // Seen before the frame and the workspace act on it: the frame still
        // stands where it stood.
        auto* frame = qobject_cast<QMdiSubWindow*>(watched);
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Only the change into the minimised state counts. A frame minimised at (40, 30) stores
        // that point; a later state change while it stays minimised must not replace it with its
        // place in the minimised row.
        if (frame && frame->isMinimized() && !(change->oldState() & Qt::WindowMinimized))
            if (const QString key = registeredKey(frame->widget()); !key.isEmpty())
                m_minimizedFrom.insert(key, frame->pos());
    } else if (event->type() == QEvent::DeferredDelete && memapi() && m_editorIds.contains(watched)
               && !m_lockedDeletions.contains(watched)) {
        // The window is destroyed under the lock; the destroyed handler
        // releases it.
        memapi()->MAPI_lock(true);
        // Remembering the window keeps a repeated event from locking twice, and tells
        // createdEditorsDestroyedHandler that it has one lock to release. The lock deliberately
        // outlives this call.
        m_lockedDeletions.insert(watched);
    }
    return false;
}

// Forgets a destroyed editor window and finishes its teardown. The object is already being
// destroyed, so it serves only as a lookup key and as the owner of its remaining children.
void CUserInterfaceServer::createdEditorsDestroyedHandler(QObject* object)
{
    // Read once, so that suspending and resuming notifications go to the same interface.
    IMemAPI* const api = memapi();
    if (api)
        api->MAPI_suspendNotifications(true);
    for (auto it = m_editors.begin(); it != m_editors.end(); ++it) {
        if (it.value() == object) {
            m_editors.erase(it);
            break;
        }
    }
    m_editorIds.remove(object);
    // Deleting a child changes the object's child list and may take other children along, so the
    // loop works on a copy whose pointers turn null. Doing it here keeps the children's
    // destruction inside the suspended notifications and, for a deferred deletion, under the lock.
    QList<QPointer<QObject>> children;
    for (QObject* child : object->children())
        children.append(child);
    for (const QPointer<QObject>& child : children)
        std::unique_ptr<QObject> doomed(child.data());
    // False for a window deleted directly, as by destroyHiddenWindows; that lock belongs to the
    // caller and must not be released here.
    const bool locked = m_lockedDeletions.remove(object);
    if (api) {
        if (locked)
            api->MAPI_lock(false);
        api->MAPI_suspendNotifications(false);
    }
    if (m_workspace && !m_workspace->activeSubWindow())
        m_workspace->setFocus();
}

void CUserInterfaceServer::destroyHiddenWindows()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    const QPointer<CUserInterfaceServer> self(this);
    // Lets closes already under way finish before the hidden windows are collected; the handlers
    // may destroy the server, hence the check that follows.
    processPendingEvents();
    if (!self)
        return;
    IMemAPI* const api = memapi();
    const TMemApiLocker locker(api);
    if (!api)
        return;
    // Destroying a window can remove its entry from m_editors and take other windows with it, so
    // the loop walks a copy; a window already gone reads as null and is skipped.
    QList<QPointer<QObject>> windows;
    for (QObject* window : std::as_const(m_editors))
        windows.append(window);
    for (const QPointer<QObject>& window : windows) {
        // Destroying the previous window may have destroyed the server too.
        if (!self)
            return;
        auto* widget = qobject_cast<QWidget*>(window.data());
        if (widget && isHiddenWindow(widget))
            destroyWindow(widget);
    }
}

void CUserInterfaceServer::processPendingEvents()
{
    // User input stays queued, so no click or key starts another action in the middle of this one.
    // Other events do run, so callers must expect windows, or the server itself, to be gone
    // afterwards.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Does nothing without a memory interface. Each call with true needs a matching call with false,
// also on paths that return early.
void CUserInterfaceServer::lockMemory(bool lock) const
{
    if (IMemAPI* api = memapi())
        api->MAPI_lock(lock);
}
