#pragma once

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/TMemProxyBasic.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QByteArray>
#include <QObject>

#include <functional>

#include <gtest/gtest.h>

// An observer of one address that reports every refresh it gets.
class RefreshProbe : public QObject, public TMemProxyBasic {
    Q_OBJECT
public:
    std::function<void()> onRefresh;

public slots:
    void process(const quint8*, int operation, quint32) override
    {
        if (operation == kRefresh && onRefresh)
            onRefresh();
    }
};

// The document object of a memory interface built on the shipped set, with
// the recording port, the preferences and the client services associated.
struct DocumentTest : ::testing::Test {
    // The preset store writes under the test-mode data folders.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        api = TalvoIMemAPITestAccess::Create(descriptionFolder);
        ASSERT_NE(api, nullptr);
        ASSERT_NE(api->memory(), nullptr);
        api->MAPI_associate(&proxy, &prefs, 0, withClientServices ? &cs : nullptr);
        doc = api->qself();
        ASSERT_NE(doc, nullptr);
        hub = api->memory()->GetMainPrmCtrl();
    }
    void TearDown() override
    {
        if (!api)
            return;
        api->MAPI_associate(nullptr, nullptr, 0, nullptr);
        api->Release();
    }

    // The first bank whose name contains the text, -1 when none has it.
    short bankNamed(const char* text) const
    {
        for (short bank = 0; !doc->bankName(bank).isNull(); ++bank) {
            if (doc->bankName(bank).contains(QLatin1String(text)))
                return bank;
        }
        return -1;
    }
    // A voice's image in the hub, and all of a bank's one after another.
    QByteArray image(short bank, short voice) const
    {
        int size = 0;
        const unsigned char* bytes = hub->GetVoiceMem(bank, voice, &size);
        return QByteArray(reinterpret_cast<const char*>(bytes), size);
    }
    QByteArray bankImages(short bank) const
    {
        QByteArray all;
        for (short voice = 0; voice < hub->GetLibCateInfo(bank).voiceNum; ++voice)
            all += image(bank, voice);
        return all;
    }

    bool withClientServices = true;
    QString descriptionFolder = kShippedFolder;
    RecordingDialogs dialogs;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPI* api = nullptr;
    TalvoIMemAPIQObject* doc = nullptr;
    CPrmCtrl* hub = nullptr;
};
