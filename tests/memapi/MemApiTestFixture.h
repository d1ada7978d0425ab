#pragma once

#include "memapi/TObserverProxy.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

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

    FakeMemAPI* api = new FakeMemAPI;

private:
    CAppServer* m_server = nullptr;
};
