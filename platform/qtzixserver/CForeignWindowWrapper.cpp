/*
 * Places a main window inside another window named by an integer handle. mySetParent(), which the
 * constructor also uses, looks the handle up in the table filled by registerHostWindow(), then
 * tries it as a window id, and otherwise leaves a top-level window. m_nativeParent keeps the
 * handle only when one of the two attachments worked.
 */
#include "platform/qtzixserver/CForeignWindowWrapper.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QWindow>

namespace {

QMutex s_hostWindowsMutex;

QHash<int, QPointer<QWidget>>& hostWindows()
{
    static QHash<int, QPointer<QWidget>> windows;
    return windows;
}

QWidget* registeredHostWindow(int handle)
{
    QMutexLocker locker(&s_hostWindowsMutex);
    // An unknown handle and a widget already destroyed both give null, since QPointer clears
    // itself.
    return hostWindows().value(handle);
}

} // namespace

CForeignWindowWrapper::CForeignWindowWrapper(int nativeParent, const QPoint* position, const QSize* size)
{
    mySetParent(nativeParent, position, size, false);
}

CForeignWindowWrapper::~CForeignWindowWrapper() = default;

void CForeignWindowWrapper::mySetParent(int nativeParent, const QPoint* position, const QSize* size, bool show)
{
    releaseFocus();
    m_nativeParent = 0;
    if (QWidget* host = nativeParent ? registeredHostWindow(nativeParent) : nullptr) {
        setParent(host, Qt::Widget);
        m_nativeParent = nativeParent;
    } else {
        setParent(nullptr, Qt::Window);
        if (nativeParent && attachToWindowId(nativeParent))
            m_nativeParent = nativeParent;
    }
    // Set after reparenting, because the position is relative to the new parent.
    if (position)
        move(*position);
    if (size)
        resize(*size);
    // Changing the parent hides a widget, so without show it stays hidden.
    if (show)
        this->show();
}

// Qt leaves the old window's focus on a widget taken out of it, and that
// window reads it again after the widget is gone: the focus goes first.
void CForeignWindowWrapper::releaseFocus()
{
    if (isWindow())
        return;
    QWidget* focus = window()->focusWidget();
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
}

bool CForeignWindowWrapper::attachToWindowId(int handle)
{
    // Going through unsigned avoids sign extension: -1 becomes 0xFFFFFFFF, not a 64-bit value of
    // all ones.
    QWindow* foreign = QWindow::fromWinId(static_cast<WId>(static_cast<unsigned int>(handle)));
    if (!foreign)
        return false;
    // Forces the native window into existence; before that windowHandle() may be null.
    winId();
    windowHandle()->setParent(foreign);
    return true;
}

int CForeignWindowWrapper::nativeParent() const
{
    return m_nativeParent;
}

void CForeignWindowWrapper::registerHostWindow(int handle, QWidget* window)
{
    QMutexLocker locker(&s_hostWindowsMutex);
    hostWindows().insert(handle, window);
}

void CForeignWindowWrapper::unregisterHostWindow(int handle)
{
    QMutexLocker locker(&s_hostWindowsMutex);
    hostWindows().remove(handle);
}
