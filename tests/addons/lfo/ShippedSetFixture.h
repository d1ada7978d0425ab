#pragma once

// The memory interface built on the shipped set, its bytes caught by a
// recording proxy, for the tests that bind the add-on's windows and graphs.
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/CSimpleNotifier.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

template <class Base = ::testing::Test>
class ShippedSetFixture : public Base {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        ASSERT_NE(api->memory(), nullptr);
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        doc = api->qself();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    // Lets every change the memory task reports reach its controls.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Writes a parameter as another window bound to it would.
    void write(const QString& address, int value, int channel = 0)
    {
        CSimpleNotifier* writer = CSimpleNotifier::Create(*api, &owner, address, channel, nullptr, nullptr, nullptr);
        writer->setValue(value);
        delete writer;
        settle();
    }
    void write(const char* address, int value, int channel = 0) { write(QLatin1String(address), value, channel); }
    int read(const QString& address, int channel = 0)
    {
        CSimpleNotifier* reader = CSimpleNotifier::Create(*api, &owner, address, channel, nullptr, nullptr, nullptr);
        const int value = reader->getValue();
        delete reader;
        return value;
    }
    int read(const char* address, int channel = 0) { return read(QLatin1String(address), channel); }

    CAppServer* server = nullptr;
    // Keeps the test's own notifiers while they are bound.
    QObject owner;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPI* api = nullptr;
    TalvoIMemAPIQObject* doc = nullptr;
};

// One of the add-on's windows, made as the add-on makes it and given the
// fixture's client services; bind() hands it the interface and clears what
// the binding sent and the window counted.
template <class Window, class Base = ::testing::Test>
class ShippedWindowFixture : public ShippedSetFixture<Base> {
protected:
    void SetUp() override
    {
        ShippedSetFixture<Base>::SetUp();
        window = std::make_unique<Window>(&this->cs);
    }
    void TearDown() override
    {
        window.reset();
        ShippedSetFixture<Base>::TearDown();
    }

    void bind()
    {
        ASSERT_EQ(window->EX_postInitialize(this->api), S_OK);
        this->settle();
        this->proxy.clear();
        window->clearCounts();
    }

    template <class T>
    T* control(const QString& name) const
    {
        T* found = qobject_cast<T*>(window->find(name));
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    template <class T>
    T* control(const char* name) const
    {
        return control<T>(QString(QLatin1String(name)));
    }

    std::unique_ptr<Window> window;
};
