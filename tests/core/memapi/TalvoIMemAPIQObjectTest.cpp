/*
 * Checks the document object alone, built without a memory interface, and at the end one that
 * belongs to an interface whose description failed. The thread running a test plays the GUI
 * thread, and offThread plays a foreign one. No event loop runs here: work queued from the foreign
 * thread waits until the test calls sendPostedEvents, so a check before that call sees the request
 * and a check after it sees the effect. Signal spies and the event counter tell how often
 * something arrived. The table of operations near the end is run in order against one shared
 * document.
 */
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "tests/support/BrokenDescription.h"
#include "tests/support/RecordingDialogs.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// Counts the events of one type that are delivered to the object it watches.
class EventCounter : public QObject {
public:
    explicit EventCounter(int type) : m_type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (int(event->type()) == m_type)
            ++count;
        // False passes the event on to the watched object, so it is counted and still handled.
        // Swallowing it would leave the queued call unrun, and the second round of the NotifyAll
        // test depends on it having run.
        return false;
    }

private:
    int m_type;
};

// Joins before returning, so lambdas may capture the test's locals by reference and the calls are
// over when the next line checks. The work must not wait for the calling thread to deliver an
// event, since that thread is blocked in the join.
void offThread(const std::function<void()>& work)
{
    std::thread thread(work);
    thread.join();
}

} // namespace

TEST(TalvoIMemAPIQObjectTest, OffThreadNotifyAllQueuesAtMostOneEvent)
{
    TalvoIMemAPIQObject doc(nullptr);
    EventCounter counter(NotifyAllMessage::kType);
    doc.installEventFilter(&counter);

    // The calling thread delivers nothing while it is joined here, so the second call surely finds
    // the first one's event still queued. Two calls therefore give a count of 1.
    offThread([&] {
        doc.NotifyAll();
        doc.NotifyAll();
    });
    QCoreApplication::sendPostedEvents(&doc);
    EXPECT_EQ(counter.count, 1);

    // Once the queued one has run, the next call queues again.
    offThread([&] { doc.NotifyAll(); });
    QCoreApplication::sendPostedEvents(&doc);
    EXPECT_EQ(counter.count, 2);
}

TEST(TalvoIMemAPIQObjectTest, OffThreadRemoteFocusDeliversTheLastTripleOnce)
{
    TalvoIMemAPIQObject doc(nullptr);
    QSignalSpy focus(&doc, &TalvoIMemAPIQObject::remoteControlFocus);
    offThread([&] {
        doc.internalRemoteControlFocus(1, 2, 3);
        doc.internalRemoteControlFocus(4, 5, 6);
    });
    // Off the GUI thread the call only leaves a request; the signal comes with the delivery on the
    // next line. By then 4, 5, 6 has replaced 1, 2, 3.
    EXPECT_EQ(focus.count(), 0);
    QCoreApplication::sendPostedEvents(&doc);
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.at(0), (QVariantList{4, 5, 6}));

    // In the GUI thread the signal is emitted inside the call, so the count reaches 2 with no
    // event delivered in between.
    doc.internalRemoteControlFocus(7, 8, 9);
    EXPECT_EQ(focus.count(), 2);
}

TEST(TalvoIMemAPIQObjectTest, WindowOpenRequestsReachTheGuiThread)
{
    TalvoIMemAPIQObject doc(nullptr);
    QSignalSpy open(&doc, &TalvoIMemAPIQObject::openGuiWindow);
    QSignalSpy dirty(&doc, &TalvoIMemAPIQObject::onDirty);
    offThread([&] {
        doc.internalOpenGuiWindow(3, 2, 1);
        // Unlike remote focus requests, these two are not merged: the first still opens its
        // window, and this one arrives as onDirty and not as a second openGuiWindow.
        doc.internalOpenGuiWindow(-1, -1, -1);
    });
    QCoreApplication::sendPostedEvents(&doc);
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open.at(0), (QVariantList{3, 2, 1}));
    // The all -1 triple means "the edit buffer changed".
    EXPECT_EQ(dirty.count(), 1);
    EXPECT_TRUE(doc.isEditBufferDirty());
}

TEST(TalvoIMemAPIQObjectTest, OtherEventTypesAndForeignRecallEventsAreIgnored)
{
    TalvoIMemAPIQObject doc(nullptr);
    QSignalSpy dirty(&doc, &TalvoIMemAPIQObject::onDirty);
    QSignalSpy loaded(&doc, &TalvoIMemAPIQObject::editBufferLoaded);
    // A plain QEvent that carries only the type number of a recall event. A handler that trusted
    // the number and cast would read members this object does not have. postEvent takes ownership,
    // so the events must come from the heap and are not deleted here.
    QCoreApplication::postEvent(&doc, new QEvent(static_cast<QEvent::Type>(RecallCompleted::kType)));
    QCoreApplication::postEvent(&doc, new QEvent(static_cast<QEvent::Type>(2345)));
    QCoreApplication::sendPostedEvents(&doc);
    EXPECT_EQ(dirty.count() + loaded.count(), 0);
}

TEST(TalvoIMemAPIQObjectTest, EditBufferDirtySignalsOnlyChangesAndOnlyInTheGuiThread)
{
    TalvoIMemAPIQObject doc(nullptr);
    QSignalSpy dirty(&doc, &TalvoIMemAPIQObject::onDirty);
    doc.dirty(true);
    doc.dirty(true);
    EXPECT_EQ(dirty.count(), 1);
    // The flag itself changes at once on the foreign thread, but no signal is emitted: the count
    // stays at 1 while the flag already reads false.
    offThread([&] { doc.setEditBufferDirty(false); });
    EXPECT_EQ(dirty.count(), 1);
    EXPECT_FALSE(doc.isEditBufferDirty());

    // The library's flag is the document's and changes silently.
    QSignalSpy any(&doc, &TalvoIMemAPIQObject::onDirty);
    // Set under one name and read under the other, then the reverse, which shows that both pairs
    // of methods work on a single flag.
    doc.setDocDirty(true);
    EXPECT_TRUE(doc.isVoiceLibraryDirty());
    doc.setVoiceLibraryDirty(false);
    EXPECT_FALSE(doc.isDocDirty());
    EXPECT_EQ(any.count(), 0);
}

TEST(TalvoIMemAPIQObjectTest, TimersStartSingleShotInTheGuiThread)
{
    TalvoIMemAPIQObject doc(nullptr);
    doc.startTimer(nullptr, 10);
    // Delivers anything the null timer may have queued, so that mishandling it would show here and
    // not in a later step.
    QCoreApplication::sendPostedEvents(&doc);

    QTimer timer;
    offThread([&] { doc.startTimer(&timer, 1000); });
    // Qt lets a timer be started only from the thread it lives in, so the foreign call must leave
    // it inactive until the event is delivered.
    EXPECT_FALSE(timer.isActive());
    QCoreApplication::sendPostedEvents(&doc);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 1000);

    doc.startTimer(&timer, 2000);
    EXPECT_EQ(timer.interval(), 2000);
    offThread([&] { doc.stopTimer(&timer); });
    QCoreApplication::sendPostedEvents(&doc);
    EXPECT_FALSE(timer.isActive());
}

TEST(TalvoIMemAPIQObjectTest, WidgetsOnlyInTheGuiThreadAndWithAnInterface)
{
    TalvoIMemAPIQObject doc(nullptr);
    // This runs in the GUI thread, so the null answers come from the missing interface alone.
    EXPECT_EQ(doc.mainWidget(), nullptr);
    EXPECT_EQ(doc.topLevelWidget(), nullptr);
}

TEST(TalvoIMemAPIQObjectTest, QtCastAnswersTheObjectAndBothMixIns)
{
    TalvoIMemAPIQObject doc(nullptr);
    // With several base classes, each base part can lie at its own address. The expected value is
    // therefore cast to the base that was asked for, not compared with the plain object address.
    EXPECT_EQ(doc.qt_cast("TalvoIMemAPIQObject"), static_cast<QObject*>(&doc));
    EXPECT_EQ(doc.qt_cast("QObject"), static_cast<QObject*>(&doc));
    EXPECT_EQ(doc.qt_cast("NS_Utilities::TDocuSaveLoad"), static_cast<NS_Utilities::TDocuSaveLoad*>(&doc));
    EXPECT_EQ(doc.qt_cast("ITalvoVoiceData"), static_cast<ITalvoVoiceData*>(&doc));
    EXPECT_EQ(doc.qt_cast("QWidget"), nullptr);
    EXPECT_EQ(doc.qt_cast(nullptr), nullptr);
}

TEST(TalvoIMemAPIQObjectTest, MixInOverridesKeepTheLibraryOutOfTheStreamProtocol)
{
    TalvoIMemAPIQObject doc(nullptr);
    EXPECT_EQ(doc.DSL_moduleName(), QStringLiteral("Talvo Editor"));
    EXPECT_STREQ(doc.DSL_hostAppName(), "Talvo Editor Application Name");
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    EXPECT_EQ(doc.DSL_saveViaStream(stream, 0), 0);
    EXPECT_TRUE(bytes.isEmpty());
    doc.m_dirty = 1;
    // Without a memory interface there is no session to discard.
    EXPECT_EQ(doc.DSL_newSession(), 0);
    EXPECT_EQ(doc.m_untitledCounter, 1);
    EXPECT_TRUE(doc.m_extensions.isEmpty());
}

TEST(TalvoIMemAPIQObjectTest, MonitorVoiceChangesOnlyWhenAskedOrDifferent)
{
    TalvoIMemAPIQObject doc(nullptr);
    int bank = 0, voice = 0;
    // Any non-null address will do: it only has to differ from the nullptr that the getter must
    // write.
    void* file = &bank;
    doc.getMonitorVoice(bank, voice, file);
    EXPECT_EQ(bank, -2);
    EXPECT_EQ(voice, -1);
    EXPECT_EQ(file, nullptr);

    // Bank -2 is "none": stored, but answered false.
    EXPECT_FALSE(doc.setMonitorVoice(-2, 5, nullptr, true));
    doc.getMonitorVoice(bank, voice, file);
    EXPECT_EQ(voice, 5);

    // With false as the last argument the answer is true only for a change: 1, 7 differs from the
    // stored -2, 5, but the same pair again does not. With true, the repeated pair is answered
    // true as well.
    EXPECT_TRUE(doc.setMonitorVoice(1, 7, nullptr, false));
    EXPECT_FALSE(doc.setMonitorVoice(1, 7, nullptr, false));
    EXPECT_TRUE(doc.setMonitorVoice(1, 7, nullptr, true));
    doc.setMonitorMode(true);
    EXPECT_TRUE(doc.monitorMode());
}

TEST(TalvoIMemAPIQObjectTest, DrumKeyChannelIsSignalledEvenWhenUnchanged)
{
    TalvoIMemAPIQObject doc(nullptr);
    QSignalSpy channel(&doc, &TalvoIMemAPIQObject::signalDrumKeyNoteChange);
    EXPECT_EQ(doc.getCurrDrumKeyChannel(), 0);
    doc.setCurrDrumKeyChannel(12);
    // The repeated 12 still signals, giving two signals for one change, so a receiver cannot take
    // the signal as proof of a new channel.
    doc.setCurrDrumKeyChannel(12);
    EXPECT_EQ(channel.count(), 2);
    EXPECT_EQ(doc.getCurrDrumKeyChannel(), 12);
}

TEST(TalvoIMemAPIQObjectTest, VoiceDataCastWorksFromALibraryOpenedAtRunTime)
{
    // The macro is set by the build and must expand to a string literal, as QStringLiteral accepts
    // nothing else.
    QLibrary module(QStringLiteral(VORN_TEST_VOICEDATA_MODULE));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    using Cast = ITalvoVoiceData* (*)(QObject*);
    // The symbol is looked up by its plain name, so the module has to export it unmangled. The
    // compiler cannot check the cast: the Cast alias must be kept equal to the function's real
    // signature by hand.
    auto cast = reinterpret_cast<Cast>(module.resolve("vorn_test_voiceData"));
    ASSERT_NE(cast, nullptr);

    TalvoIMemAPIQObject doc(nullptr);
    // The cast made inside the module must give the same address as the one the test program
    // computes itself.
    EXPECT_EQ(cast(&doc), static_cast<ITalvoVoiceData*>(&doc));
    QObject plain;
    EXPECT_EQ(cast(&plain), nullptr);
}

namespace {

// One operation of the voice-data interface on a model that failed to build:
// true when it answered its "no model" value.
struct NoModelCase {
    const char* name;
    // Operations without an answer end in a plain true, so for them the case only shows that the
    // call returns.
    std::function<bool(TalvoIMemAPIQObject&)> answersNothing;
};

// The cases share one document and run in this order, so an entry must not leave state that a
// later one would notice; suppressMIDI, for one, is switched on and off again.
const NoModelCase kNoModelCases[] = {
    {"loadImportFile", [](auto& d) { return d.loadImportFile(QStringLiteral("x.kbx")) == nullptr; }},
    {"closeImportFile", [](auto& d) { return d.closeImportFile(nullptr), true; }},
    {"copyToMainVoices", [](auto& d) { return !d.copyToMainVoices(nullptr, 0, 0, 0, 0, true); }},
    {"importBankName", [](auto& d) { return d.importBankName(nullptr, 0).isNull(); }},
    {"importBankType", [](auto& d) { return d.importBankType(nullptr, 0) == -1; }},
    {"importVoiceName", [](auto& d) { return d.importVoiceName(nullptr, 0, 0).isNull(); }},
    {"bankName", [](auto& d) { return d.bankName(0).isNull(); }},
    {"bankType", [](auto& d) { return d.bankType(0) == -1; }},
    {"shortBankName", [](auto& d) { return d.shortBankName(0, 0).isNull(); }},
    {"isBankEditable", [](auto& d) { return !d.isBankEditable(0); }},
    {"nthDisplayBank",
     [](auto& d) {
         // Starting at 9 proves that the call itself wrote the zeros.
         short table = 9, msb = 9, lsb = 9;
         return d.nthDisplayBank(0, table, msb, lsb).isNull() && table == 0 && msb == 0 && lsb == 0;
     }},
    {"voiceName", [](auto& d) { return d.voiceName(0, 0).isNull(); }},
    {"voiceNameCategory",
     [](auto& d) {
         // Filled beforehand so that a null category shows it was cleared; voiceNameAndCategory
         // below must instead leave its category as it was.
         QString category = QStringLiteral("x");
         return d.voiceNameCategory(0, 0, category).isNull() && category.isNull();
     }},
    {"setVoiceName", [](auto& d) { return !d.setVoiceName(0, 0, QStringLiteral("Name")); }},
    {"initVoice", [](auto& d) { return !d.initVoice(0, 0); }},
    {"loadToEditBuffer", [](auto& d) { return !d.loadToEditBuffer(0, 0, true); }},
    {"storeEditBuffer", [](auto& d) { return !d.storeEditBuffer(0, 0) && !d.isDocDirty(); }},
    {"setCompareMode", [](auto& d) { return d.setCompareMode(true), !d.compareMode(); }},
    {"copyToClipboard", [](auto& d) { return !d.copyToClipboard(0, 0, 0, nullptr); }},
    {"pasteFromClipboard", [](auto& d) { return !d.pasteFromClipboard(0, 0); }},
    {"moveVoices", [](auto& d) { return !d.moveVoices(0, 0, 1, 2); }},
    {"monitor transmissions",
     [](auto& d) {
         d.monitorImportVoice(nullptr, 0, 0);
         d.monitorEditBuffVoice(0, 0);
         return !d.monitorVoice(0, 0);
     }},
    {"getEditBufferVoice",
     [](auto& d) {
         short bank = 0, voice = 0;
         bool notStored = false;
         return !d.getEditBufferVoice(bank, voice, notStored);
     }},
    {"canPasteFromClipboard", [](auto& d) { return !d.canPasteFromClipboard(0, 0); }},
    {"getEditVoiceName", [](auto& d) { return d.ObserveEditVoiceName(), d.getEditVoiceName().isNull(); }},
    {"setEditVoiceName", [](auto& d) { return d.setEditVoiceName(QStringLiteral("Pad"), 0), true; }},
    {"getEditVoiceType",
     [](auto& d) {
         // The 7 has to survive: without a model this call leaves its outputs untouched.
         int kind = 7;
         QString name;
         d.getEditVoiceType(kind, name);
         return kind == 7 && name.isNull();
     }},
    {"getVoiceData",
     [](auto& d) {
         QByteArray data;
         return !d.getVoiceData(0, 0, 0, data) && data.isEmpty();
     }},
    {"setVoiceData", [](auto& d) { return !d.setVoiceData(0, 0, QByteArray("u\0\0\0", 4)); }},
    {"plug-in boards",
     [](auto& d) {
         d.selectPluginBoard(0, true);
         d.initPluginBoardData();
         d.setPluginBoardCheck(true);
         return true;
     }},
    {"flush",
     [](auto& d) {
         QSignalSpy loaded(&d, &TalvoIMemAPIQObject::editBufferLoaded);
         d.flush(false);
         return loaded.isEmpty();
     }},
    {"suppressMIDI", [](auto& d) { return d.suppressMIDI(true), d.suppressMIDI(false), true; }},
    {"stopBulkRequest", [](auto& d) { return d.stopBulkRequest(), true; }},
    {"voiceNameAndCategory",
     [](auto& d) {
         QString category = QStringLiteral("x");
         return d.voiceNameAndCategory(0, 0, 0, category).isNull() && category == QStringLiteral("x");
     }},
};

} // namespace

TEST(TalvoIMemAPIQObjectTest, EveryOperationAnswersItsNoModelValueWhenTheDescriptionFailed)
{
    RecordingDialogs dialogs;
    TalvoIMemAPI* api = TalvoIMemAPITestAccess::Create(kBrokenDescriptionFolder);
    // A failed description still yields an interface and a document, which is why each operation
    // needs an answer for having no model.
    ASSERT_NE(api, nullptr);
    TalvoIMemAPIQObject* doc = api->qself();
    ASSERT_NE(doc, nullptr);
    QSignalSpy dirtied(doc, &TalvoIMemAPIQObject::onDirty);
    for (const NoModelCase& c : kNoModelCases)
        EXPECT_TRUE(c.answersNothing(*doc)) << c.name;
    // Covers the whole table at once: even the refused stores, pastes and renames must not report
    // the edit buffer as changed.
    EXPECT_EQ(dirtied.count(), 0);
    api->Release();
}
