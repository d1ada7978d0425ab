#pragma once

#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

// A fake memory interface that also keeps the post action of every write.
class ActionLogMemAPI : public FakeMemAPI {
public:
    HRESULT MAPI_setIndParam(short element, short param, short channel, int value, unsigned int flags,
                             EPostAction action) override
    {
        actions.append(action);
        return FakeMemAPI::MAPI_setIndParam(element, param, channel, value, flags, action);
    }
    QList<EPostAction> actions;
};

// A window of controls bound to a fake memory interface with the GUI-thread
// dispatcher running, so changes from outside reach the controls as in the
// editor. Parameters live on channel 0; their named addresses are "00" + name.
class BoundControlTest : public testing::Test {
protected:
    void SetUp() override { m_server = CAppServer::Instance(); }

    void TearDown() override
    {
        delete window;
        window = nullptr;
        api->Release();
        QCoreApplication::sendPostedEvents();
        m_server->release();
    }

    void addParam(const QString& name, short element, short param, int min, int max, int value,
                  const QStringList& texts = {})
    {
        api->addName(name, element, param);
        api->addParam(element, param, 0, min, max, value, texts);
    }

    void bind() { api->MAPI_assignServer(window, 0); }

    // A write from elsewhere (another window, the device); the fake's task tells the observers.
    void changeFromOutside(short element, short param, int value)
    {
        api->MAPI_setIndParam(element, param, 0, value, 0, IMemAPI::kUserEdit);
    }

    ActionLogMemAPI* api = new ActionLogMemAPI;
    QWidget* window = new QWidget;

private:
    CAppServer* m_server = nullptr;
};
