#pragma once

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/TMemProxy.h"
#include "memapi/TMemProxyBasic.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ShippedSet.h"

#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

// A bound widget that counts its refreshes.
class Probe : public QWidget, public TMemProxy {
    Q_OBJECT
public:
    explicit Probe(QWidget* parent = nullptr, const QString& address = QString()) : QWidget(parent)
    {
        setNamedAddress(address);
    }
    ~Probe() override { disconnectBeforeDestruction(); }
    void connectMemAPI() override { m_memApi->MAPI_registerObserver(this, observerKey()); }

public slots:
    void process(const quint8*, int operation, quint32) override { refreshes += operation == kRefresh ? 1 : 0; }

public:
    int refreshes = 0;
};

// One memory interface, released at the end of its scope; the shipped set
// unless a folder is given.
class MemApi {
public:
    explicit MemApi(const QString& folder = kShippedFolder) : m_api(TalvoIMemAPITestAccess::Create(folder)) {}
    ~MemApi()
    {
        if (m_api)
            m_api->Release();
    }
    MemApi(const MemApi&) = delete;
    MemApi& operator=(const MemApi&) = delete;
    TalvoIMemAPI* operator->() const { return m_api; }
    TalvoIMemAPI* get() const { return m_api; }

private:
    RecordingDialogs m_dialogs;
    TalvoIMemAPI* m_api;
};

// The preset store writes under the test-mode data folders.
struct MemApiTest : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
};
