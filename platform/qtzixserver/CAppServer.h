#pragma once

#include "platform/qtzixserver/qtzixserver_global.h"

#include <atomic>
#include <cstdint>

class QObject;

// The framework instance inside the host: the host's Qt application provides
// the GUI thread; the instance adds the dispatcher that runs posted
// TMarshallEvents there. Counted: every Instance() is matched by a release().
class QTZIXSERVER_EXPORT CAppServer {
public:
    static CAppServer* Instance();
    void release();

    // Shows the busy cursor until the GUI thread's event loop runs again.
    static void PrepareForBusyAction();

    // Written in the GUI thread, read from any thread: inside the libraries
    // only through TMarshallEvent::dispatcherRunning() and post().
    static std::atomic<QObject*> s_marshallDispatcher;

private:
    CAppServer();
    ~CAppServer();
    CAppServer(const CAppServer&) = delete;
    CAppServer& operator=(const CAppServer&) = delete;

    int32_t m_users = 0;
};
