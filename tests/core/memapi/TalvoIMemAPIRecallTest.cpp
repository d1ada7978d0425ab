// The host's total-recall requests on the memory interface, with the
// simulated device behind the port.
#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/RecallLogic.h"
#include "memapi/PreferenceIds.h"
#include "memapi/TRefreshScope.h"
#include "tests/core/memapi/TransferRig.h"
#include "tests/support/ProgressRecorder.h"
#include "utilities/EditorSettings.h"

#include <QSignalSpy>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

using Options = TransferRig::Options;

constexpr unsigned kCurrent = 1;
// The drum user bank: 32 voices, sent by the transmit dialog as row 3.
constexpr short kDrumUser = 2;
constexpr int kDrumUserRow = 3;
constexpr int kPaceMs = 20;

// What a send puts on the port, from its start to its end, on a rig of its
// own that records instead of sending.
QList<QByteArray> messagesOf(const std::function<int(CSynthMemory&)>& start)
{
    TransferRig reference({.onDevice = false});
    if (start(reference.memory()) != 1)
        return {};
    while (reference.memory().continueBulkSend() == 1) {
    }
    return reference.recorder.messages();
}

// The messages the device took, in order, from the first of tail on.
QList<QByteArray> deviceTail(const CSimulatedDevice& device, const QList<QByteArray>& tail)
{
    QList<QByteArray> in;
    for (const DeviceLogEntry& entry : device.messageLog()) {
        if (entry.direction == DeviceLogEntry::In)
            in << entry.bytes;
    }
    const qsizetype first = tail.isEmpty() ? -1 : in.indexOf(tail.first());
    return first < 0 ? QList<QByteArray>() : in.mid(first);
}

class RecallEntryTest : public TransferTest {
protected:
    static void SetUpTestSuite()
    {
        TransferTest::SetUpTestSuite();
        RecallLogic::setDelayPercent(25);
    }
    static void TearDownTestSuite()
    {
        RecallLogic::setDelayPercent(100);
        TransferTest::TearDownTestSuite();
    }
    void SetUp() override { NS_Utilities::editorSettings()->clear(); }
    void TearDown() override { NS_Utilities::editorSettings()->clear(); }
};

// A total recall asked for on a thread of the host, as the component's
// services forward it; the GUI thread keeps running meanwhile.
class HostCall {
public:
    HostCall(TalvoIMemAPI* api, bool upload, unsigned mask, IMPClientProgressHandler* handler)
        : m_thread([=, this] {
              m_answer = api->MAPI_totalRecall(nullptr, upload, mask, handler, nullptr);
              m_done = true;
          })
    {
    }
    ~HostCall() { m_thread.join(); }
    bool done() const { return m_done; }
    HRESULT answer() const { return m_answer; }

private:
    std::atomic<bool> m_done{false};
    std::atomic<HRESULT> m_answer{S_OK};
    std::thread m_thread;
};

// The drum user bank down or up as the host's total recall; true when the
// recall ended without an error.
bool recallDrumUser(TransferRig& rig, bool upload)
{
    ProgressRecorder recorder;
    HostCall call(rig.api, upload, 1u << 3, &recorder);
    return runUntil([&] { return call.done(); }) && call.answer() == S_OK && recorder.errors().empty();
}

TEST_F(RecallEntryTest, WithoutPortsTheHostHearsWhyAndNothingMoves)
{
    for (bool withPrefs : {true, false}) {
        SCOPED_TRACE(withPrefs);
        TransferRig rig({.withPrefs = withPrefs});
        ASSERT_TRUE(rig.linked);
        ProgressRecorder recorder;

        EXPECT_EQ(rig.api->MAPI_totalRecall(nullptr, false, 0, &recorder, nullptr), E_FAIL);
        EXPECT_EQ(rig.api->MAPI_totalRecall(nullptr, true, 0, nullptr, nullptr), E_FAIL);

        const std::vector<ProgressRecorder::Progress> calls = recorder.progress();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].value, 0);
        EXPECT_EQ(calls[0].maximum, 100);
        // The short text first, then the settings that have no port.
        EXPECT_EQ(calls[0].text,
                  QStringLiteral("TALVO-VORN Editor ports are not setup! No port is chosen for the MIDI In Port and "
                                 "MIDI Out Port settings. Choose the ports the device is connected to with Setup... "
                                 "in the Setup menu, then start the recall again."));
        EXPECT_TRUE(recorder.errors().empty());
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.messagesToDevice(), 0);
    }
}

TEST_F(RecallEntryTest, TheFeatureSetFillsOnlyWhatItIsGiven)
{
    TransferRig rig({.onDevice = false});
    const QString list =
        QStringLiteral("All;Current;Normal User 1;Normal User 2;Drum User;Plug-in 1 User;Plug-in 2 User");

    unsigned short* names = nullptr;
    EXPECT_EQ(rig.api->MAPI_recallFeatureSet(nullptr, &names, nullptr, nullptr, nullptr), S_OK);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(names)), list);
    std::free(names);

    uint32_t first = 1, third = 1, preferred = 0;
    bool fourth = true;
    EXPECT_EQ(rig.api->MAPI_recallFeatureSet(&first, nullptr, &third, &fourth, &preferred), S_OK);
    EXPECT_EQ(first, 0xFFFFFFFFu);
    EXPECT_EQ(third, 0u);
    EXPECT_FALSE(fourth);
    EXPECT_EQ(preferred, kCurrent);
}

// The recall paces an upload with its own single-shot timer; the intervals it
// ran with tell the interval it was given.
TEST_F(RecallEntryTest, AnUploadIsPacedByFiveMillisecondsOrByThePreference)
{
    const struct {
        const char* name;
        bool withPrefs;
        std::optional<int> preference;
        int interval;
    } cases[] = {{"no preferences", false, std::nullopt, 5}, {"preference", true, 7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig({.withPrefs = c.withPrefs, .ported = true});
        ASSERT_TRUE(rig.linked);
        if (c.preference)
            rig.prefs.setProperty(NS_Preferences::kTransmitInterval, *c.preference);
        QTimer* timer = rig.api->recallLogic()->findChild<QTimer*>();
        ProgressRecorder recorder;
        std::set<int> intervals;

        {
            HostCall call(rig.api, true, kCurrent, &recorder);
            ASSERT_TRUE(runUntil([&] {
                if (timer->isActive())
                    intervals.insert(timer->interval());
                return call.done();
            }));
            EXPECT_EQ(call.answer(), S_OK);
        }
        ASSERT_TRUE(rig.link.settle());

        EXPECT_TRUE(intervals.count(c.interval)) << "intervals seen: " << intervals.size();
        EXPECT_FALSE(intervals.count(c.interval == 5 ? 7 : 5));
        EXPECT_TRUE(recorder.errors().empty());
        EXPECT_GT(rig.messagesToDevice(), 0);
        EXPECT_TRUE(rig.device.rejectLog().isEmpty());
    }
}

TEST_F(RecallEntryTest, ADownloadOfTheCurrentVoiceEndsInTheDocumentAsAReplacedEditBuffer)
{
    TransferRig rig({.ported = true});
    ASSERT_TRUE(rig.linked);
    QSignalSpy loaded(rig.doc, &TalvoIMemAPIQObject::editBufferLoaded);
    ProgressRecorder recorder;

    {
        HostCall call(rig.api, false, kCurrent, &recorder);
        ASSERT_TRUE(runUntil([&] { return call.done(); }));
        EXPECT_EQ(call.answer(), S_OK);
    }
    QCoreApplication::sendPostedEvents(rig.doc);

    EXPECT_TRUE(recorder.errors().empty());
    ASSERT_FALSE(recorder.values().empty());
    EXPECT_EQ(recorder.values().back(), 100);
    EXPECT_TRUE(rig.doc->isEditBufferDirty());
    EXPECT_EQ(rig.doc->m_dirty, 1);
    EXPECT_TRUE(loaded.contains(QList<QVariant>{short(-2), short(-2)}));
}

// The device silent from its first reply: the recall times out and the
// project, the library and the edit buffer keep the marks they had.
TEST_F(RecallEntryTest, ADownloadOfTheCurrentVoiceThatTimesOutMarksNothing)
{
    TransferRig rig({.ported = true});
    ASSERT_TRUE(rig.linked);
    CDeviceFault silence;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("silence:always"), silence));
    rig.device.injectFault(silence);
    ProgressRecorder recorder;

    {
        HostCall call(rig.api, false, kCurrent, &recorder);
        ASSERT_TRUE(runUntil([&] { return call.done(); }));
    }
    QCoreApplication::sendPostedEvents(rig.doc);

    ASSERT_EQ(recorder.errors().size(), 1u);
    EXPECT_EQ(recorder.errors().front().code, RecallLogic::kTimedOut);
    EXPECT_FALSE(rig.doc->isEditBufferDirty());
    EXPECT_FALSE(rig.doc->isVoiceLibraryDirty());
    EXPECT_EQ(rig.doc->m_dirty, 0);
}

// A dialog's send replaced by a total-recall upload: the dialog hears its
// send stopped (0) before the recall reports anything, its timer stops, and
// the device gets the recall's messages whole, once each, one per tick of
// the recall's own timer.
TEST_F(RecallEntryTest, AnUploadStartedDuringADialogsSendReplacesIt)
{
    const QList<QByteArray> recallMessages =
        messagesOf([](CSynthMemory& memory) { return memory.sendEditBufferBulk(nullptr); });
    ASSERT_GT(recallMessages.size(), 2);
    TransferRig rig({.ported = true});
    ASSERT_TRUE(rig.linked);
    rig.prefs.setProperty(NS_Preferences::kTransmitInterval, kPaceMs);
    QTimer* recallTimer = rig.api->recallLogic()->findChild<QTimer*>();
    QSignalSpy recallTicks(recallTimer, &QTimer::timeout);
    QSignalSpy dialogTicks(rig.bulkTimer(), &QTimer::timeout);
    ProgressRecorder recorder;
    QList<int> dialogProgress;
    size_t recallReportsAtCancel = 1;
    QObject::connect(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged, rig.doc, [&](int percent) {
        dialogProgress << percent;
        if (percent == 0)
            recallReportsAtCancel = recorder.progress().size();
    });

    rig.doc->sendUserVoiceBulk(kDrumUserRow);
    ASSERT_TRUE(rig.bulkTimer()->isActive());
    int dialogTicksAtCancel = -1;
    {
        HostCall call(rig.api, true, kCurrent, &recorder);
        ASSERT_TRUE(runUntil([&] {
            if (dialogTicksAtCancel < 0 && dialogProgress.contains(0))
                dialogTicksAtCancel = int(dialogTicks.size());
            return call.done();
        }));
        EXPECT_EQ(call.answer(), S_OK);
    }
    ASSERT_TRUE(rig.link.settle());

    EXPECT_EQ(dialogProgress.last(), 0);
    EXPECT_FALSE(dialogProgress.contains(100));
    EXPECT_EQ(recallReportsAtCancel, 0u);
    EXPECT_EQ(dialogTicks.size(), dialogTicksAtCancel);
    EXPECT_FALSE(rig.bulkTimer()->isActive());
    EXPECT_TRUE(recorder.errors().empty());
    EXPECT_EQ(recorder.values().back(), 100);
    EXPECT_EQ(deviceTail(rig.device, recallMessages), recallMessages);
    // One message at the start and one a tick, one tick to end the send and
    // the pause after the feature.
    EXPECT_EQ(recallTicks.size(), recallMessages.size() + 1);
    EXPECT_EQ(rig.device.editBuffer(devicetest::kNormal), lockedEditBuffer(rig.api, *rig.hub, 0));
    for (const DeviceLogEntry& reject : rig.device.rejectLog())
        EXPECT_EQ(reject.bytes, recallMessages.first()) << "only the bank voice the cancel cut short is dropped";
}

// A total-recall upload replaced by a dialog's send: the host hears the
// cancel at once and its call returns; the dialog's bank reaches the device
// whole, one message a tick of the dialog's timer.
TEST_F(RecallEntryTest, ADialogsSendStartedDuringAnUploadReplacesIt)
{
    const QList<QByteArray> bankMessages =
        messagesOf([](CSynthMemory& memory) { return memory.sendUserVoiceBulk(kDrumUserRow, nullptr); });
    ASSERT_GT(bankMessages.size(), 2);
    TransferRig rig({.ported = true});
    ASSERT_TRUE(rig.linked);
    rig.prefs.setProperty(NS_Preferences::kTransmitInterval, kPaceMs);
    ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 5));
    ASSERT_FALSE(rig.bankEqualsDevice(kDrumUser, 32));
    QSignalSpy dialogTicks(rig.bulkTimer(), &QTimer::timeout);
    QSignalSpy dialogProgress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);
    ProgressRecorder recorder;

    {
        HostCall call(rig.api, true, kCurrent, &recorder);
        ASSERT_TRUE(runUntil([&] { return !recorder.progress().empty() || call.done(); }));
        ASSERT_FALSE(call.done());
        // The recall keeps the pace it started with; the bank goes out fast.
        rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 1);
        rig.doc->sendUserVoiceBulk(kDrumUserRow);
        EXPECT_EQ(recorder.errors().size(), 1u) << "told within the start";
        ASSERT_TRUE(runUntil([&] { return call.done(); }));
    }
    ASSERT_EQ(recorder.errors().size(), 1u);
    EXPECT_EQ(recorder.errors().front().code, RecallLogic::kCancelled);
    EXPECT_EQ(recorder.progress().back().text, QStringLiteral("Total recall cancelled: another transfer started"));

    ASSERT_TRUE(runUntil([&] { return !dialogProgress.isEmpty() && dialogProgress.last().at(0).toInt() == 100; }));
    ASSERT_TRUE(rig.link.settle());
    EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, 32));
    EXPECT_EQ(deviceTail(rig.device, bankMessages), bankMessages);
    // The first message at the start, one a tick, and the tick that ends it.
    EXPECT_EQ(dialogTicks.size(), bankMessages.size());
    EXPECT_FALSE(rig.api->recallLogic()->findChild<QTimer*>()->isActive());
    for (const DeviceLogEntry& reject : rig.device.rejectLog())
        EXPECT_EQ(reject.bytes, bankMessages.first()) << "only the edit buffer set the cancel cut short is dropped";
}

TEST_F(RecallEntryTest, ACancelFromAnotherThreadEndsARunningDownload)
{
    TransferRig rig({.ported = true});
    ASSERT_TRUE(rig.linked);
    rig.device.setReplyDelay(std::chrono::milliseconds(20));
    ProgressRecorder recorder;

    {
        HostCall call(rig.api, false, 0, &recorder);
        ASSERT_TRUE(runUntil([&] { return !recorder.progress().empty() || call.done(); }));
        ASSERT_FALSE(call.done());
        offThread([&] { rig.api->MAPI_cancelRecall(); });
        ASSERT_TRUE(runUntil([&] { return call.done(); }));
    }
    ASSERT_TRUE(rig.link.settle());
    QCoreApplication::processEvents();

    EXPECT_EQ(rig.bulk().GetState(), CBulk::kIdle);
    EXPECT_FALSE(rig.api->recallLogic()->findChild<QTimer*>()->isActive());
    EXPECT_LT(recorder.values().back(), 100);
    EXPECT_TRUE(rig.device.rejectLog().isEmpty());
}

// A window refreshes on the GUI thread for as long as a transfer runs: the
// requests of a receive and a download, answered on the delivery thread,
// and the messages of an upload and a transmit, sent on the GUI thread's
// timers, all reach the device, and it holds the bank the editor holds.
TEST_F(RecallEntryTest, EveryTransferReachesTheDeviceWhileAWindowRefreshes)
{
    const int requests = TransferRig({.onDevice = false}).bulk().GetBulkReqTotalNum(kDrumUserRow);
    const int bankMessages =
        int(messagesOf([](CSynthMemory& memory) { return memory.sendUserVoiceBulk(kDrumUserRow, nullptr); }).size());
    const int uploadMessages = int(messagesOf([](CSynthMemory& memory) {
                                       memory.sendMultipleBulkHeader(nullptr);
                                       memory.sendUserVoiceBulk(kDrumUserRow, nullptr);
                                       return memory.sendMultipleBulkFooter(nullptr);
                                   }).size());
    ASSERT_EQ(requests, 32);
    ASSERT_GT(bankMessages, 32);
    const struct {
        const char* name;
        std::function<bool(TransferRig&)> run;
        int messages;
    } cases[] = {
        {"receive",
         [](TransferRig& rig) {
             QSignalSpy progress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);
             rig.doc->requestUserVoiceBulk(kDrumUserRow);
             return runUntil([&] { return !progress.isEmpty() && progress.last().at(0).toInt() == 100; });
         },
         requests},
        {"download", [](TransferRig& rig) { return recallDrumUser(rig, false); }, requests},
        {"upload", [](TransferRig& rig) { return recallDrumUser(rig, true); }, uploadMessages},
        {"transmit",
         [](TransferRig& rig) {
             QSignalSpy ended(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded);
             rig.doc->sendUserVoiceBulk(kDrumUserRow);
             return runUntil([&] { return !ended.isEmpty() && ended.last().at(0).toBool(); });
         },
         bankMessages},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig({.ported = true});
        ASSERT_TRUE(rig.linked);
        rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 1);
        for (short voice = 0; voice < 32; ++voice)
            ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, voice));
        ASSERT_FALSE(rig.bankEqualsDevice(kDrumUser, 32));
        {
            const TRefreshScope refresh(rig.api);
            ASSERT_TRUE(c.run(rig));
        }
        ASSERT_TRUE(rig.link.settle());
        EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, 32));
        EXPECT_EQ(rig.messagesToDevice(), c.messages);
        EXPECT_TRUE(rig.device.rejectLog().isEmpty());
    }
}

} // namespace
