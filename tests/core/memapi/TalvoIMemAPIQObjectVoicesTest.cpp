/*
 * These tests exercise the document object behind the editor windows: storing and loading voices,
 * compare mode, refreshes, closing editors, voice names, MIDI suppression and bank queries. A test
 * typically puts a voice into the edit buffer through doc, acts on it, then reads the outcome from
 * signal spies, from hub, from the windows recorded by cs or from the messages recorded by proxy.
 * One volume parameter stands for the edit buffer's content, because it can be written, read back
 * and recognised in the sent bytes. Spies and recordings start after the setup calls, since
 * loading and marking dirty have effects of their own that would spoil the counts.
 */
#include "tests/core/memapi/DocumentFixture.h"

#include "memapi/ModuleIdentifiers.h"

#include <QSignalSpy>
#include <QThread>
#include <QUuid>

#include <functional>
#include <string>
#include <vector>

namespace {

// kNrmComVolume: 40 00 01, one byte 00-7F.
constexpr short kCommon = 0x40;
constexpr short kVolume = 0x01;

int volume(TalvoIMemAPI* api)
{
    return api->MAPI_getIndParam(kCommon, kVolume, 0, false, nullptr);
}

// Writes as a user edit, so outside a suppression scope the value also goes to the device. Values
// must stay within 00-7F to fit the single data byte.
void setVolume(TalvoIMemAPI* api, int value)
{
    api->MAPI_setIndParam(kCommon, kVolume, 0, value, 0, IMemAPI::kUserEdit);
}

// Every data byte between F0 and F7 of every message is below 0x80.
bool dataBytesClean(const QList<QByteArray>& messages)
{
    for (const QByteArray& message : messages) {
        // The bounds skip the first and last byte, F0 and F7, which are themselves above 7F. A
        // message of fewer than three bytes has nothing between them and passes.
        for (qsizetype i = 1; i + 1 < message.size(); ++i) {
            // Plain char may be signed, in which case E9 would read as -23 and slip under the
            // limit; the cast makes it 233.
            if (static_cast<unsigned char>(message.at(i)) >= 0x80)
                return false;
        }
    }
    return true;
}

// A thread of its own that runs each call given to it while the caller waits.
class OtherThread {
public:
    OtherThread()
    {
        // An object can only be moved by the thread it currently lives in, and only without a
        // parent, so this happens here, before the thread starts, on a worker created parentless.
        m_worker->moveToThread(&m_thread);
        // The worker now belongs to the other thread, so it is deleted there as that thread
        // finishes, not by this class's destructor.
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }
    ~OtherThread()
    {
        m_thread.quit();
        // Destroying a QThread that is still running aborts the program, so the destructor waits
        // for the event loop ended by quit to return.
        m_thread.wait();
    }
    // The caller blocks until the call has returned, so lambdas may capture the caller's locals by
    // reference and the steps of a test stay in strict order. Calling this from the other thread
    // itself would deadlock.
    void run(const std::function<void()>& call)
    {
        QMetaObject::invokeMethod(m_worker, call, Qt::BlockingQueuedConnection);
    }
    // Identifies the thread for comparison with the writer recorded for each message.
    QThread* thread() { return &m_thread; }

private:
    QThread m_thread;
    QObject* m_worker = new QObject;
};

} // namespace

using DocumentOperationsTest = DocumentTest;

struct DocumentWithoutServicesTest : DocumentTest {
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is already false when
    // SetUp runs.
    DocumentWithoutServicesTest() { withClientServices = false; }
};

TEST_F(DocumentOperationsTest, StoringTheEditBufferMarksTheLibraryNotTheWindows)
{
    const short bank = bankNamed("Norm");
    ASSERT_GE(bank, 0);
    // Done before the spy exists, so that a signal from this call is not counted as one from the
    // store.
    doc->dirty(true);
    QSignalSpy dirty(doc, &TalvoIMemAPIQObject::onDirty);
    QSignalSpy stored(doc, &TalvoIMemAPIQObject::voiceStored);
    ASSERT_TRUE(doc->storeEditBuffer(bank, 3));
    // Storing clears the edit buffer's dirty state without emitting onDirty, while the document as
    // a whole becomes dirty because its library changed.
    EXPECT_EQ(dirty.count(), 0);
    EXPECT_FALSE(doc->isEditBufferDirty());
    EXPECT_TRUE(doc->isDocDirty());
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.at(0), (QVariantList{int(bank), 3}));
}

TEST_F(DocumentWithoutServicesTest, LoadingAStoredVoiceNeedsClientServices)
{
    const short bank = bankNamed("Norm");
    QSignalSpy loaded(doc, &TalvoIMemAPIQObject::editBufferLoaded);
    // The bank and voice are the ordinary ones other tests load; without client services the call
    // returns false and emits no load signal.
    EXPECT_FALSE(doc->loadToEditBuffer(bank, 0, false));
    EXPECT_EQ(loaded.count(), 0);
}

TEST_F(DocumentOperationsTest, LoadingAVoiceResetsTheBufferStateAndTellsTheWindows)
{
    const short bank = bankNamed("Norm");
    doc->dirty(true);
    QSignalSpy loaded(doc, &TalvoIMemAPIQObject::editBufferLoaded);
    QSignalSpy compare(doc, &TalvoIMemAPIQObject::enterCompareMode);
    ASSERT_TRUE(doc->loadToEditBuffer(bank, 2, true));
    EXPECT_FALSE(doc->isEditBufferDirty());
    // flush's marker first, then the voice's location.
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.at(1), (QVariantList{bank, short(2)}));
    EXPECT_EQ(compare.count(), 1);

    short at = -1, voice = -1;
    bool notStored = true;
    // A false return is not a failure here: the bank and voice are still filled in. The call
    // returns true for an edit buffer that no bank holds, as the test with the bank past the last
    // shows.
    EXPECT_FALSE(doc->getEditBufferVoice(at, voice, notStored));
    EXPECT_EQ(at, bank);
    EXPECT_EQ(voice, 2);

    // The monitor dialog sends the edit buffer.
    EXPECT_TRUE(cs.opens.contains(FakeClientServices::EditorKey(VoiceLibraryModule::guid, 3)));
    // Both start at 0 so that the -1 expected in the bank must have been written by the call.
    int monitorBank = 0, monitorVoice = 0;
    void* file = nullptr;
    doc->getMonitorVoice(monitorBank, monitorVoice, file);
    EXPECT_EQ(monitorBank, -1);
}

TEST_F(DocumentOperationsTest, CompareModeShowsTheStoredVoiceAndGoesBackToTheEdit)
{
    const short bank = bankNamed("Norm");
    ASSERT_TRUE(doc->loadToEditBuffer(bank, 0, false));
    const int storedVolume = volume(api);
    // The edit must differ from the stored value or the switch could not be seen: a stored 90
    // gives 91, any other value gives 90.
    const int edited = storedVolume == 90 ? 91 : 90;
    setVolume(api, edited);

    // Created after the load, which emits enterCompareMode itself.
    QSignalSpy compare(doc, &TalvoIMemAPIQObject::enterCompareMode);
    QSignalSpy loaded(doc, &TalvoIMemAPIQObject::editBufferLoaded);
    doc->setCompareMode(true);
    // Entering twice is deliberate. The repeat emits enterCompareMode again, but opens no second
    // dialog and loads nothing again, so the kept edit is not overwritten by the stored voice.
    doc->setCompareMode(true);
    EXPECT_TRUE(doc->compareMode());
    EXPECT_EQ(cs.opens.count(FakeClientServices::EditorKey(DialogsModule::guid, 36)), 1);
    EXPECT_EQ(compare.count(), 2);
    EXPECT_EQ(compare.at(1), QVariantList{true});
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(volume(api), storedVolume);
    // Every bound control is greyed while comparing.
    bool visible = false, enabled = true;
    // The enabled flag starts true, so it is false afterwards only if the call wrote it.
    api->MAPI_getIndParamEditState(kCommon, kVolume, 0, visible, enabled);
    EXPECT_FALSE(enabled);

    doc->setCompareMode(false);
    EXPECT_FALSE(doc->compareMode());
    EXPECT_EQ(cs.opens.count(FakeClientServices::EditorKey(DialogsModule::guid, 34)), 1);
    // With a stored volume of 100, the edit is 90, comparing shows 100, and leaving brings back
    // 90.
    EXPECT_EQ(volume(api), edited);
}

// An edit buffer from the device of a kind no bank holds reports the bank
// past the last: no stored voice to compare with, so nothing is kept or
// loaded, and a write made while comparing stays after leaving.
TEST_F(DocumentOperationsTest, CompareModeWithTheBankPastTheLastKeepsTheEditBuffer)
{
    CBulk& bulk = hub->GetBulk();
    // No bank or voice number together with an unmatched kind forces the location to be reported
    // as the number of banks, one past the last valid index.
    bulk.SetEditBuffVoice(-1, -1);
    bulk.SetEditBuffKind(99);
    short bank = -1, voice = -1;
    bool notStored = false;
    ASSERT_TRUE(doc->getEditBufferVoice(bank, voice, notStored));
    ASSERT_EQ(bank, hub->GetLibCateNum());
    const int before = volume(api);
    const int edited = before == 90 ? 91 : 90;

    doc->setCompareMode(true);
    EXPECT_TRUE(doc->compareMode());
    EXPECT_EQ(cs.opens.count(FakeClientServices::EditorKey(DialogsModule::guid, 36)), 1);
    EXPECT_EQ(volume(api), before);
    // Still the -1 set above, which shows that entering compare mode loaded no stored voice.
    EXPECT_EQ(bulk.GetEditBuffCategory(), -1);
    setVolume(api, edited);
    doc->setCompareMode(false);

    EXPECT_FALSE(doc->compareMode());
    EXPECT_EQ(cs.opens.count(FakeClientServices::EditorKey(DialogsModule::guid, 34)), 1);
    // Had leaving restored a kept copy, the volume would be back at its earlier value.
    EXPECT_EQ(volume(api), edited);
}

TEST_F(DocumentWithoutServicesTest, CompareModeDoesNothing)
{
    QSignalSpy compare(doc, &TalvoIMemAPIQObject::enterCompareMode);
    doc->setCompareMode(true);
    // The mode is not entered at all, so no window is told of a change.
    EXPECT_FALSE(doc->compareMode());
    EXPECT_EQ(compare.count(), 0);
}

TEST_F(DocumentOperationsTest, FlushMarksTheBufferReloadedBeforeRefreshingEveryControl)
{
    QStringList order;
    // Both handlers append to the same list, which records the order between the signal and the
    // control refresh.
    QObject::connect(doc, &TalvoIMemAPIQObject::editBufferLoaded, doc, [&](short bank, short voice) {
        order << QStringLiteral("loaded %1 %2").arg(bank).arg(voice);
    });
    RefreshProbe control;
    control.onRefresh = [&] { order << QStringLiteral("refresh"); };
    const unsigned int key = MAPI_observerKey(kCommon, kVolume, 0);
    api->MAPI_registerObserver(&control, key);
    doc->flush(false);
    // The probe is a local registered by pointer, so it is removed before it goes out of scope.
    api->MAPI_unregisterObserver(&control, key);
    EXPECT_EQ(order, (QStringList{QStringLiteral("loaded -1 -1"), QStringLiteral("refresh")}));
}

TEST_F(DocumentOperationsTest, EditorsOfAnotherVoiceKindCloseOnlyAfterTheKindIsKnown)
{
    QWidget* element = cs.installEditor(NormalElementModule::guid, 2);
    QWidget* lfo = cs.installEditor(LFOModule::guid, 4);
    QWidget* drumKey = cs.installEditor(DrumKeyModule::guid, 1);
    QWidget* toolbar = cs.installEditor(DialogsModule::guid, 11);
    for (const auto& key : {FakeClientServices::EditorKey(NormalElementModule::guid, 2),
                            FakeClientServices::EditorKey(LFOModule::guid, 4),
                            FakeClientServices::EditorKey(DrumKeyModule::guid, 1),
                            FakeClientServices::EditorKey(DialogsModule::guid, 11)})
        cs.markOpen(key.first, key.second);
    short kind = 0, bank = 0, voice = 0;
    hub->GetEditBufferInfo(kind, bank, voice);

    // -1 means no kind has been seen yet. The first call then only records the current kind, and
    // the second finds it unchanged, so neither closes a window.
    ASSERT_EQ(api->memory()->GetOpenWindowVoiceType(), -1);
    doc->CloseUnwantedEditorWindows();
    EXPECT_EQ(api->memory()->GetOpenWindowVoiceType(), kind);
    doc->CloseUnwantedEditorWindows();
    EXPECT_TRUE(cs.closes.isEmpty());

    // Another kind seen last: the windows of a kind close, in order; the dialogs stay.
    api->memory()->SetOpenWindowVoiceType(kind + 1);
    // Any remembered kind other than the current one triggers the closing; kind + 1 is simply a
    // different number. Afterwards the current kind is remembered again.
    doc->CloseUnwantedEditorWindows();
    // The drum key window closes before the LFO window although it was marked open after it, so
    // the order does not follow the order of opening.
    EXPECT_EQ(cs.closes, (QList<QWidget*>{element, drumKey, lfo}));
    EXPECT_FALSE(cs.closes.contains(toolbar));
    EXPECT_EQ(api->memory()->GetOpenWindowVoiceType(), kind);
}

// The kind comes from the loaded voice's bank: no edit-buffer dump is needed
// for the windows of the other kind to close.
TEST_F(DocumentOperationsTest, LoadingALibraryVoiceOfAnotherKindClosesTheOtherKindsEditors)
{
    const short normal = bankNamed("Norm");
    const short drum = bankNamed("Drum");
    ASSERT_GE(normal, 0);
    ASSERT_GE(drum, 0);
    QWidget* element = cs.installEditor(NormalElementModule::guid, 2);
    QWidget* drumKey = cs.installEditor(DrumKeyModule::guid, 1);
    QWidget* toolbar = cs.installEditor(DialogsModule::guid, 11);
    // The window pointer starts null and is the only thing tested; the call's return value is
    // ignored.
    const auto isOpen = [&](const QUuid& module, int id) {
        QWidget* window = nullptr;
        cs.CS_isEditorOpened(module, id, &window);
        return window != nullptr;
    };
    cs.markOpen(DialogsModule::guid, 11);

    // Each step may open windows before its load, and the last two flags say which are open after
    // it. Windows close only where the kind changes: the element window at the first drum voice,
    // the drum key window on the return to normal.
    struct Step {
        const char* what;
        short bank;
        bool openElement, openDrumKey;
        bool elementRemains, drumKeyRemains;
    } const steps[] = {
        {"a normal voice first", normal, true, false, true, false},
        {"another normal voice", normal, true, false, true, false},
        {"a drum voice", drum, false, false, false, false},
        {"another drum voice", drum, false, true, false, true},
        {"a normal voice again", normal, false, false, false, false},
    };
    short voice = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.openElement)
            cs.markOpen(NormalElementModule::guid, 2);
        if (step.openDrumKey)
            cs.markOpen(DrumKeyModule::guid, 1);
        // The voice number goes up with each step, from 0 to 4, so two steps in the same bank
        // still load different voices.
        ASSERT_TRUE(doc->loadToEditBuffer(step.bank, voice++, false));
        EXPECT_EQ(isOpen(NormalElementModule::guid, 2), step.elementRemains);
        EXPECT_EQ(isOpen(DrumKeyModule::guid, 1), step.drumKeyRemains);
        EXPECT_TRUE(isOpen(DialogsModule::guid, 11));
    }
    // Exactly one close for each of the two kind changes; steps within a kind add none.
    EXPECT_EQ(cs.closes, (QList<QWidget*>{element, drumKey}));
    EXPECT_FALSE(cs.closes.contains(toolbar));
}

TEST_F(DocumentOperationsTest, EditVoiceKindFollowsTheBankName)
{
    struct Case {
        const char* bankText;
        int kind;
        const char* kindName;
    } const cases[] = {{"Norm", 0, "Normal"}, {"Drum", 1, "Drum"}, {"Plug", 2, "Plugin"}};
    for (const Case& c : cases) {
        const short bank = bankNamed(c.bankText);
        ASSERT_GE(bank, 0) << c.bankText;
        ASSERT_TRUE(doc->loadToEditBuffer(bank, 0, false));
        // Starts at a value no case expects, so kind 0 for the normal bank cannot pass by
        // accident.
        int kind = -1;
        QString name;
        doc->getEditVoiceType(kind, name);
        EXPECT_EQ(kind, c.kind) << c.bankText;
        EXPECT_EQ(name, QLatin1String(c.kindName));
    }
}

TEST_F(DocumentOperationsTest, AShortNameReplacesTheWholeOldName)
{
    ASSERT_TRUE(doc->loadToEditBuffer(bankNamed("Norm"), 0, false));
    doc->ObserveEditVoiceName();
    QSignalSpy changed(doc, &TalvoIMemAPIQObject::editVoiceNameChanged);
    doc->setEditVoiceName(QStringLiteral("Piano 1"), 0);
    EXPECT_EQ(doc->getEditVoiceName(), QStringLiteral("Piano 1"));
    // The second name is shorter on purpose: if only its three characters were written, the result
    // would be "Padno 1".
    doc->setEditVoiceName(QStringLiteral("Pad"), 0);
    EXPECT_EQ(doc->getEditVoiceName(), QStringLiteral("Pad"));
    ASSERT_FALSE(changed.isEmpty());
    // Only the last signal is compared, so a name change may be announced in more than one step.
    EXPECT_EQ(changed.last(), (QVariantList{QStringLiteral("Pad"), 0}));
}

TEST_F(DocumentOperationsTest, NameCharactersAbove127NeverLeaveAsData)
{
    ASSERT_TRUE(doc->loadToEditBuffer(bankNamed("Norm"), 0, false));
    doc->ObserveEditVoiceName();
    // Drops the messages recorded so far, so only those of the rename are checked.
    proxy.clear();
    // The second and third characters are 233 and 255, neither of which fits a seven-bit data
    // byte.
    doc->setEditVoiceName(QString::fromLatin1("P\xE9\xFF"), 0);
    EXPECT_TRUE(dataBytesClean(proxy.messages()));
    EXPECT_NE(doc->getEditVoiceName().at(1), QChar(0xE9));
}

TEST_F(DocumentOperationsTest, SuppressingMidiNests)
{
    // An end without a beginning is remembered: the count goes to -1, and the next beginning only
    // brings it back to 0, so MIDI is still not suppressed after it. Two more make it 2, and it
    // takes two ends to release it.
    doc->suppressMIDI(false);
    EXPECT_FALSE(hub->IsMIDISuppressed());
    doc->suppressMIDI(true);
    EXPECT_FALSE(hub->IsMIDISuppressed());
    doc->suppressMIDI(true);
    doc->suppressMIDI(true);
    EXPECT_TRUE(hub->IsMIDISuppressed());
    doc->suppressMIDI(false);
    EXPECT_TRUE(hub->IsMIDISuppressed());
    doc->suppressMIDI(false);
    EXPECT_FALSE(hub->IsMIDISuppressed());
}

// Two windows refreshing at once on two threads: each thread's refresh
// writes stay silent, however the scopes overlap, and a thread whose scope
// has ended writes to the device while the other's goes on.
TEST_F(DocumentOperationsTest, OverlappingSuppressionsHoldForTheirOwnThreads)
{
    OtherThread other;
    // Writes the volume from the other thread, so the scope that applies is the other thread's
    // own.
    const auto there = [&](int value) { other.run([&] { setVolume(api, value); }); };
    proxy.clear();

    doc->suppressMIDI(true);
    // The other thread opens two nested scopes while this one holds a single scope.
    other.run([&] {
        doc->suppressMIDI(true);
        doc->suppressMIDI(true);
    });
    setVolume(api, 0x11);
    there(0x12);
    doc->suppressMIDI(false);
    // This thread's scope has ended, so 21 is the first value sent; 11 and 12 were both written
    // under suppression.
    setVolume(api, 0x21);
    there(0x13);
    // One of its two ends leaves the other thread's refresh going.
    other.run([&] { doc->suppressMIDI(false); });
    there(0x14);
    setVolume(api, 0x22);
    // Asked from a thread with no scope left, the hub still answers true, because the other thread
    // holds one.
    EXPECT_TRUE(hub->IsMIDISuppressed());
    // An end too many here releases nothing there.
    doc->suppressMIDI(false);
    there(0x15);
    // Settles the extra end: this thread's count goes from -1 to 0, not to 1. Without it the debt
    // would remain, and with a full scope the hub would still report suppression below.
    doc->suppressMIDI(true);
    other.run([&] { doc->suppressMIDI(false); });
    there(0x23);
    EXPECT_FALSE(hub->IsMIDISuppressed());

    std::vector<std::string> sent;
    QList<QThread*> writers;
    for (const RecordingProxy::Write& write : proxy.writes()) {
        sent.push_back(write.bytes.toHex(' ').toStdString());
        writers.append(write.thread);
    }
    // Only the writes made outside a scope appear: after the address 40 00 01 comes the value, 21,
    // 22 and 23. The silent ones were 11 to 15.
    EXPECT_EQ(sent,
              (std::vector<std::string>{
                  "f0 7d 10 4b 40 00 01 21 f7", "f0 7d 10 4b 40 00 01 22 f7", "f0 7d 10 4b 40 00 01 23 f7"}));
    EXPECT_EQ(writers, (QList<QThread*>{QThread::currentThread(), QThread::currentThread(), other.thread()}));
}

TEST_F(DocumentOperationsTest, BankQueriesOutsideTheListsAnswerNothing)
{
    EXPECT_TRUE(doc->bankName(-1).isNull());
    EXPECT_EQ(doc->bankType(-1), -1);
    EXPECT_FALSE(doc->isBankEditable(1000));
    short table = 9, msb = 9, lsb = 9;
    EXPECT_TRUE(doc->nthDisplayBank(1000, table, msb, lsb).isNull());
    // The three outputs start at 9, so an untouched set would add up to 27.
    EXPECT_EQ(table + msb + lsb, 0);
    QString category = QStringLiteral("kept");
    EXPECT_TRUE(doc->voiceNameAndCategory(127, 127, 0, category).isNull());
    // This query leaves the caller's category alone when it finds nothing, unlike
    // voiceNameCategory, which sets it to null for a voice outside the bank.
    EXPECT_EQ(category, QStringLiteral("kept"));
}

// The library lists a bank until the first null name, so a blank stored name
// must come back empty but not null.
TEST_F(DocumentOperationsTest, ABlankStoredNameIsEmptyAndOnlyPastTheBanksEndIsNull)
{
    const short bank = bankNamed("Norm");
    ASSERT_GE(bank, 0);
    QString category;
    for (const char* blank : {"", "          "}) {
        SCOPED_TRACE(blank);
        hub->GetDizMem().SetVoiceName(bank, 4, QLatin1String(blank));
        const QString name = doc->voiceNameCategory(bank, 4, category);
        EXPECT_FALSE(name.isNull());
        // Trimmed first, because the name may come back padded with spaces.
        EXPECT_TRUE(name.trimmed().isEmpty());
    }
    // 127 is the last voice number of a bank, so its name must not be null; -1 and 128 lie just
    // outside on either side.
    EXPECT_FALSE(doc->voiceNameCategory(bank, 127, category).isNull());
    for (short outside : {-1, 128}) {
        EXPECT_TRUE(doc->voiceNameCategory(bank, outside, category).isNull());
        EXPECT_TRUE(category.isNull());
    }
}
