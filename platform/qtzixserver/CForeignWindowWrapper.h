#pragma once

#include "platform/qtzixserver/qtzixserver_global.h"

#include <QMainWindow>

class QPoint;
class QSize;

// A main window shown inside a window of the host. A native handle is either
// a handle the host registered for one of its own widgets, or a window id.
class QTZIXSERVER_EXPORT CForeignWindowWrapper : public QMainWindow {
    Q_OBJECT
public:
    CForeignWindowWrapper(int nativeParent, const QPoint* position, const QSize* size);
    ~CForeignWindowWrapper() override;

    // Moves the window into another host window; handle 0 detaches it.
    void mySetParent(int nativeParent, const QPoint* position, const QSize* size, bool show);
    int nativeParent() const;

    static void registerHostWindow(int handle, QWidget* window);
    static void unregisterHostWindow(int handle);

private:
    void releaseFocus();
    bool attachToWindowId(int handle);

    int m_nativeParent = 0;
};
