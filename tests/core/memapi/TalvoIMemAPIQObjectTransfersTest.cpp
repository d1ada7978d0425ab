// The document object's bulk receives, sends, monitor transmissions and
// recall completion, on the memory interface with the simulated device or a
// recording port.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "memapi/ModuleIdentifiers.h"
#include "memapi/PreferenceIds.h"
#include "tests/core/memapi/TransferRig.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QThread>

#include <functional>
#include <optional>

namespace {

using Options = TransferRig::Options;

// 32 voices: a short bank transfer. The transfer slots name a bank by its
// row of the bulk lists, which lists the categories from row 1.
constexpr short kNormalUser1 = 0;
constexpr short kDrumUser = 2;
constexpr int kDrumUserRow = kDrumUser + 1;

QList<int> ints(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& arguments : spy)
        values << arguments.at(0).toInt();
    return values;
}

TEST_F(TransferTest, TheTransmitIntervalIsReadAfreshAtEverySend)
{
    const struct {
        const char* name;
        bool withPrefs;
        std::optional<int> preference;
        int interval;
    } cases[] = {
        {"no preferences", false, std::nullopt, 30},
        // Fresh settings leave 0: the interval the setup dialog shows for it.
        {"preference not set", true, 0, 30},
        {"negative preference", true, -5, 30},
        {"preference changed after construction", true, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig({.onDevice = false, .withPrefs = c.withPrefs});
        if (c.preference)
            rig.prefs.setProperty(NS_Preferences::kTransmitInterval, *c.preference);

        rig.doc->sendUserVoiceBulk(kDrumUserRow);
        ASSERT_TRUE(rig.bulkTimer()->isActive());
        EXPECT_TRUE(rig.bulkTimer()->isSingleShot());
        EXPECT_EQ(rig.bulkTimer()->timerType(), Qt::PreciseTimer);
        EXPECT_EQ(rig.bulkTimer()->interval(), c.interval);
        rig.doc->stopBulkRequest();
    }
}

// Fresh settings leave the interval preference at 0. The device has no
// answer to a bulk dump, so the editor cannot learn of a message it
// dropped: the interval a send runs at must be one a device at MIDI wire
// speed with its default input buffer keeps pace with.
TEST_F(TransferTest, WithFreshSettingsADeviceAtWireSpeedTakesEveryMessageOfAVoice)
{
    TransferRig rig({});
    ASSERT_TRUE(rig.linked);
    rig.device.setPacing(true);
    rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 0);
    ASSERT_TRUE(rig.memory().InitVoice(kNormalUser1, 5));
    const QByteArray voice = lockedVoiceImage(rig.api, *rig.hub, kNormalUser1, 5);
    QSignalSpy ended(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded);

    ASSERT_TRUE(rig.doc->monitorVoice(kNormalUser1, 5));
    ASSERT_TRUE(runUntil([&] { return !ended.isEmpty(); }));
    ASSERT_TRUE(rig.link.settle());

    EXPECT_TRUE(rig.device.rejectLog().isEmpty()) << rig.device.rejectLog().size() << " messages rejected";
    EXPECT_EQ(rig.device.editBuffer(devicetest::kNormal), voice);
}

TEST_F(TransferTest, TheVoicesOfASendWaitForTheTimerOneMessagePerTick)
{
    TransferRig rig({.onDevice = false});
    rig.doc->sendUserVoiceBulk(kDrumUserRow);
    // The hub opens the bank's dump at once; the voices wait for the timer.
    const qsizetype opened = rig.recorder.messages().size();
    ASSERT_LE(opened, 1);

    for (int tick = 1; tick <= 3; ++tick) {
        rig.doc->bulkTimer();
        EXPECT_EQ(rig.recorder.messages().size(), opened + tick);
        EXPECT_TRUE(rig.bulkTimer()->isActive());
    }
    rig.doc->stopBulkRequest();
}

TEST_F(TransferTest, ABankSentOnTheTimerReachesTheDeviceAndTheEndStopsTheTicking)
{
    TransferRig rig({});
    ASSERT_TRUE(rig.linked);
    rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 1);
    ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 5));
    ASSERT_FALSE(rig.bankEqualsDevice(kDrumUser, 32));
    QSignalSpy progress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);

    rig.doc->sendUserVoiceBulk(kDrumUserRow);
    ASSERT_TRUE(runUntil([&] { return ints(progress).contains(100); }));
    ASSERT_TRUE(rig.link.settle());

    EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, 32));
    EXPECT_TRUE(rig.device.rejectLog().isEmpty());
    EXPECT_EQ(rig.bulk().GetState(), CBulk::kIdle);
    const QList<int> values = ints(progress);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.count(100), 1);
}

// A bank send stopped part way says how many of its voices went out whole;
// those are on the device.
TEST_F(TransferTest, AStoppedBankSendSaysHowManyVoicesWentOut)
{
    TransferRig rig({});
    ASSERT_TRUE(rig.linked);
    rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 1);
    for (short voice = 0; voice < 32; ++voice)
        ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, voice));
    ASSERT_FALSE(rig.bankEqualsDevice(kDrumUser, 1));
    QSignalSpy progress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);
    QSignalSpy kept(rig.doc, &TalvoIMemAPIQObject::bulkSendKept);
    QSignalSpy ended(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded);

    rig.doc->sendUserVoiceBulk(kDrumUserRow);
    ASSERT_TRUE(runUntil([&] { return !progress.isEmpty() && ints(progress).last() >= 30; }));
    rig.doc->stopBulkRequest();
    ASSERT_TRUE(rig.link.settle());

    ASSERT_EQ(kept.size(), 1);
    const QRegularExpressionMatch told =
        QRegularExpression(QStringLiteral("^Drum User: (\\d+) of 32 voices sent; the rest unchanged on the device$"))
            .match(kept.first().first().toString());
    ASSERT_TRUE(told.hasMatch()) << kept.first().first().toString().toStdString();
    const int sent = told.captured(1).toInt();
    EXPECT_GE(sent, 9);
    EXPECT_LT(sent, 32);
    EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, sent));
    ASSERT_EQ(ended.size(), 1);
    EXPECT_FALSE(ended.first().first().toBool());

    // A send that completes, and a stop after it, say nothing of the kind.
    rig.doc->sendUserVoiceBulk(kDrumUserRow);
    ASSERT_TRUE(runUntil([&] { return ints(progress).contains(100); }));
    rig.doc->stopBulkRequest();
    EXPECT_EQ(kept.size(), 1);
}

TEST_F(TransferTest, SendProgressDropsRepeatsAndAHundredStopsTheHubOnEverySend)
{
    TransferRig rig({.onDevice = false});
    QSignalSpy progress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);

    rig.doc->sendUserVoiceBulk(kDrumUserRow);
    for (int percent : {10, 10, 50, 50, 100})
        rig.doc->onSendProgressChanged(percent, 0);
    EXPECT_EQ(ints(progress), (QList<int>{10, 50, 100}));
    EXPECT_EQ(rig.bulk().GetState(), CBulk::kIdle);
    // The stop removed the hub's connection to this send.
    emit rig.bulk().bulkSendProgressChanged(60, 0);
    EXPECT_EQ(progress.size(), 3);

    // A send whose only report is its end, right after one that ended the same way.
    rig.doc->sendUserVoiceBulk(kDrumUserRow);
    ASSERT_NE(rig.bulk().GetState(), CBulk::kIdle);
    rig.doc->onSendProgressChanged(100, 0);
    EXPECT_EQ(ints(progress), (QList<int>{10, 50, 100, 100}));
    EXPECT_EQ(rig.bulk().GetState(), CBulk::kIdle);
}

// The monitor dialog closes on the end of a send however it came, so each
// send reports its end exactly once, after its last progress.
TEST_F(TransferTest, EverySendReportsItsEndOnceCompletedOrNot)
{
    const struct {
        const char* name;
        std::function<void(TransferRig&)> end;
        QStringList events;
    } cases[] = {
        {"completed",
         [](TransferRig& rig) {
             rig.doc->onSendProgressChanged(40, 0);
             rig.doc->onSendProgressChanged(100, 0);
         },
         {"40", "100", "ended true"}},
        {"stopped", [](TransferRig& rig) { rig.doc->stopBulkRequest(); }, {"ended false"}},
        {"replaced by its own next send",
         [](TransferRig& rig) {
             rig.doc->monitorVoice(kDrumUser, 1);
             rig.doc->onSendProgressChanged(100, 0);
         },
         {"0", "ended false", "1", "100", "ended true"}},
        {"replaced elsewhere",
         [](TransferRig& rig) { ASSERT_EQ(rig.memory().BulkDumpVoice(kDrumUser, 0, nullptr), 1); },
         {"0", "ended false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig({.onDevice = false});
        QStringList events;
        QObject::connect(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged, [&](int percent) {
            events << QString::number(percent);
        });
        QObject::connect(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded, [&](bool completed) {
            events << (completed ? QStringLiteral("ended true") : QStringLiteral("ended false"));
        });
        rig.doc->monitorVoice(kDrumUser, 5);
        // The hub reports the opened dump at once.
        events.clear();
        c.end(rig);
        // Nothing after the end reports it again.
        rig.doc->stopBulkRequest();
        rig.doc->onSendProgressChanged(100, 0);
        EXPECT_EQ(events.filter(QStringLiteral("ended")).size(), c.events.filter(QStringLiteral("ended")).size());
        EXPECT_EQ(events.mid(0, c.events.size()), c.events);
        rig.memory().stopBulkRequest();
    }
}

// The compare window waits only for a send that started, so a refused
// monitor send says so and leaves nothing running.
TEST_F(TransferTest, AMonitorSendAnswersWhetherItStarted)
{
    // Stands for the first category past the library's last.
    constexpr short kLacking = -100;
    const struct {
        const char* name;
        short bank;
        short voice;
        bool started;
    } cases[] = {
        {"a stored voice", kDrumUser, 5, true},
        {"a category the library lacks", kLacking, 0, false},
        {"no category", -1, 0, false},
        {"a voice past its bank", kDrumUser, 32, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig({.onDevice = false});
        QSignalSpy progress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);
        const qsizetype written = rig.recorder.messages().size();
        const short bank = c.bank == kLacking ? short(rig.hub->GetLibCateNum()) : c.bank;
        EXPECT_EQ(rig.doc->monitorVoice(bank, c.voice), c.started);
        EXPECT_EQ(rig.bulkTimer() && rig.bulkTimer()->isActive(), c.started);
        EXPECT_EQ(rig.bulk().GetState() != CBulk::kIdle, c.started);
        if (!c.started) {
            EXPECT_TRUE(progress.isEmpty());
            EXPECT_EQ(rig.recorder.messages().size(), written);
        }
        rig.doc->stopBulkRequest();
    }
}

// The device holds the last monitored voice until the edit buffer goes back
// to it through the library's monitor dialog.
TEST_F(TransferTest, EndingMonitorModeSendsTheEditBufferBackOnlyAfterAnotherVoice)
{
    int importFile = 0;
    const struct {
        const char* name;
        int bank;
        void* file;
        bool wasOn;
        bool sendsBack;
    } cases[] = {
        {"a library voice monitored", 0, nullptr, true, true},
        {"an import voice monitored", 0, &importFile, true, true},
        {"the edit buffer monitored", -1, nullptr, true, false},
        {"nothing monitored", -2, nullptr, true, false},
        {"monitor mode already off", 0, nullptr, false, false},
    };
    const QPair<QUuid, int> monitorDialog(VoiceLibraryModule::guid, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig({.onDevice = false});
        rig.doc->setMonitorMode(c.wasOn);
        rig.doc->setMonitorVoice(c.bank, 5, c.file, true);
        rig.cs.opens.clear();

        rig.doc->setMonitorMode(false);
        EXPECT_FALSE(rig.doc->monitorMode());
        EXPECT_EQ(rig.cs.opens.count(monitorDialog), c.sendsBack ? 1 : 0);
        int bank = 0, voice = 0;
        void* file = nullptr;
        rig.doc->getMonitorVoice(bank, voice, file);
        EXPECT_EQ(bank, c.sendsBack ? -1 : c.bank);
    }
}

TEST_F(TransferTest, AReceiveReportsNoSendEnd)
{
    TransferRig rig({.onDevice = false});
    QSignalSpy ended(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded);
    rig.doc->requestUserVoiceBulk(kDrumUserRow);
    rig.doc->cancelBulkReceive();
    rig.doc->sendUserVoiceBulk(kDrumUserRow);
    rig.doc->requestUserVoiceBulk(kDrumUserRow);
    rig.doc->stopBulkRequest();
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0), QVariant(false));
}

TEST_F(TransferTest, ReceiveProgressCompletesAtAHundredInTheGuiThreadAndDisconnectsTheHub)
{
    TransferRig rig({.onDevice = false});
    rig.prefs.setProperty(NS_Preferences::kPresetLoaded, 7);
    QSignalSpy progress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);
    QSignalSpy errors(rig.doc, &TalvoIMemAPIQObject::bulkRcvErrorOccurred);
    QSignalSpy modified(rig.doc, &TalvoIMemAPIQObject::voiceLibraryModified);

    rig.doc->requestUserVoiceBulk(kDrumUserRow);
    emit rig.bulk().bulkRcvProgressChanged(99);
    emit rig.bulk().bulkRcvErrorOccurred(2);
    EXPECT_EQ(ints(progress), QList<int>{99});
    EXPECT_EQ(ints(errors), QList<int>{2});
    EXPECT_EQ(modified.size(), 0);
    EXPECT_EQ(rig.doc->m_dirty, 0);

    offThread([&] { rig.doc->onRcvProgressChanged(100); });
    EXPECT_EQ(ints(progress), (QList<int>{99, 100}));
    EXPECT_EQ(modified.size(), 0) << "completed outside the GUI thread";

    QCoreApplication::sendPostedEvents(rig.doc, ReceiveCompleted::kType);
    EXPECT_EQ(modified.size(), 1);
    EXPECT_EQ(rig.doc->m_dirty, 1);
    EXPECT_EQ(rig.prefs.getProperty(NS_Preferences::kPresetLoaded).toInt(),
              rig.memory().GetLibraryPrmCtrl()->GetPresetDataLoaded());
    EXPECT_EQ(rig.bulk().GetState(), CBulk::kIdle);

    emit rig.bulk().bulkRcvProgressChanged(40);
    EXPECT_EQ(progress.size(), 2);
}

TEST_F(TransferTest, AUserBankReceivedFromTheDeviceLandsInTheLibrary)
{
    TransferRig rig({});
    ASSERT_TRUE(rig.linked);
    ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 3));
    ASSERT_FALSE(rig.bankEqualsDevice(kDrumUser, 32));
    QSignalSpy modified(rig.doc, &TalvoIMemAPIQObject::voiceLibraryModified);
    // The replies are delivered on the transport's thread; the hub's progress
    // reaches the document queued into the GUI thread.
    QSet<QThread*> progressThreads;
    QObject::connect(
        rig.doc,
        &TalvoIMemAPIQObject::bulkProgressChanged,
        rig.doc,
        [&](int) { progressThreads.insert(QThread::currentThread()); },
        Qt::DirectConnection);

    rig.doc->requestUserVoiceBulk(kDrumUserRow);
    ASSERT_TRUE(runUntil([&] { return modified.size() > 0; }));

    EXPECT_EQ(progressThreads, QSet<QThread*>{QCoreApplication::instance()->thread()});
    EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, 32));
    EXPECT_EQ(rig.doc->m_dirty, 1);
    EXPECT_EQ(rig.bulk().GetState(), CBulk::kIdle);
}

TEST_F(TransferTest, CancellingAReceiveBeforeAnythingCameMarksNothing)
{
    TransferRig rig({.onDevice = false});
    QSignalSpy modified(rig.doc, &TalvoIMemAPIQObject::voiceLibraryModified);

    rig.doc->requestUserVoiceBulk(kDrumUserRow);
    ASSERT_NE(rig.bulk().GetState(), CBulk::kIdle);
    rig.doc->cancelBulkReceive();

    EXPECT_FALSE(rig.doc->isVoiceLibraryDirty());
    EXPECT_EQ(rig.doc->m_dirty, 0);
    EXPECT_EQ(modified.size(), 0);
    EXPECT_EQ(rig.bulk().GetState(), CBulk::kIdle);
}

// The device answers the first seven voices of the bank and then nothing: a
// stop (the dialog's watchdog or Stop before any progress) or a cancel (Stop
// after progress, an error) keeps those seven, marks the library and the
// project, refreshes the pages and says what was replaced.
TEST_F(TransferTest, AReceiveTheDeviceLeavesUnansweredKeepsWhatCameAndSaysWhatItReplaced)
{
    const struct {
        const char* name;
        void (TalvoIMemAPIQObject::*end)();
    } ends[] = {{"stop", &TalvoIMemAPIQObject::stopBulkRequest}, {"cancel", &TalvoIMemAPIQObject::cancelBulkReceive}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        TransferRig rig({});
        ASSERT_TRUE(rig.linked);
        CDeviceFault silence;
        ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("silence:set=bank 2 voice 7"), silence));
        rig.device.injectFault(silence);
        for (short voice : {3, 20})
            ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, voice));
        const QByteArray untouched = lockedVoiceImage(rig.api, *rig.hub, kDrumUser, 20);
        ASSERT_NE(untouched, rig.device.voice(kDrumUser, 20));
        QSignalSpy receiving(rig.doc, &TalvoIMemAPIQObject::bulkReceivingBank);
        QSignalSpy kept(rig.doc, &TalvoIMemAPIQObject::bulkReceiveKept);
        QSignalSpy modified(rig.doc, &TalvoIMemAPIQObject::voiceLibraryModified);

        rig.doc->requestUserVoiceBulk(kDrumUserRow);
        // The eighth request is the one left unanswered.
        ASSERT_TRUE(rig.device.waitReceived(8));
        ASSERT_TRUE(rig.link.settle());
        ASSERT_TRUE(runUntil([&] { return !receiving.isEmpty(); }));
        EXPECT_EQ(receiving.first().first().toString(), QStringLiteral("Drum User"));
        EXPECT_EQ(modified.size(), 0);
        (rig.doc->*e.end)();

        EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, 7));
        EXPECT_EQ(lockedVoiceImage(rig.api, *rig.hub, kDrumUser, 20), untouched);
        EXPECT_EQ(modified.size(), 1);
        EXPECT_TRUE(rig.doc->isVoiceLibraryDirty());
        EXPECT_EQ(rig.doc->m_dirty, 1);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.first().first().toString(),
                  QStringLiteral("Drum User: 7 of 32 voices received; the rest unchanged"));
        EXPECT_EQ(rig.bulk().GetState(), CBulk::kIdle);

        // The stop is the receive's end: a second one says nothing more.
        rig.doc->stopBulkRequest();
        EXPECT_EQ(kept.size(), 1);
        EXPECT_EQ(modified.size(), 1);
    }
}

// A port that stops taking messages ends a receive at once with that
// reason (the dialog then cancels it, keeping what came) and a send with
// what went out whole, which is what the device holds.
TEST_F(TransferTest, AReceiveOrASendThePortStopsSaysWhyAndWhatMoved)
{
    {
        SCOPED_TRACE("receive");
        TransferRig rig({});
        ASSERT_TRUE(rig.linked);
        ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 3));
        QSignalSpy errors(rig.doc, &TalvoIMemAPIQObject::bulkRcvErrorOccurred);
        QSignalSpy kept(rig.doc, &TalvoIMemAPIQObject::bulkReceiveKept);
        rig.link.allowed = 8;
        rig.doc->requestUserVoiceBulk(kDrumUserRow);
        ASSERT_TRUE(runUntil([&] { return !errors.isEmpty(); }));
        EXPECT_EQ(ints(errors), QList<int>{CBulk::kPortRefused});
        rig.doc->cancelBulkReceive();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.first().first().toString(),
                  QStringLiteral("Drum User: 8 of 32 voices received; the rest unchanged"));
        EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, 8));
    }
    {
        SCOPED_TRACE("send");
        TransferRig rig({});
        ASSERT_TRUE(rig.linked);
        rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 1);
        for (short voice = 0; voice < 32; ++voice)
            ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, voice));
        QStringList told;
        QObject::connect(rig.doc, &TalvoIMemAPIQObject::bulkSendKept, rig.doc, [&](const QString& t) { told << t; });
        QObject::connect(rig.doc, &TalvoIMemAPIQObject::bulkSendFailed, rig.doc, [&](const QString& t) { told << t; });
        QSignalSpy ended(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded);
        rig.link.allowed = 100;
        rig.doc->sendUserVoiceBulk(kDrumUserRow);
        ASSERT_TRUE(runUntil([&] { return !ended.isEmpty(); }));
        ASSERT_TRUE(rig.link.settle());
        EXPECT_FALSE(ended.first().first().toBool());
        ASSERT_EQ(told.size(), 2);
        const QRegularExpressionMatch sent =
            QRegularExpression(
                QStringLiteral("^Drum User: (\\d+) of 32 voices sent; the rest unchanged on the device$"))
                .match(told.first());
        ASSERT_TRUE(sent.hasMatch()) << told.first().toStdString();
        EXPECT_GT(sent.captured(1).toInt(), 0);
        EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, sent.captured(1).toInt()));
        EXPECT_FALSE(rig.bankEqualsDevice(kDrumUser, 32));
        EXPECT_EQ(told.last(), QStringLiteral("MIDI Port Write Error!"));
        EXPECT_FALSE(rig.bulkTimer()->isActive());
    }
}

// A request withdrawn before anything came leaves the library as it was.
TEST_F(TransferTest, AStopBeforeAnyVoiceCameChangesNothing)
{
    TransferRig rig({.onDevice = false});
    QSignalSpy kept(rig.doc, &TalvoIMemAPIQObject::bulkReceiveKept);
    QSignalSpy modified(rig.doc, &TalvoIMemAPIQObject::voiceLibraryModified);
    rig.doc->requestUserVoiceBulk(kDrumUserRow);
    rig.doc->stopBulkRequest();
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_TRUE(modified.isEmpty());
    EXPECT_FALSE(rig.doc->isVoiceLibraryDirty());
    EXPECT_EQ(rig.doc->m_dirty, 0);
}

// A receive replaced by a transfer started elsewhere ends for the dialogs at
// once, as a cancel with what came kept (here nothing); the document's stop
// then touches the newer transfer no more than its timer does.
TEST_F(TransferTest, AReceiveReplacedElsewhereEndsAsCancelledAndItsStopLeavesTheNewOne)
{
    TransferRig rig({.onDevice = false});
    QSignalSpy errors(rig.doc, &TalvoIMemAPIQObject::bulkRcvErrorOccurred);
    QSignalSpy modified(rig.doc, &TalvoIMemAPIQObject::voiceLibraryModified);
    rig.doc->requestUserVoiceBulk(kDrumUserRow);
    ASSERT_EQ(rig.bulk().GetState(), CBulk::kReqBank);

    ASSERT_EQ(rig.memory().BulkDumpVoice(kDrumUser, 0, nullptr), 1);
    EXPECT_EQ(ints(errors), QList<int>{CBulk::kCancelled});
    EXPECT_EQ(modified.size(), 0);
    EXPECT_FALSE(rig.doc->isVoiceLibraryDirty());

    const qsizetype sent = rig.recorder.messages().size();
    rig.doc->stopBulkRequest();
    rig.doc->bulkTimer();
    EXPECT_EQ(rig.bulk().GetState(), CBulk::kSend);
    EXPECT_EQ(rig.recorder.messages().size(), sent);
    rig.memory().stopBulkRequest();
}

TEST_F(TransferTest, SetMonitorVoiceStoresAndAnswersWhetherThereIsAVoiceToSend)
{
    TransferRig rig({.onDevice = false});
    int bank = 0, voice = 0;
    ITalvoVoiceData::ImportFile file = &rig;

    EXPECT_FALSE(rig.doc->setMonitorVoice(-2, 5, nullptr, true));
    rig.doc->getMonitorVoice(bank, voice, file);
    EXPECT_EQ(std::tie(bank, voice, file), std::make_tuple(-2, 5, nullptr));

    EXPECT_TRUE(rig.doc->setMonitorVoice(1, 5, nullptr, false));
    EXPECT_FALSE(rig.doc->setMonitorVoice(1, 5, nullptr, false));
    EXPECT_TRUE(rig.doc->setMonitorVoice(1, 5, nullptr, true));
}

// A window coming to the front returns the device to the edit buffer only
// after another voice went to it: the first one after the start sends nothing.
TEST_F(TransferTest, TheEditBufferIsTakenBackOnlyAfterAnotherVoiceWasMonitored)
{
    TransferRig rig({.onDevice = false});
    EXPECT_FALSE(rig.doc->setMonitorVoice(-1, 0, nullptr, false));
    EXPECT_TRUE(rig.doc->setMonitorVoice(1, 5, nullptr, false));
    EXPECT_TRUE(rig.doc->setMonitorVoice(-1, 0, nullptr, false));
    EXPECT_FALSE(rig.doc->setMonitorVoice(-2, -1, nullptr, true));
    EXPECT_FALSE(rig.doc->setMonitorVoice(-1, 0, nullptr, false));
    EXPECT_TRUE(rig.doc->setMonitorVoice(-1, 0, nullptr, true));
}

TEST_F(TransferTest, MonitorVoiceSendsTheStoredVoiceToTheDevice)
{
    TransferRig rig({});
    ASSERT_TRUE(rig.linked);
    rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 1);
    ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 6));
    ASSERT_NE(lockedVoiceImage(rig.api, *rig.hub, kDrumUser, 6), rig.device.editBuffer(devicetest::kDrum));
    QSignalSpy progress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);

    rig.doc->monitorVoice(kDrumUser, 6);
    ASSERT_TRUE(runUntil([&] { return ints(progress).contains(100); }));
    ASSERT_TRUE(rig.link.settle());

    // Monitoring auditions the voice in the device's edit buffer and stores nothing.
    EXPECT_EQ(rig.device.editBuffer(devicetest::kDrum), lockedVoiceImage(rig.api, *rig.hub, kDrumUser, 6));
    EXPECT_NE(rig.device.voice(kDrumUser, 6), lockedVoiceImage(rig.api, *rig.hub, kDrumUser, 6));
    EXPECT_TRUE(rig.device.rejectLog().isEmpty());
}

// Whatever the edit's origin, the device playing another voice gets it: an
// edit received from the device, and one of no recorded origin (a
// project's, or the first of a run).
TEST_F(TransferTest, MonitorEditBufferSendsTheEditWhateverItsOrigin)
{
    for (const bool received : {false, true}) {
        SCOPED_TRACE(received ? "received from the device" : "no origin recorded");
        TransferRig rig({});
        ASSERT_TRUE(rig.linked);
        if (received) {
            QSignalSpy modified(rig.doc, &TalvoIMemAPIQObject::voiceLibraryModified);
            ASSERT_TRUE(rig.memory().requestEditBuffBulk(rig.doc));
            ASSERT_TRUE(runUntil([&] { return modified.size() > 0; }));
            ASSERT_TRUE(rig.link.settle());
        }
        ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 4));
        {
            TMemApiLocker locker(rig.api);
            ASSERT_EQ(rig.hub->CopyToEditBuff(kDrumUser, 4, false), 1);
        }
        short bank = 0, voice = 0;
        bool notStored = false;
        rig.doc->getEditBufferVoice(bank, voice, notStored);
        ASSERT_TRUE(notStored);
        const QByteArray edit = lockedEditBuffer(rig.api, *rig.hub, kDrumUser);
        ASSERT_NE(rig.device.editBuffer(devicetest::kDrum), edit);
        QSignalSpy ended(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded);

        rig.doc->monitorEditBuffVoice(kDrumUser, 0);
        ASSERT_TRUE(runUntil([&] { return !ended.isEmpty(); }));
        ASSERT_TRUE(rig.link.settle());

        EXPECT_EQ(rig.device.editBuffer(devicetest::kDrum), edit);
        EXPECT_TRUE(rig.device.rejectLog().isEmpty());
    }
}

// An upload, or a recall refused at its start, sets the project's mark when
// a flag says so and never clears one an edit set.
TEST_F(TransferTest, AnUploadOrARefusedRecallChangesOnlyTheProjectFlag)
{
    const struct {
        bool uploading;
        bool documentDirty;
        bool editBufferDirty;
        int32_t projectBefore;
        int32_t projectAfter;
    } cases[] = {
        {true, false, false, 1, 1},
        {true, false, false, 0, 0},
        {true, true, false, 0, 1},
        {true, false, true, 0, 1},
        {false, false, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uploading << c.documentDirty << c.editBufferDirty << c.projectBefore);
        TransferRig rig({.onDevice = false});
        rig.doc->m_dirty = c.projectBefore;
        QSignalSpy modified(rig.doc, &TalvoIMemAPIQObject::voiceLibraryModified);
        QSignalSpy loaded(rig.doc, &TalvoIMemAPIQObject::editBufferLoaded);
        QSignalSpy dirty(rig.doc, &TalvoIMemAPIQObject::onDirty);

        rig.doc->OnRecallComplete(c.uploading, c.documentDirty, c.editBufferDirty);

        EXPECT_EQ(rig.doc->m_dirty, c.projectAfter);
        EXPECT_FALSE(rig.doc->isVoiceLibraryDirty());
        EXPECT_FALSE(rig.doc->isEditBufferDirty());
        EXPECT_EQ(modified.size() + loaded.size() + dirty.size(), 0);
        EXPECT_TRUE(rig.cs.lookups.isEmpty());
    }
}

TEST_F(TransferTest, ADownloadOfTheEditBufferClosesOtherKindsEditorsOnlyOnceTheToolbarIsThere)
{
    const struct {
        const char* name;
        bool withClientServices;
        bool toolbarOpen;
    } cases[] = {
        {"toolbar open", true, true},
        {"toolbar not open", true, false},
        {"no client services", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig({.onDevice = false, .withClientServices = c.withClientServices});
        QWidget* element = rig.cs.installEditor(NormalElementModule::guid, 1);
        rig.cs.markOpen(NormalElementModule::guid, 1);
        if (c.toolbarOpen) {
            rig.cs.installEditor(DialogsModule::guid, 11);
            rig.cs.markOpen(DialogsModule::guid, 11);
        }
        short kind = -1, bank = 0, voice = 0;
        rig.hub->GetEditBufferInfo(kind, bank, voice);
        rig.memory().SetOpenWindowVoiceType(kind == 0 ? 1 : 0);
        rig.memory().SetCompareFlag(1);
        QSignalSpy loaded(rig.doc, &TalvoIMemAPIQObject::editBufferLoaded);
        QSignalSpy compare(rig.doc, &TalvoIMemAPIQObject::enterCompareMode);

        // The recall ends on a thread of its own.
        offThread([&] { rig.doc->OnRecallComplete(false, false, true); });
        EXPECT_TRUE(loaded.isEmpty());
        QCoreApplication::sendPostedEvents(rig.doc, RecallCompleted::kType);

        EXPECT_EQ(rig.doc->m_dirty, 1);
        EXPECT_TRUE(rig.doc->isEditBufferDirty());
        EXPECT_FALSE(rig.doc->isVoiceLibraryDirty());
        EXPECT_EQ(rig.memory().GetCompareFlag(), 0);
        EXPECT_TRUE(loaded.contains(QList<QVariant>{short(-2), short(-2)}));
        EXPECT_EQ(compare.size(), 1);
        EXPECT_EQ(rig.cs.closes.contains(element), c.toolbarOpen);

        if (!c.withClientServices)
            rig.api->MAPI_associate(&rig.recorder, &rig.prefs, 0, &rig.cs);
        rig.doc->uiEvent(2);
        EXPECT_EQ(rig.cs.closes.count(element), 1);
    }
}

// The device plays a voice of its own until it gets the edit the windows
// show: the start's, or the one a loaded state brought. It is sent once the
// windows are up, at once when they are, and once only.
TEST_F(TransferTest, TheEditOfTheStartOrOfALoadedStateIsSentOnceTheWindowsAreUp)
{
    const QPair<QUuid, int> monitorDialog(VoiceLibraryModule::guid, 3);
    for (const bool windowsUp : {false, true}) {
        SCOPED_TRACE(windowsUp ? "a load after the windows" : "a load before the windows");
        TransferRig rig({.onDevice = false});
        choosePorts(rig);
        EXPECT_TRUE(rig.doc->editBufferOwed());
        if (windowsUp) {
            rig.cs.installEditor(DialogsModule::guid, 11);
            rig.cs.markOpen(DialogsModule::guid, 11);
            rig.doc->uiEvent(2);
            EXPECT_EQ(rig.cs.opens.count(monitorDialog), 1);
            EXPECT_FALSE(rig.doc->editBufferOwed());
            rig.cs.opens.clear();
        }

        // A load runs on the host's thread; its send waits for the GUI thread's events.
        offThread([&] { rig.doc->editBufferRestored(); });
        EXPECT_TRUE(rig.cs.opens.isEmpty());
        QCoreApplication::sendPostedEvents(rig.doc, EditBufferOwed::kType);
        EXPECT_EQ(rig.cs.opens.count(monitorDialog), windowsUp ? 1 : 0);
        EXPECT_EQ(rig.doc->editBufferOwed(), !windowsUp);
        rig.doc->uiEvent(2);
        rig.doc->uiEvent(2);
        EXPECT_EQ(rig.cs.opens.count(monitorDialog), 1);
        EXPECT_FALSE(rig.doc->editBufferOwed());
    }
}

// An edit replaced while no port is connected, or none is chosen for the
// device's input, reaches the device when one is: the start's edit of a host
// without ports says no port error.
TEST_F(TransferTest, AnEditLoadedWithoutAPortIsSentWhenThePortConnects)
{
    const QPair<QUuid, int> monitorDialog(VoiceLibraryModule::guid, 3);
    TransferRig rig({.onDevice = false});
    rig.cs.installEditor(DialogsModule::guid, 11);
    rig.cs.markOpen(DialogsModule::guid, 11);
    rig.doc->uiEvent(2);
    EXPECT_TRUE(rig.cs.opens.isEmpty());
    EXPECT_TRUE(rig.doc->editBufferOwed());
    rig.api->MAPI_associate(nullptr, &rig.prefs, 0, nullptr);

    offThread([&] { rig.doc->editBufferRestored(); });
    QCoreApplication::sendPostedEvents(rig.doc, EditBufferOwed::kType);
    EXPECT_TRUE(rig.cs.opens.isEmpty());
    EXPECT_TRUE(rig.doc->editBufferOwed());

    offThread([&] { rig.api->MAPI_associate(&rig.recorder, &rig.prefs, 0, nullptr); });
    QCoreApplication::sendPostedEvents(rig.doc, EditBufferOwed::kType);
    EXPECT_TRUE(rig.cs.opens.isEmpty());
    EXPECT_TRUE(rig.doc->editBufferOwed());

    // As the setup dialog's OK chooses the ports.
    choosePorts(rig);
    rig.api->MAPI_associate(&rig.recorder, &rig.prefs, 0, nullptr);
    QCoreApplication::sendPostedEvents(rig.doc, EditBufferOwed::kType);
    EXPECT_EQ(rig.cs.opens.count(monitorDialog), 1);
    EXPECT_FALSE(rig.doc->editBufferOwed());

    // A port connected again owes nothing.
    rig.api->MAPI_associate(&rig.recorder, &rig.prefs, 0, nullptr);
    QCoreApplication::sendPostedEvents(rig.doc, EditBufferOwed::kType);
    EXPECT_EQ(rig.cs.opens.count(monitorDialog), 1);
}

} // namespace
