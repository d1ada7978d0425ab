#pragma once

#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <functional>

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
