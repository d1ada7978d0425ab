#pragma once

#include "memapi/TObserverProxy.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <functional>

// An observer that tells how many proxies hear it, entered for a key before
// any proxy registers there; the registry owns it.
class ProbeObserver : public TObserverProxy {
public:
    static ProbeObserver* enter(IMemAPI* memApi, unsigned int key)
    {
        auto* probe = new ProbeObserver;
        memApi->MAPI_registerObserver(nullptr, key, probe);
        return probe;
    }
    int proxies() const { return receivers(SIGNAL(trigger(const quint8*, int, quint32))); }
};

// A fake memory interface and the GUI-thread dispatcher for one test.
class MemApiTest : public testing::Test {
protected:
    void SetUp() override { m_server = CAppServer::Instance(); }

    void TearDown() override
    {
        if (api)
            api->Release();
        QCoreApplication::sendPostedEvents();
        m_server->release();
    }

    // Runs the GUI thread's posted events until done() or the time-out.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    FakeMemAPI* api = new FakeMemAPI;

private:
    CAppServer* m_server = nullptr;
};
