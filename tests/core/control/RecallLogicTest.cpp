// Total recalls against the simulated device: the real facade on the shipped
// set, the device link delivering replies on the transport's thread.
#include "core/control/RecallLogic.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "host/device/CSimulatedDevice.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/DeviceLink.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/FakeRecallHost.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/HubImages.h"
#include "tests/support/ProgressRecorder.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace {

using devicetest::shippedMap;
using Completion = std::tuple<bool, bool, bool>;

constexpr unsigned kCurrent = 1;
constexpr unsigned kNormalUser1 = 2;
constexpr unsigned kNormalUser2 = 4;
constexpr int kInterval = 1;
// The banks a mask of 0x3F moves, with their voice counts.
constexpr struct {
    short category;
    int voices;
} kBanks[] = {{0, 128}, {1, 128}, {2, 32}, {3, 64}, {4, 64}};

// Every port write after refuse() fails, as a port gone away.
class RefusingLink : public DeviceLink {
public:
    using DeviceLink::DeviceLink;
    int write(int length, const void* bytes) override { return refusing ? 0 : DeviceLink::write(length, bytes); }
    std::atomic<bool> refusing{false};
};

// The facade as the memory interface holds it, its port the device link,
// and the recall's view of the memory interface over it.
class Rig {
public:
    explicit Rig(const QString& folder = kShippedFolder)
        : api(new FakeMemAPI),
          memory(std::make_unique<CSynthMemory>(api, folder)),
          link(device, *api, *memory),
          host(memory.get()),
          logic(std::make_unique<RecallLogic>())
    {
        linked = link.open();
        associateFacade(*memory, &link, prefs);
    }
    ~Rig()
    {
        logic.reset();
        link.close();
        memory.reset();
        api->Release();
    }

    CPrmCtrl& hub() { return *memory->GetMainPrmCtrl(); }
    QByteArray voice(short category, short number) { return lockedVoiceImage(api, hub(), category, number); }
    QByteArray editBuffer(short layout) { return lockedEditBuffer(api, hub(), layout); }
    bool bankEqualsDevice(short category, int count)
    {
        return firstVoiceDifferentFromDevice(api, hub(), device, category, count) < 0;
    }
    // Runs a recall from the GUI thread to its end.
    bool run(unsigned mask, bool upload, IMPClientProgressHandler* handler)
    {
        logic->recall(mask, &host, upload, handler, kInterval);
        return host.waitEnded();
    }
    int multipleBulkHeaders() const
    {
        const QList<DeviceLogEntry> log = device.messageLog();
        return int(std::count_if(log.begin(), log.end(), [](const DeviceLogEntry& m) {
            return m.direction == DeviceLogEntry::In && m.bytes.mid(6, 3) == QByteArray("\x0E\x7F\x00", 3);
        }));
    }

    FakeMemAPI* api;
    std::unique_ptr<CSynthMemory> memory;
    CSimulatedDevice device{shippedMap()};
    RefusingLink link;
    FakePrefs prefs;
    FakeRecallHost host;
    ProgressRecorder recorder;
    std::unique_ptr<RecallLogic> logic;
    bool linked = false;
};

class RecallLogicTest : public HubTest {
protected:
    static void SetUpTestSuite()
    {
        HubTest::SetUpTestSuite();
        RecallLogic::setDelayPercent(25);
    }
    static void TearDownTestSuite()
    {
        RecallLogic::setDelayPercent(100);
        HubTest::TearDownTestSuite();
    }
};

bool monotone(const std::vector<int>& values)
{
    return std::is_sorted(values.begin(), values.end());
}

TEST_F(RecallLogicTest, UploadOfCurrentAndTwoBanksSendsTheBanksInOneMultipleBulk)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.memory->InitVoice(0, 5));
    ASSERT_TRUE(r.memory->InitVoice(1, 7));
    ASSERT_FALSE(r.bankEqualsDevice(0, 128));

    ASSERT_TRUE(r.run(kCurrent | kNormalUser1 | kNormalUser2, true, &r.recorder));
    ASSERT_TRUE(r.link.settle());
    EXPECT_TRUE(r.recorder.errors().empty());

    const std::vector<ProgressRecorder::Progress> calls = r.recorder.progress();
    ASSERT_GE(calls.size(), 3u);
    for (size_t i = 0; i + 2 < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].text.toStdString());
        if (calls[i].text == "Uploading Current")
            EXPECT_LE(calls[i].value, 33);
        else
            EXPECT_TRUE(calls[i].value >= 33 && calls[i].value <= 66);
    }
    EXPECT_EQ(calls[calls.size() - 2].value, 100);
    EXPECT_EQ(calls.back().value, 100);
    EXPECT_EQ(calls.back().maximum, 100);
    EXPECT_EQ(calls.back().text, "Completed upload of Current, Normal User 1, Normal User 2");
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.text == "Uploading Current"; }));
    EXPECT_TRUE(
        std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.text == "Uploading Normal User 1"; }));

    EXPECT_TRUE(r.bankEqualsDevice(0, 128));
    EXPECT_TRUE(r.bankEqualsDevice(1, 128));
    EXPECT_EQ(r.editBuffer(0), r.device.editBuffer(devicetest::kNormal));
    EXPECT_EQ(r.multipleBulkHeaders(), 1);
    EXPECT_TRUE(r.device.rejectLog().isEmpty());
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(true, false, false)});
    // The completion text reaches the host with its terminating 0.
    const std::vector<unsigned short> raw = r.recorder.lastRawText();
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.back(), 0);
    EXPECT_EQ(raw.size(), size_t(calls.back().text.size()) + 1);
}

TEST_F(RecallLogicTest, ADownloadFromASilentDeviceTimesOut)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    r.device.setSilent(true);
    ASSERT_TRUE(r.run(kNormalUser1, false, &r.recorder));
    const std::vector<ProgressRecorder::Progress> calls = r.recorder.progress();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().value, 0);
    EXPECT_EQ(calls.back().maximum, 100);
    EXPECT_EQ(calls.back().text, "Receiving timed out!");
    ASSERT_EQ(r.recorder.errors().size(), 1u);
    EXPECT_EQ(r.recorder.errors().front().code, RecallLogic::kTimedOut);
    // Nothing came, so nothing counts as replaced.
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(false, false, false)});
}

TEST_F(RecallLogicTest, AChecksumFaultEndsTheDownloadAndRefreshesTheObservers)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    CDeviceFault fault;
    fault.kind = CDeviceFault::WrongChecksum;
    r.device.injectFault(fault);
    ASSERT_TRUE(r.run(kNormalUser1, false, &r.recorder));
    const std::vector<ProgressRecorder::Progress> calls = r.recorder.progress();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().text, "Bulk Data Checksum Error!");
    ASSERT_EQ(r.recorder.errors().size(), 1u);
    EXPECT_EQ(r.recorder.errors().front().code, RecallLogic::kRecallFailed);
    EXPECT_EQ(r.memory->GetLibraryPrmCtrl()->GetBulk().GetState(), CBulk::kIdle);
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(false, false, false)});
    ASSERT_GE(r.host.refreshes(), 1);
    for (QThread* thread : r.host.refreshThreads())
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

// A download cut short by the device or by the host's cancel tells the host
// which voices of which banks it replaced, the bar left where it stopped.
TEST_F(RecallLogicTest, ADownloadCutShortSaysWhatItReplacedWithTheBarWhereItStopped)
{
    const struct {
        const char* name;
        unsigned mask;
        const char* fault;
        bool cancel;
        const char* text;
        size_t errors;
    } cases[] = {
        {"checksum in the second bank",
         kNormalUser1 | kNormalUser2,
         "checksum:set=bank 1 voice 5",
         false,
         "Bulk Data Checksum Error!\nNormal User 1: 128 of 128 voices received;\nNormal User 2: 5 of 128 voices "
         "received; the rest unchanged",
         1},
        {"cancel",
         kNormalUser1,
         "silence:set=bank 0 voice 58",
         true,
         "Normal User 1: 58 of 128 voices received; the rest unchanged",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        ASSERT_TRUE(r.linked);
        CDeviceFault fault;
        ASSERT_TRUE(CDeviceFault::parse(QLatin1String(c.fault), fault));
        r.device.injectFault(fault);
        r.logic->recall(c.mask, &r.host, false, &r.recorder, kInterval);
        if (c.cancel) {
            // The cancel meets the silence: every voice before it stored.
            ASSERT_TRUE(waitFor([&] { return r.bankEqualsDevice(0, 58); }, 30000));
            r.logic->terminate();
        }
        ASSERT_TRUE(r.host.waitEnded());
        const std::vector<ProgressRecorder::Progress> calls = r.recorder.progress();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.back().text, QLatin1String(c.text));
        EXPECT_GT(calls.back().value, 0);
        EXPECT_EQ(calls.back().value, calls[calls.size() - 2].value);
        EXPECT_EQ(r.recorder.errors().size(), c.errors);
    }
}

TEST_F(RecallLogicTest, TwoFeaturesDownloadOneAfterTheOther)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.memory->InitVoice(0, 5));
    ASSERT_TRUE(r.memory->InitVoice(1, 7));
    ASSERT_TRUE(r.run(kNormalUser1 | kNormalUser2, false, &r.recorder));
    EXPECT_TRUE(r.recorder.errors().empty());
    EXPECT_TRUE(monotone(r.recorder.values()));
    EXPECT_EQ(r.recorder.progress().back().text, "Completed download of Normal User 1, Normal User 2");
    EXPECT_TRUE(r.bankEqualsDevice(0, 128));
    EXPECT_TRUE(r.bankEqualsDevice(1, 128));
    // The second request went out only after the first bank had come whole.
    const QList<DeviceLogEntry> log = r.device.messageLog();
    const auto isRequestOf = [](char bank) {
        return [bank](const DeviceLogEntry& m) {
            return m.direction == DeviceLogEntry::In && m.bytes.size() == 8 && m.bytes.at(4) == char(0x0E)
                   && m.bytes.at(5) == bank;
        };
    };
    const auto second = std::find_if(log.begin(), log.end(), isRequestOf(1));
    ASSERT_NE(second, log.end());
    const qsizetype repliesBefore =
        std::count_if(log.begin(), second, [](const DeviceLogEntry& m) { return m.direction == DeviceLogEntry::Out; });
    EXPECT_GE(repliesBefore, 128);
}

TEST_F(RecallLogicTest, MaskZeroMovesEveryBankThroughTheAllRow)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.memory->InitVoice(2, 3));
    ASSERT_TRUE(r.memory->InitVoice(4, 1));
    ASSERT_TRUE(r.run(0, false, &r.recorder));
    EXPECT_TRUE(r.recorder.errors().empty());
    EXPECT_EQ(r.recorder.progress().back().text, "Completed download of All");
    for (const auto& bank : kBanks)
        EXPECT_TRUE(r.bankEqualsDevice(bank.category, bank.voices)) << bank.category;
}

TEST_F(RecallLogicTest, MaskZeroWithoutAnAllRowFails)
{
    QTemporaryDir folder;
    const QString path = shippedWith(
        folder, {{"[bulk_out_list]\r\nsize=7", "[bulk_out_list]\r\nsize=6"}, {"\r\n6=All,5,1,2,3,4,5", ""}});
    ASSERT_FALSE(path.isEmpty());
    Rig r(path);
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.run(0, false, &r.recorder));
    EXPECT_TRUE(r.recorder.progress().empty());
    ASSERT_EQ(r.recorder.errors().size(), 1u);
    EXPECT_EQ(r.recorder.errors().front().code, RecallLogic::kRecallFailed);
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(false, false, false)});
    EXPECT_TRUE(r.device.messageLog().isEmpty());
}

// A time-out ends the recall even with no one to tell.
TEST_F(RecallLogicTest, ATimeOutWithoutHandlerStillEndsTheRecall)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    r.device.setSilent(true);
    std::thread worker([&] { r.logic->recall(kCurrent, &r.host, false, nullptr, kInterval); });
    ASSERT_TRUE(r.host.waitEnded());
    worker.join();
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(false, false, false)});
}

// The device answers the first five voices of the bank and then nothing:
// those five stay and the recall reports the library as replaced.
TEST_F(RecallLogicTest, ADownloadCutShortReportsWhatItStored)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    CDeviceFault silence;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("silence:set=bank 0 voice 5"), silence));
    r.device.injectFault(silence);
    ASSERT_TRUE(r.memory->InitVoice(0, 2));
    ASSERT_TRUE(r.run(kNormalUser1, false, &r.recorder));
    ASSERT_EQ(r.recorder.errors().size(), 1u);
    EXPECT_EQ(r.recorder.errors().front().code, RecallLogic::kTimedOut);
    EXPECT_TRUE(r.bankEqualsDevice(0, 5));
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(false, true, false)});
}

TEST_F(RecallLogicTest, DestroyingTheLogicReleasesAWaitingCaller)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    r.device.setSilent(true);
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        r.logic->recall(kNormalUser1, &r.host, false, &r.recorder, kInterval);
        returned = true;
    });
    // Until the posted start has run.
    const auto started = [&r] {
        const std::vector<bool> calls = r.host.slotSignalCalls();
        return std::count(calls.begin(), calls.end(), true) > 0;
    };
    while (!started())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(returned);
    r.logic.reset();
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(r.recorder.errors().empty());
}

// A send the port refuses never reaches 100; the upload ends with an error.
TEST_F(RecallLogicTest, AnUploadThePortRefusesEndsWithAnError)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    r.link.refusing = true;
    ASSERT_TRUE(r.run(kCurrent | kNormalUser1, true, &r.recorder));
    ASSERT_EQ(r.recorder.errors().size(), 1u);
    EXPECT_EQ(r.recorder.errors().front().code, RecallLogic::kRecallFailed);
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(true, false, false)});
    const std::vector<ProgressRecorder::Progress> calls = r.recorder.progress();
    EXPECT_FALSE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.text.startsWith("Completed"); }));
}

TEST_F(RecallLogicTest, ATranslatorChangesTheInProgressText)
{
    class Translator : public QTranslator {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            return QByteArray(context) == "RecallLogic" && QByteArray(source) == "Uploading " ? "Sending " : QString();
        }
    } translator;
    QCoreApplication::installTranslator(&translator);
    Rig r;
    ASSERT_TRUE(r.linked);
    const bool ended = r.run(kCurrent, true, &r.recorder);
    QCoreApplication::removeTranslator(&translator);
    ASSERT_TRUE(ended);
    const std::vector<ProgressRecorder::Progress> calls = r.recorder.progress();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.text == "Sending Current"; }));
    EXPECT_EQ(calls.back().text, "Completed upload of Current");
}

// From a worker thread: everything down, edited, two banks up in one
// multiple bulk.
TEST_F(RecallLogicTest, WorkerThreadDownloadsEverythingThenUploadsTwoEditedBanks)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.memory->InitVoice(0, 2));
    ASSERT_TRUE(r.memory->InitVoice(3, 4));
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        r.logic->recall(0x3F, &r.host, false, &r.recorder, kInterval);
        returned = true;
    });
    ASSERT_TRUE(r.host.waitEnded());
    worker.join();
    ASSERT_TRUE(returned);
    EXPECT_TRUE(r.recorder.errors().empty());
    EXPECT_TRUE(monotone(r.recorder.values()));
    const ProgressRecorder::Progress last = r.recorder.progress().back();
    EXPECT_EQ(last.value, 100);
    EXPECT_EQ(last.text,
              "Completed download of Current, Normal User 1, Normal User 2, Drum User, Plug-in 1 User, Plug-in 2 User");
    for (const auto& bank : kBanks)
        EXPECT_TRUE(r.bankEqualsDevice(bank.category, bank.voices)) << bank.category;
    EXPECT_EQ(r.editBuffer(0), r.device.editBuffer(devicetest::kNormal));
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(false, true, true)});

    ASSERT_TRUE(r.memory->InitVoice(0, 9));
    ASSERT_TRUE(r.memory->InitVoice(1, 11));
    ASSERT_FALSE(r.bankEqualsDevice(0, 128));
    r.host.clear();
    std::thread uploader([&] { r.logic->recall(kNormalUser1 | kNormalUser2, &r.host, true, &r.recorder, kInterval); });
    ASSERT_TRUE(r.host.waitEnded());
    uploader.join();
    ASSERT_TRUE(r.link.settle());
    EXPECT_TRUE(r.bankEqualsDevice(0, 128));
    EXPECT_TRUE(r.bankEqualsDevice(1, 128));
    EXPECT_EQ(r.multipleBulkHeaders(), 1);
    EXPECT_TRUE(r.device.rejectLog().isEmpty());
}

} // namespace
