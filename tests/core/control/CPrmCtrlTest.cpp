/*
 * Exercises the hub as a whole: building it from a description folder, its ports, the queue of
 * changed editor addresses, value access and the links between parameters. Most tests build a hub
 * from the shipped set, write through it and compare a digest, stored bytes or drained addresses.
 * The queue is tested first from one thread, then with a drain task fed by another thread. A
 * further test takes the port away while a second thread is sending, which relies on the lock of
 * the memory interface.
 */
#include "core/control/CPrmCtrl.h"

#include "core/control/CMidiCtrl.h"
#include "memapi/TMemApiLocker.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/HubDrainTask.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingProxy.h"
#include "utilities/SystemUtilities.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

using Address = HubDrainTask::Address;

using Hub = HubTest;

TEST_F(Hub, BuildsTheShippedSetAndRebuildsItAlike)
{
    CPrmCtrl hub(nullptr);
    RecordingProxy proxy;
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    EXPECT_EQ(hub.GetModelName(), QStringLiteral("TALVO-VORN"));
    EXPECT_EQ(hub.GetDescriptionFile(), kShippedFolder + QStringLiteral("TALVO-VORN.tpm"));
    EXPECT_GT(hub.GetBlkCount(), 0);
    EXPECT_GT(hub.GetDizMem().GetCategoryCount(), 0);
    const QByteArray first = modelDigest(hub);

    // Port, suppression and a queued address are set between the two builds, because a rebuild
    // must replace the model and keep these three.
    hub.SetMIDI(&proxy, 0);
    hub.SuppressMIDI(true);
    hub.EditorAddressChanged({1, 3, 0});
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    EXPECT_EQ(modelDigest(hub), first);
    // The port is still suppressed after the rebuild; lifting the suppression brings back the same
    // proxy without another SetMIDI.
    EXPECT_EQ(hub.MIDI(0), nullptr);
    hub.SuppressMIDI(false);
    EXPECT_EQ(hub.MIDI(0), &proxy);
    EXPECT_EQ(hub.GetMainPrmCtrl(), &hub);
    EXPECT_EQ(hub.GetLibraryPrmCtrl(), nullptr);
    int block = 0, element = 0, param = 0;
    ASSERT_TRUE(hub.GetEditorAddressChange(block, element, param));
    EXPECT_EQ((Address{block, element, param}), (Address{1, 3, 0}));
}

TEST_F(Hub, AFailingFirstReaderEndsTheBuilding)
{
    QTemporaryDir folder;
    QFile empty(folder.filePath(QStringLiteral("TALVO-VORN.tpm")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("[common_info]\r\nedit_mode=1\r\n");
    // Closing flushes the text to disk, so it has to come before the hub opens the file by its
    // path.
    empty.close();
    CPrmCtrl hub(nullptr);
    // The file holds nothing but [common_info], so the build returns 0 and the message types,
    // blocks and preset flag all stay at zero.
    EXPECT_EQ(hub.CreatePrmCtrl(0, folder.path()), 0);
    EXPECT_EQ(hub.GetMidiFormat().GetMidiTypeSize(), 0);
    EXPECT_EQ(hub.GetBlkCount(), 0);
    EXPECT_EQ(hub.GetPresetDataLoaded(), 0);
}

// The format F07D104B has four bytes, so position 2 lies inside it and position 20 far beyond its
// end. The build must then return 0, leave no blocks behind and log the number of the template,
// here 0.
TEST_F(Hub, ATemplateThatCannotFormItsMessagesFailsTheBuilding)
{
    QTemporaryDir folder;
    const QString path = shippedWith(folder,
                                     {{"[ParameterChange]\r\nmidi_type=0\r\nmidi_format=4,F07D104B\r\n"
                                       "device_num_pos=2",
                                       "[ParameterChange]\r\nmidi_type=0\r\nmidi_format=4,F07D104B\r\n"
                                       "device_num_pos=20"}});
    // The capture has to exist before the build, since the message is logged during CreatePrmCtrl.
    LogCapture log("vorn.control");
    CPrmCtrl hub(nullptr);
    EXPECT_EQ(hub.CreatePrmCtrl(0, path), 0);
    EXPECT_EQ(hub.GetBlkCount(), 0);
    ASSERT_FALSE(log.messages().isEmpty());
    EXPECT_TRUE(log.messages().first().startsWith(QStringLiteral("template 0 ")));
}

TEST_F(Hub, PresetStoreFlag)
{
    CPrmCtrl hub(nullptr);
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    // The write cannot happen, but the voices are in memory.
    hub.StorePresetVoice(QStringLiteral("/proc/no-such-folder/TALVO-VORNPRESETS"));
    EXPECT_EQ(hub.GetPresetDataLoaded(), 1);
    FakePrefs prefs;
    // Values pass both ways in associateHub: device number and channel go from the preferences to
    // the hub, the preset flag from the hub to the preferences. The two numbers must therefore be
    // set before the call.
    prefs.setProperty(FakePrefs::kDeviceNumber, 3);
    prefs.setProperty(FakePrefs::kMidiChannel, 5);
    RecordingProxy proxy;
    associateHub(hub, &proxy, prefs);
    EXPECT_EQ(prefs.getProperty(FakePrefs::kPresetLoaded).toInt(), 1);
    EXPECT_EQ(hub.GetDeviceNumber(), 3);
    EXPECT_EQ(hub.GetMidiCh(), 5);
    EXPECT_EQ(hub.MIDI(0), &proxy);
}

TEST_F(Hub, PortsAndSuppression)
{
    CPrmCtrl hub(nullptr);
    RecordingProxy device, remote, other;
    hub.SetMIDI(&device, 0);
    hub.SetMIDI(&remote, 1);
    // There are two ports, 0 and 1. Setting port 2 or -1 is ignored, and asking for either gives
    // null.
    hub.SetMIDI(&other, 2);
    hub.SetMIDI(&other, -1);
    EXPECT_EQ(hub.MIDI(0), &device);
    EXPECT_EQ(hub.MIDI(1), &remote);
    EXPECT_EQ(hub.MIDI(2), nullptr);
    EXPECT_EQ(hub.MIDI(-1), nullptr);
    // Suppression hides the port without forgetting it, so no second SetMIDI is needed afterwards.
    hub.SuppressMIDI(true);
    EXPECT_EQ(hub.MIDI(0), nullptr);
    hub.SuppressMIDI(false);
    EXPECT_EQ(hub.MIDI(0), &device);
    EXPECT_FALSE(CPrmCtrl::IsRemoteCtrlMode());
    _RCPARAM_INFO info;
    EXPECT_EQ(hub.ChangeParam(&info), 0);
}

// A memory task that never runs: it only counts the wake-ups it is given.
class CountingTask : public MemAPITask {
public:
    using MemAPITask::MemAPITask;
    void run() override {}
    // Adding 0 returns the count in one atomic step and leaves it unchanged.
    int32_t wakes() { return InterlockedExchangeAdd(&m_wakeCount, 0); }
};

// The hub gets no memory interface here, so the test itself takes the addresses and the order
// stays predictable.
struct Queue : ::testing::Test {
    CPrmCtrl hub{nullptr};

    // Takes addresses until the hub reports none left, which also moves the queue's position
    // behind the last one taken.
    QList<Address> drain()
    {
        QList<Address> taken;
        Address a;
        while (hub.GetEditorAddressChange(a.block, a.element, a.param))
            taken.append(a);
        return taken;
    }
};

// Five calls give four addresses, because a repeated address stays a single entry while it is
// pending.
TEST_F(Queue, DeliversOnceInKeyOrder)
{
    hub.EditorAddressChanged({76, 16, 1});
    hub.EditorAddressChanged({76, 16, 0});
    hub.EditorAddressChanged({1, 3, 0});
    hub.EditorAddressChanged({1, 3, 0});
    // The element keeps its low byte only: 256 is 0x100 and comes back as 0.
    hub.EditorAddressChanged({1, 256, 0});
    EXPECT_EQ(drain(), (QList<Address>{{1, 0, 0}, {1, 3, 0}, {76, 16, 0}, {76, 16, 1}}));
}

TEST_F(Queue, WrapsRoundFromAfterTheLastKey)
{
    hub.EditorAddressChanged({2, 0, 0});
    hub.EditorAddressChanged({5, 0, 0});
    int block = 0, element = 0, param = 0;
    // The two reads take block 2 and then block 5, which leaves the position behind 5.
    ASSERT_TRUE(hub.GetEditorAddressChange(block, element, param));
    ASSERT_TRUE(hub.GetEditorAddressChange(block, element, param));
    EXPECT_EQ(block, 5);
    // The position is past the largest key; a smaller one queued now comes next.
    hub.EditorAddressChanged({1, 0, 0});
    hub.EditorAddressChanged({3, 0, 0});
    EXPECT_EQ(drain(), (QList<Address>{{1, 0, 0}, {3, 0, 0}}));
}

// Both kinds of empty queue are tried, one never filled and one filled and drained. The outputs
// must keep 7, 8 and 9, so a caller has to look at the result before using them.
TEST_F(Queue, AnEmptyQueueLeavesTheOutputsAlone)
{
    int block = 7, element = 8, param = 9;
    EXPECT_FALSE(hub.GetEditorAddressChange(block, element, param));
    hub.EditorAddressChanged({1, 2, 3});
    drain();
    EXPECT_FALSE(hub.GetEditorAddressChange(block, element, param));
    EXPECT_EQ((Address{block, element, param}), (Address{7, 8, 9}));
}

TEST_F(Queue, ALinkedWriteQueuesEveryParameterItRewrites)
{
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    // kNrmRevType (40 01 00, two bytes) rewrites kNrmRevParam1-16 (40 01 02 ... 20).
    unsigned char address[] = {0x40, 0x01, 0x00};
    unsigned char type[] = {0x00, 0x00};
    bool linked = false;
    // The written address 40 01 00 is not among those expected afterwards: the queue reports what
    // the link rewrote, not what the caller wrote itself.
    ASSERT_TRUE(hub.SetData(0, address, type, linked, 1, 0, false, 0));
    ASSERT_TRUE(linked);
    QList<Address> expected;
    // Each parameter takes two bytes, so the steps from 02 to 20 hex give 16 addresses.
    for (int param = 0x02; param <= 0x20; param += 2)
        expected.append({0x40, 0x01, param});
    EXPECT_EQ(drain(), expected);
}

TEST(QueueWake, OneWakeForAnAddressAlreadyPending)
{
    FakeMemAPI* api = new FakeMemAPI;
    CountingTask* task = nullptr;
    // The factory notes the task it makes, so that the test can read its wake count later.
    api->setTaskFactory([&task](FakeMemAPI* fake) { return task = new CountingTask(fake); });
    {
        // The inner block ends the hub before the test gives up its reference to the memory
        // interface.
        CPrmCtrl hub(api);
        hub.EditorAddressChanged({1, 3, 0});
        hub.EditorAddressChanged({1, 3, 0});
        ASSERT_NE(task, nullptr);
        // The second call finds the address still pending and adds neither an entry nor a wake, so
        // one read empties the queue.
        EXPECT_EQ(task->wakes(), 1);
        int block = 0, element = 0, param = 0;
        EXPECT_TRUE(hub.GetEditorAddressChange(block, element, param));
        EXPECT_FALSE(hub.GetEditorAddressChange(block, element, param));
    }
    api->Release();
}

TEST(QueueWake, TheDrainTaskTakesWhatAnotherThreadQueues)
{
    FakeMemAPI* api = new FakeMemAPI;
    {
        CPrmCtrl hub(api);
        HubDrainTask* task = nullptr;
        // The factory needs the hub's address and can only be set after the hub is built. This
        // works because the hub does not ask for its task in the constructor.
        api->setTaskFactory([&](FakeMemAPI* fake) { return task = new HubDrainTask(fake, &hub); });
        constexpr int kAddresses = 200;
        QThread* producer = QThread::create([&hub] {
            // Each i gives its own address, for example 199 gives {12, 7, 1}, so no entry merges
            // with another and all 200 must arrive.
            for (int i = 0; i < kAddresses; ++i)
                hub.EditorAddressChanged({i / 16, i % 16, 1});
        });
        producer->start();
        // Waiting here means that every address has been queued before the test starts to wait for
        // the drain.
        producer->wait();
        delete producer;
        ASSERT_NE(task, nullptr);
        ASSERT_TRUE(task->waitForTaken(kAddresses));
        QList<Address> taken = task->taken();
        // The order in which the task takes addresses depends on how the two threads interleave.
        // Sorting by block * 16 + element restores i, as 12 * 16 + 7 is 199.
        std::sort(taken.begin(), taken.end(), [](const Address& a, const Address& b) {
            return a.block * 16 + a.element < b.block * 16 + b.element;
        });
        ASSERT_EQ(taken.size(), kAddresses);
        for (int i = 0; i < kAddresses; ++i)
            EXPECT_EQ(taken.at(i), (Address{i / 16, i % 16, 1}));
        // The task drains this hub; it ends before the hub does.
        task->requestTermination();
        task->wait();
    }
    api->Release();
}

// A proxy that notes every write made after it was withdrawn.
class WithdrawnProxy : public RecordingProxy {
public:
    // The flag is read at the start of the write, so a write that begins after the withdrawal
    // counts as late. The counters are atomic because the sender thread raises them while the test
    // thread reads them.
    int write(int length, const void* bytes) override
    {
        if (withdrawn.load())
            lateWrites.fetch_add(1);
        writesSeen.fetch_add(1);
        return RecordingProxy::write(length, bytes);
    }
    std::atomic<bool> withdrawn{false};
    std::atomic<int> lateWrites{0};
    std::atomic<int> writesSeen{0};
};

TEST(HubThreads, AWithdrawnProxyIsNeverWrittenAgain)
{
    FakeMemAPI* api = new FakeMemAPI;
    {
        CPrmCtrl hub(api);
        // Reading the message formats alone is enough for ParamChange to form its messages; the
        // rest of the model is not built.
        ASSERT_EQ(hub.GetMidiFormat().MakeList(kShippedFolder + QStringLiteral("TALVO-VORN.tpm")), 1);
        WithdrawnProxy proxy;
        hub.SetMIDI(&proxy, 0);
        std::atomic<bool> stop{false};
        std::atomic<int> sentAfter{0};
        QThread* sender = QThread::create([&] {
            const QByteArray address = bytes("400100");
            const QByteArray value = bytes("0142");
            while (!stop.load()) {
                CMidiCtrl(&hub, 0).ParamChange(0, adr(address), adr(value), 2, -1);
                // Counts passes of the loop that end after the withdrawal, whether or not anything
                // reached the proxy. Without it the test could stop before the sender had tried
                // the missing port.
                if (proxy.withdrawn.load())
                    sentAfter.fetch_add(1);
            }
        });
        sender->start();
        // Fifty writes show that the sender is running, so the port is taken away in the middle of
        // traffic.
        while (proxy.writesSeen.load() < 50)
            QThread::yieldCurrentThread();
        {
            // As the memory interface withdraws a proxy: under its lock.
            TMemApiLocker locker(api);
            // Both steps stay under one lock. A sender holding that lock for its lookup and write
            // either finishes before the flag goes up or finds no port.
            hub.SetMIDI(nullptr, 0);
            proxy.withdrawn.store(true);
        }
        while (sentAfter.load() < 50)
            QThread::yieldCurrentThread();
        stop.store(true);
        // The thread uses the hub, the proxy and the counters of this block by reference, so it
        // must have ended before they go out of scope.
        sender->wait();
        delete sender;
        EXPECT_EQ(proxy.lateWrites.load(), 0);
    }
    api->Release();
}

// One hub serves all tests of this suite, so a test must not leave changes in it that another
// would see.
struct Access : Hub {
    static inline CPrmCtrl* hub = nullptr;
    static void SetUpTestSuite()
    {
        // The static function here hides the one of the base, which gtest would then not call, so
        // it is called by hand. The teardown does the same in reverse order.
        Hub::SetUpTestSuite();
        hub = new CPrmCtrl(nullptr);
        ASSERT_EQ(hub->CreatePrmCtrl(0, kShippedFolder), 1);
    }
    static void TearDownTestSuite()
    {
        delete hub;
        hub = nullptr;
        Hub::TearDownTestSuite();
    }
};

TEST_F(Access, ValueTextsFitTheirBuffer)
{
    QByteArray cutoff = bytes("40010A");
    PRMINFO info;
    ASSERT_EQ(hub->GetPrmInfo(0, reinterpret_cast<unsigned char*>(cutoff.data()), info), 1);
    EXPECT_EQ(info.dispStyle, 122); // the set's EqFreq table
    unsigned char value[] = {0x00, 0x34};
    char text[16];
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(hub->GetValToStr(0, reinterpret_cast<unsigned char*>(cutoff.data()), value, text, 16), 1);
    EXPECT_STREQ(text, "8.0kHz");
    std::memset(text, 'x', sizeof text);
    // With room for four bytes the text is cut to three characters and a terminating zero. The
    // fifth byte keeps its x, which shows that nothing was written past the given size.
    ASSERT_EQ(hub->GetValToStr(0, reinterpret_cast<unsigned char*>(cutoff.data()), value, text, 4), 1);
    EXPECT_STREQ(text, "8.0");
    EXPECT_EQ(text[4], 'x');

    QByteArray nowhere = bytes("7F7F7F");
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(hub->GetValToStr(0, reinterpret_cast<unsigned char*>(nowhere.data()), value, text, 16), 0);
    EXPECT_EQ(text[0], 'x');
}

TEST_F(Access, TablesAndNumbers)
{
    EXPECT_EQ(hub->GetStrTblKeyData(22, 0x1234), QStringLiteral("8.0kHz"));
    // The number of tables is one past the last valid index and gives an empty text.
    EXPECT_TRUE(hub->GetStrTblKeyData(hub->GetStrTblNum(), 0).isEmpty());
    const unsigned char five[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    // The bytes are joined with the highest first into 32 bits, so of five bytes the first, 01,
    // drops out. Two bytes give 0x0102 and none gives 0.
    EXPECT_EQ(CPrmCtrl::GetCnvData(5, five), 0x02030405u);
    EXPECT_EQ(CPrmCtrl::GetData(five, 2), 0x0102u);
    EXPECT_EQ(CPrmCtrl::GetData(five, 0), 0u);
    const BLK& first = hub->GetEditorBlk().Blocks().first();
    // An offset equal to the memory size is one past the last byte and reads as not dirty.
    EXPECT_EQ(hub->GetParamDirtyFlag(0, first.memSize), 0);
    EXPECT_EQ(hub->GetBlkParamCount(0), first.paramCount);
    EXPECT_EQ(hub->GetBlkParamCount(hub->GetBlkCount()), 0);
    unsigned char flag = 9;
    unsigned char* flags = nullptr;
    // A block index past the end fails and leaves the caller's flag at 9.
    EXPECT_EQ(hub->GetBlkAndParamDirtyFlag(hub->GetBlkCount(), flag, flags), 0);
    EXPECT_EQ(flag, 9);
}

// Here the outputs are set to 0 even though the call returns -1, unlike the address queue, which
// leaves them alone when it is empty.
TEST_F(Access, NothingRecordedForTheEditBuffer)
{
    short type = 9, category = 9, voice = 9;
    EXPECT_EQ(hub->GetEditBufferInfo(type, category, voice), -1);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(voice, 0);
}

TEST_F(Access, ConversionsFollowTheAssignStyle)
{
    QByteArray cutoff = bytes("40010A");
    unsigned char* address = reinterpret_cast<unsigned char*>(cutoff.data());
    PRMINFO info;
    ASSERT_EQ(hub->GetPrmInfo(0, address, info), 1);
    unsigned char data[4] = {};
    ASSERT_EQ(hub->MidiToDataMin(0, address, info.min, data), 1);
    // The comparison takes info.size bytes of the buffer, so the two-byte parameter has to give 00
    // 22 for its minimum and 00 3C for its maximum.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(data), info.size), bytes("0022"));
    ASSERT_EQ(hub->MidiToDataMax(0, address, info.max, data), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(data), info.size), bytes("003C"));
    QByteArray nowhere = bytes("7F7F7F");
    EXPECT_EQ(hub->MidiToData(0, reinterpret_cast<unsigned char*>(nowhere.data()), data, data), 0);
}

} // namespace

namespace {

// The shipped set's arpeggio rule: part k's switch at 37 0k 08 (on = bit 1)
// stays on only where the receive channel at 37 0k 03 agrees.
TEST_F(Hub, StoringRunsTheSpecialFunctions)
{
    CPrmCtrl hub(nullptr);
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    // The pokes set the scene without running the rule; the store below sets it off. Parts 0 and 5
    // share channel 01 and part 3 is on 02, so storing part 5's switch turns part 3 off and leaves
    // part 0 on.
    poke(hub, "370008", "02");
    poke(hub, "370003", "01");
    poke(hub, "370308", "02");
    poke(hub, "370303", "02");
    poke(hub, "370503", "01");
    ASSERT_EQ(store(hub, "370508", "02"), 1);
    EXPECT_EQ(storedBytes(hub, "370308"), bytes("00"));
    EXPECT_EQ(storedBytes(hub, "370008"), bytes("02"));
    EXPECT_EQ(storedBytes(hub, "370508"), bytes("02"));
    Address changed;
    // Only the switch of part 3 is queued, the one value the rule changed; the stored switch
    // itself is not.
    ASSERT_TRUE(hub.GetEditorAddressChange(changed.block, changed.element, changed.param));
    EXPECT_EQ(changed, (Address{0x37, 3, 8}));
    EXPECT_FALSE(hub.GetEditorAddressChange(changed.block, changed.element, changed.param));

    // A write no function lists, and one to no parameter, change nothing else.
    const QByteArray before = modelDigest(hub);
    ASSERT_EQ(store(hub, "37050B", "64"), 1);
    EXPECT_EQ(store(hub, "7F7F7F", "01"), 0);
    EXPECT_EQ(modelDigest(hub), before);
    EXPECT_FALSE(hub.GetEditorAddressChange(changed.block, changed.element, changed.param));
}

TEST_F(Hub, LinksThroughTheHub)
{
    CPrmCtrl hub(nullptr);
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    RecordingProxy proxy;
    hub.SetMIDI(&proxy, 0);
    QByteArray type = bytes("400100");
    auto* address = reinterpret_cast<unsigned char*>(type.data());
    EXPECT_EQ(hub.SetParamDirtyFlag(0, address, 1), 1);

    // A value written into the edit memory wholesale: the definitions follow
    // it again, no value changes and nothing is sent.
    poke(hub, "400100", "0142");
    const QByteArray before = modelDigest(hub);
    // The poke changed the type bytes but not the definitions that depend on them, which is why a
    // reset is needed before the cutoff can be looked up.
    hub.ResetLink();
    EXPECT_EQ(modelDigest(hub), before);
    PRMINFO cutoff;
    ASSERT_EQ(hub.GetPrmInfo(0, const_cast<unsigned char*>(adr(bytes("40010A"))), cutoff), 1);
    EXPECT_EQ(cutoff.name, QStringLiteral("LPF Cutoff"));

    poke(hub, "400100", "0000");
    QByteArray value = bytes("0000");
    // The two calls differ in the last argument alone: 0 is accepted and -1 is refused with 0.
    EXPECT_EQ(hub.ResetLink(0, address, reinterpret_cast<unsigned char*>(value.data()), 2, 0), 1);
    EXPECT_EQ(hub.ResetLink(0, address, reinterpret_cast<unsigned char*>(value.data()), 2, -1), 0);
    ASSERT_EQ(hub.GetPrmInfo(0, const_cast<unsigned char*>(adr(bytes("40010A"))), cutoff), 1);
    // Under type 00 00 the same address 40 01 0A stands for another parameter, which shows that
    // the definitions were exchanged.
    EXPECT_NE(cutoff.name, QStringLiteral("LPF Cutoff"));
    EXPECT_TRUE(proxy.messages().isEmpty());
}

} // namespace
