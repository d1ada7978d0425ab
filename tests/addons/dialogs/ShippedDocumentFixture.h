#pragma once

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The memory interface built on the shipped set, associated with a recording
// proxy of the given kind, preferences and window services, for the dialogs'
// tests where texts and bytes matter.
template <class Proxy = RecordingProxy>
struct ShippedDocumentFixture : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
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

    CAppServer* server = nullptr;
    TalvoIMemAPI* api = nullptr;
    TalvoIMemAPIQObject* doc = nullptr;
    Proxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
};
