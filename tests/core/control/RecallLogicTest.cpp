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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {

using devicetest::shippedMap;
using Completion = std::tuple<bool, bool, bool>;

constexpr unsigned kCurrent = 1;
constexpr unsigned kNormalUser1 = 2;
constexpr unsigned kNormalUser2 = 4;
// The two smallest banks: an upload of two banks in one multiple bulk is as
// well shown by them as by the larger ones, in a third of the time.
constexpr unsigned kDrumUser = 8;
constexpr unsigned kPlugIn1User = 16;
constexpr int kInterval = 1;
// The banks a mask of 0x3F moves, with their voice counts.
constexpr struct {
    short category;
    int voices;
} kBanks[] = {{0, 128}, {1, 128}, {2, 32}, {3, 64}, {4, 64}};

// Every port write fails once refusing is set or once `allowed` writes have
// passed (negative: any number), as a port gone away.
class RefusingLink : public DeviceLink {
public:
    using DeviceLink::DeviceLink;
    int write(int length, const void* bytes) override
    {
        if (refusing || allowed.fetch_sub(1) == 0) {
            refusing = true;
            return 0;
        }
        return DeviceLink::write(length, bytes);
    }
    std::atomic<bool> refusing{false};
    std::atomic<int> allowed{-1};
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
    // How many of the bank's voices are the same in the editor and on the
    // device.
    int voicesLikeDevice(short category, int count)
    {
        int alike = 0;
        for (short v = 0; v < count; ++v)
            alike += voice(category, v) == device.voice(category, v) ? 1 : 0;
        return alike;
    }
    // Every voice of the bank made unlike the device's, so that each voice a
    // transfer moves shows.
    bool unlikeDevice(short category, int count)
    {
        for (short v = 0; v < count; ++v) {
            if (!memory->InitVoice(category, v))
                return false;
        }
        return voicesLikeDevice(category, count) == 0;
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

// The recall's delays in these tests, in percent of their own.
constexpr int kDelayPercent = 25;

class RecallLogicTest : public HubTest {
protected:
    static void SetUpTestSuite()
    {
        HubTest::SetUpTestSuite();
        RecallLogic::setDelayPercent(kDelayPercent);
    }
    static void TearDownTestSuite()
    {
        RecallLogic::setDelayPercent(100);
        HubTest::TearDownTestSuite();
    }
};

// The text of the host's last report; empty when there was none.
QString lastText(const ProgressRecorder& recorder)
{
    const std::vector<ProgressRecorder::Progress> calls = recorder.progress();
    return calls.empty() ? QString() : calls.back().text;
}

bool monotone(const std::vector<int>& values)
{
    return std::is_sorted(values.begin(), values.end());
}

TEST_F(RecallLogicTest, UploadOfCurrentAndTwoBanksSendsTheBanksInOneMultipleBulk)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.memory->InitVoice(2, 5));
    ASSERT_TRUE(r.memory->InitVoice(3, 7));
    ASSERT_FALSE(r.bankEqualsDevice(2, 32));

    ASSERT_TRUE(r.run(kCurrent | kDrumUser | kPlugIn1User, true, &r.recorder));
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
    EXPECT_EQ(calls.back().text, "Completed upload of Current, Drum User, Plug-in 1 User");
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.text == "Uploading Current"; }));
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.text == "Uploading Drum User"; }));

    EXPECT_TRUE(r.bankEqualsDevice(2, 32));
    EXPECT_TRUE(r.bankEqualsDevice(3, 64));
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

// A drum voice takes about 1.5 s on the wire, longer than the watch here:
// the device answers all along while the percent stands, so the download
// ends complete, every request answered.
TEST_F(RecallLogicTest, APacedBankWhoseVoicesOutlastTheWatchCompletes)
{
    constexpr short kDrumBank = 2;
    constexpr int kVoices = 4;
    QTemporaryDir folder;
    const QString path = shippedWith(folder, {{"0=0,0E0200,000000,00001F,1", "0=0,0E0200,000000,000003,1"}});
    ASSERT_FALSE(path.isEmpty());
    Rig r(path);
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.unlikeDevice(kDrumBank, 32));
    r.device.setPacing(true);
    // A watch of 1.2 s.
    RecallLogic::setDelayPercent(15);
    const bool ended = r.run(kDrumUser, false, &r.recorder);
    RecallLogic::setDelayPercent(kDelayPercent);
    ASSERT_TRUE(ended);

    EXPECT_TRUE(r.recorder.errors().empty()) << lastText(r.recorder).toStdString();
    EXPECT_EQ(lastText(r.recorder).toStdString(), "Completed download of Drum User");
    const QList<DeviceLogEntry> log = r.device.messageLog();
    EXPECT_EQ(std::count_if(log.begin(),
                            log.end(),
                            [](const DeviceLogEntry& m) {
                                return m.direction == DeviceLogEntry::In && m.bytes.size() == 8
                                       && m.bytes.mid(4, 2) == QByteArray("\x0E\x02", 2);
                            }),
              kVoices);
    EXPECT_EQ(r.voicesLikeDevice(kDrumBank, 32), kVoices);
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
    EXPECT_TRUE(waitFor(started)) << "the recall never started";
    EXPECT_FALSE(returned);
    r.logic.reset();
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(r.recorder.errors().empty());
}

// A send the port refuses never reaches 100; the upload ends with the
// reason and the voices that went out whole, which the device holds.
TEST_F(RecallLogicTest, AnUploadThePortRefusesEndsWithAnError)
{
    {
        Rig r;
        ASSERT_TRUE(r.linked);
        r.link.refusing = true;
        ASSERT_TRUE(r.run(kCurrent | kNormalUser1, true, &r.recorder));
        ASSERT_EQ(r.recorder.errors().size(), 1u);
        EXPECT_EQ(r.recorder.errors().front().code, RecallLogic::kRecallFailed);
        EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(true, false, false)});
        const std::vector<ProgressRecorder::Progress> calls = r.recorder.progress();
        EXPECT_FALSE(
            std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.text.startsWith("Completed"); }));
        EXPECT_EQ(lastText(r.recorder), "MIDI Port Write Error!");
    }

    Rig part;
    ASSERT_TRUE(part.linked);
    ASSERT_TRUE(part.unlikeDevice(0, 128));
    part.link.allowed = 300;
    ASSERT_TRUE(part.run(kNormalUser1, true, &part.recorder));
    ASSERT_TRUE(part.link.settle());
    ASSERT_EQ(part.recorder.errors().size(), 1u);
    const QRegularExpressionMatch told =
        QRegularExpression("^MIDI Port Write Error!\nNormal User 1: (\\d+) of 128 voices sent; the rest unchanged "
                           "on the device$")
            .match(lastText(part.recorder));
    ASSERT_TRUE(told.hasMatch()) << lastText(part.recorder).toStdString();
    const int sent = told.captured(1).toInt();
    EXPECT_GT(sent, 0);
    EXPECT_TRUE(part.bankEqualsDevice(0, sent));
    EXPECT_LT(part.voicesLikeDevice(0, 128), 128);
}

// A request the port does not take ends the download at once with that
// reason, not with a time-out, and says what came before it.
TEST_F(RecallLogicTest, ADownloadThePortRefusesFailsWithTheReason)
{
    const struct {
        int allowed;
        const char* text;
        Completion completion;
    } cases[] = {
        {0, "MIDI Port Write Error!", {false, false, false}},
        {10,
         "MIDI Port Write Error!\nNormal User 1: 10 of 128 voices received; the rest unchanged",
         {false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowed);
        Rig r;
        ASSERT_TRUE(r.linked);
        r.link.allowed = c.allowed;
        ASSERT_TRUE(r.run(kNormalUser1, false, &r.recorder));
        ASSERT_EQ(r.recorder.errors().size(), 1u);
        EXPECT_EQ(r.recorder.errors().front().code, RecallLogic::kRecallFailed);
        EXPECT_EQ(lastText(r.recorder), QLatin1String(c.text));
        EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{c.completion});
    }
}

// The host's cancel of an upload at a known point of its progress: the
// device at wire speed takes what was sent before it, and the host hears
// how many voices that was.
TEST_F(RecallLogicTest, ACancelledUploadSaysWhatItReplacedOnTheDevice)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.unlikeDevice(0, 128));
    r.device.setPacing(true);
    // The editor sends faster than the wire carries.
    r.device.setInputBufferSize(1 << 22);
    r.logic->recall(kNormalUser1, &r.host, true, &r.recorder, kInterval);
    ASSERT_TRUE(waitFor([&] { return !r.recorder.values().empty() && r.recorder.values().back() >= 10; }, 60000));
    r.logic->terminate();
    ASSERT_TRUE(r.host.waitEnded());
    ASSERT_TRUE(r.link.settle());

    const QString text = lastText(r.recorder);
    const QRegularExpressionMatch told =
        QRegularExpression("^Normal User 1: (\\d+) of 128 voices sent; the rest unchanged on the device$").match(text);
    ASSERT_TRUE(told.hasMatch()) << text.toStdString();
    const int sent = told.captured(1).toInt();
    EXPECT_GE(sent, 12);
    EXPECT_LT(sent, 128);
    EXPECT_TRUE(r.bankEqualsDevice(0, sent));
    // At most the voice the cancel cut short took some of its blocks.
    EXPECT_LE(r.voicesLikeDevice(0, 128), sent + 1);
    EXPECT_TRUE(r.recorder.errors().empty());
}

namespace {

// Runs a step of the test from the host's progress display, in the GUI
// thread, when a report matches.
class SteppingRecorder : public ProgressRecorder {
public:
    HRESULT MPReportProgress(int32_t reserved, int32_t value, int32_t maximum, const unsigned short* text) override
    {
        const HRESULT result = ProgressRecorder::MPReportProgress(reserved, value, maximum, text);
        if (step && when(value, text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString()))
            std::exchange(step, nullptr)();
        return result;
    }
    std::function<bool(int, const QString&)> when;
    std::function<void()> step;
};

} // namespace

// Cancelled in the pause after its first bank, a download names that bank
// once.
TEST_F(RecallLogicTest, ABankFinishedBeforeTheCancelIsCountedOnce)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    SteppingRecorder recorder;
    // Queued: the report comes before the feature has folded its bank in.
    recorder.when = [](int value, const QString&) { return value == 50; };
    recorder.step = [&] {
        QMetaObject::invokeMethod(
            r.logic.get(), [&] { r.logic->terminate(); }, Qt::QueuedConnection);
    };
    r.logic->recall(kNormalUser1 | kNormalUser2, &r.host, false, &recorder, kInterval);
    ASSERT_TRUE(r.host.waitEnded());
    EXPECT_EQ(lastText(recorder), "Normal User 1: 128 of 128 voices received; the rest unchanged");
    ASSERT_FALSE(recorder.values().empty());
    EXPECT_EQ(recorder.values().back(), 50);
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(false, true, false)});
}

// The delivery thread stores voices until the transfer stops: a cancel
// stops it before it counts, so a reply that arrives while the host is told
// is not stored behind the count.
TEST_F(RecallLogicTest, ACancelCountsTheVoicesStoredWhenTheTransferStopped)
{
    Rig r;
    ASSERT_TRUE(r.linked);
    ASSERT_TRUE(r.unlikeDevice(0, 128));
    r.device.setPacing(true);
    SteppingRecorder recorder;
    // The request out when the cancel came is answered meanwhile.
    recorder.when = [](int, const QString& text) { return text.startsWith("Normal User 1: "); };
    recorder.step = [&] { EXPECT_TRUE(r.link.settle()); };
    r.logic->recall(kNormalUser1, &r.host, false, &recorder, kInterval);
    ASSERT_TRUE(waitFor([&] { return r.bankEqualsDevice(0, 10); }, 60000));
    r.logic->terminate();
    ASSERT_TRUE(r.host.waitEnded());
    ASSERT_TRUE(r.link.settle());

    const QString text = lastText(recorder);
    const QRegularExpressionMatch told =
        QRegularExpression("^Normal User 1: (\\d+) of 128 voices received; the rest unchanged$").match(text);
    ASSERT_TRUE(told.hasMatch()) << text.toStdString();
    EXPECT_GE(told.captured(1).toInt(), 10);
    EXPECT_EQ(told.captured(1).toInt(), r.voicesLikeDevice(0, 128));
    EXPECT_EQ(r.host.receiver.completions(), std::vector<Completion>{Completion(false, true, false)});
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

    ASSERT_TRUE(r.memory->InitVoice(2, 9));
    ASSERT_TRUE(r.memory->InitVoice(3, 11));
    ASSERT_FALSE(r.bankEqualsDevice(2, 32));
    r.host.clear();
    std::thread uploader([&] { r.logic->recall(kDrumUser | kPlugIn1User, &r.host, true, &r.recorder, kInterval); });
    ASSERT_TRUE(r.host.waitEnded());
    uploader.join();
    ASSERT_TRUE(r.link.settle());
    EXPECT_TRUE(r.bankEqualsDevice(2, 32));
    EXPECT_TRUE(r.bankEqualsDevice(3, 64));
    EXPECT_EQ(r.multipleBulkHeaders(), 1);
    EXPECT_TRUE(r.device.rejectLog().isEmpty());
}

} // namespace
