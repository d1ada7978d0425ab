/*
 * Checks reading and writing single parameters through the memory interface, from the call or a
 * turned dial down to the bytes on the port. An edit is stored in the model, sent, marked in the
 * document and announced to the bound controls, and the tests look at each of these separately. A
 * second group follows a change made on the device side, which travels through the memory task
 * back to the controls, with a subclass counting their reads. The last tests cover the forwarded
 * queries and the operations that have fixed results.
 */
#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "memapi/IBoundParamSource.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/TMemApiLocker.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/core/memapi/MemApiFixtures.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/WaitFor.h"
#include "utilities/TDocuSaveLoad.h"
#include "widgets/CDial.h"

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QMutex>

#include <functional>
#include <memory>

namespace {

constexpr short kCommon = 0x40;
constexpr short kVolume = 0x01;
constexpr short kPartBlock = 0x37;
constexpr auto kEdit = IMemAPI::kUserEdit;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A memory interface on the shipped set, associated with a recording port,
// and a window bound to the volume.
struct Bound {
    // The device number is set before the preferences are handed over, and the port is associated
    // before the first control is bound. Assigning the window already refreshes the probe, so
    // tests compare refresh counts with one taken beforehand and do not expect absolute numbers.
    explicit Bound(int deviceNumber = 0)
    {
        prefs.setProperty(FakePrefs::kDeviceNumber, deviceNumber);
        api->MAPI_associate(&proxy, &prefs, 0, nullptr);
        volume = new Probe(&window, QStringLiteral("00kNormalCommon/kNrmComVolume"));
        api->MAPI_assignServer(&window, 0);
    }
    // The flag belongs to the save and load base of the document, hence the cast from the plain
    // object pointer.
    int documentDirty() const { return dynamic_cast<NS_Utilities::TDocuSaveLoad*>(api->MAPI_qself())->m_dirty; }
    int volumeValue() const { return api->MAPI_getIndParam(kCommon, kVolume, 0, false, nullptr); }
    // The dirty flags are kept per block of the map and position in it.
    HRESULT volumeDirty(unsigned int flags) const
    {
        const int blocks = api->MAPI_getNumElements(nullptr);
        for (int block = 0; block < blocks; ++block) {
            const int params = api->MAPI_getNumParams(short(block), nullptr);
            for (int position = 0; position < params; ++position) {
                unsigned char address[3] = {};
                if (api->MAPI_getParamAddress(block, position, address) == 0 && address[0] == kCommon && address[1] == 0
                    && address[2] == kVolume)
                    return api->MAPI_getIndParamDirty(short(block), short(position), 0, flags, false);
            }
        }
        ADD_FAILURE() << "no position holds the volume";
        // Neither of the two dirty answers, so a failed search cannot pass for a clean parameter.
        return E_UNEXPECTED;
    }

    // Declared before the window so that it outlives the controls bound to it.
    MemApi api;
    RecordingProxy proxy;
    FakePrefs prefs;
    QWidget window;
    Probe* volume = nullptr;
};

using SetIndParam = MemApiTest;

TEST_F(SetIndParam, StoresSendsMarksAndAnnounces)
{
    Bound b;
    // The starting value has to differ from 90, since an equal value would end the edit early.
    ASSERT_EQ(b.volumeValue(), 0x64);
    const int refreshes = b.volume->refreshes;
    EXPECT_EQ(b.api->MAPI_setIndParam(kCommon, kVolume, 0, 90, 0, kEdit), S_OK);
    EXPECT_EQ(b.volumeValue(), 90);
    // After the four leading bytes come the address 40 00 01 and the value 5A, which is 90.
    EXPECT_EQ(b.proxy.messages(), QList<QByteArray>{hex("F07D104B4000015AF7")});
    EXPECT_EQ(b.documentDirty(), 1);
    EXPECT_EQ(b.volume->refreshes, refreshes + 1);
    // No flag asked for is never dirty.
    EXPECT_EQ(b.volumeDirty(0), E_FAIL);
}

TEST_F(SetIndParam, AnEqualValueDoesNothing)
{
    Bound b;
    const int refreshes = b.volume->refreshes;
    // 0x64 is the value already stored. The call succeeds without sending, marking or announcing,
    // which keeps a control that writes back what it has just read from dirtying the document.
    EXPECT_EQ(b.api->MAPI_setIndParam(kCommon, kVolume, 0, 0x64, 0, kEdit), S_OK);
    EXPECT_TRUE(b.proxy.messages().isEmpty());
    EXPECT_EQ(b.documentDirty(), 0);
    EXPECT_EQ(b.volume->refreshes, refreshes);
}

TEST_F(SetIndParam, APartsBankAndProgramAreResentEvenUnchanged)
{
    for (short param : {0, 1, 2}) {
        SCOPED_TRACE(param);
        // A fresh set for each parameter, so that messages and the dirty mark of one pass cannot
        // satisfy the next.
        Bound b;
        const int value = b.api->MAPI_getIndParam(kPartBlock, param, 0, false, nullptr);
        // The value just read is written back: these three parameters skip the check for equal
        // values that ends a volume edit.
        EXPECT_EQ(b.api->MAPI_setIndParam(kPartBlock, param, 0, value, 0, kEdit), S_OK);
        EXPECT_FALSE(b.proxy.messages().isEmpty());
        EXPECT_EQ(b.documentDirty(), 1);
    }
}

TEST_F(SetIndParam, ARefusedValueStillMarksAndAnnounces)
{
    Bound b;
    const int refreshes = b.volume->refreshes;
    // 0x80 is one above the maximum of 0x7F, so the model keeps 0x64 and nothing is sent. The
    // refresh still goes out, which lets a control that shows the refused value read the stored
    // one again.
    EXPECT_EQ(b.api->MAPI_setIndParam(kCommon, kVolume, 0, 0x80, 0, kEdit), E_FAIL);
    EXPECT_EQ(b.volumeValue(), 0x64);
    EXPECT_TRUE(b.proxy.messages().isEmpty());
    EXPECT_EQ(b.documentDirty(), 1);
    EXPECT_TRUE(b.api->qself()->isEditBufferDirty());
    EXPECT_EQ(b.volume->refreshes, refreshes + 1);
}

TEST_F(SetIndParam, SuspendedNotificationsStoreAndSendButAnnounceNothing)
{
    Bound b;
    const int refreshes = b.volume->refreshes;
    b.api->MAPI_suspendNotifications(true);
    EXPECT_EQ(b.api->MAPI_setIndParam(kCommon, kVolume, 0, 90, 0, kEdit), S_OK);
    b.api->MAPI_suspendNotifications(false);
    EXPECT_EQ(b.volumeValue(), 90);
    EXPECT_EQ(b.proxy.messages().size(), 1);
    // Counted after notifications are back on, so lifting the suspension does not deliver the
    // missed refresh either. Whoever suspends them has to refresh the controls.
    EXPECT_EQ(b.volume->refreshes, refreshes);
}

// The memory interface on the shipped set, counting the reads a control can
// make of an address: the value, its range, its edit state, or all in one.
// A read made inside another counts with it.
class CountingMemApi : public TalvoIMemAPI {
public:
    // Loads the shipped set itself, because the factory used by the other fixtures returns the
    // plain interface and not this subclass.
    CountingMemApi() { Init_TalvoIMemAPI(kShippedFolder); }

    int readsOf(short element, short param, short channel) const
    {
        // Reads may come from the task thread as well as the GUI thread, so the table is locked
        // here and where it is counted up.
        QMutexLocker locker(&m_mutex);
        return m_reads.value(MAPI_observerKey(element, param, channel));
    }

    int32_t MAPI_getIndParamMin(short element, short param, short channel, HRESULT* err) const override
    {
        // The guard needs a name: an unnamed temporary would end before the base call, and reads
        // nested in that call would be counted separately.
        const Read read(*this, element, param, channel);
        return TalvoIMemAPI::MAPI_getIndParamMin(element, param, channel, err);
    }
    int32_t MAPI_getIndParamMax(short element, short param, short channel, HRESULT* err) const override
    {
        const Read read(*this, element, param, channel);
        return TalvoIMemAPI::MAPI_getIndParamMax(element, param, channel, err);
    }
    int32_t MAPI_getIndParam(short element, short param, short channel, bool flag, HRESULT* err) const override
    {
        const Read read(*this, element, param, channel);
        return TalvoIMemAPI::MAPI_getIndParam(element, param, channel, flag, err);
    }
    HRESULT MAPI_getIndParamEditState(short element, short param, short channel, bool& visible, bool& enabled) override
    {
        const Read read(*this, element, param, channel);
        return TalvoIMemAPI::MAPI_getIndParamEditState(element, param, channel, visible, enabled);
    }
    // The combined read may use the getters above, which dispatch back to this class; the guard's
    // depth folds them into this one read.
    bool readBoundParam(short element, short param, short channel, TBoundParamReading& reading) override
    {
        const Read read(*this, element, param, channel);
        return TalvoIMemAPI::readBoundParam(element, param, channel, reading);
    }

private:
    class Read {
    public:
        Read(const CountingMemApi& api, short element, short param, short channel)
        {
            // The depth goes up for nested reads too, before the early return, because the
            // destructor lowers it in both cases. Only the outermost read is counted, under its
            // own address. With a combined read that asks for value, minimum and maximum, the
            // depth runs from 1 to 2 and back three times and the count rises by one.
            if (s_depth++ > 0)
                return;
            // Held just for the increment and released before the base call starts, so the
            // interface never runs under this lock.
            QMutexLocker locker(&api.m_mutex);
            ++api.m_reads[MAPI_observerKey(element, param, channel)];
        }
        ~Read() { --s_depth; }
        Read(const Read&) = delete;
        Read& operator=(const Read&) = delete;

    private:
        // One depth per thread, so a read on the task thread is not taken for a part of one
        // running on the GUI thread.
        static thread_local int s_depth;
    };

    // Mutable because the value and range getters are const and still have to count.
    mutable QMutex m_mutex;
    mutable QHash<unsigned int, int> m_reads;
};

thread_local int CountingMemApi::Read::s_depth = 0;

using DeviceChange = MemApiTest;

// A parameter the device changed reaches the controls through the memory
// task: each control bound to that address reads once, and a control of
// another address not at all.
TEST_F(DeviceChange, RefreshesTheControlsOfItsAddressWithOneReadEach)
{
    constexpr short kReverbSend = 0x0B;
    constexpr int kChanged = 60;
    // Its dispatcher carries the task thread's notifications to the GUI thread.
    const std::unique_ptr<CAppServer, void (*)(CAppServer*)> server(CAppServer::Instance(), [](CAppServer* made) {
        QCoreApplication::sendPostedEvents();
        made->release();
    });
    // The interface is reference counted, so it is released and not deleted.
    const auto api = std::unique_ptr<CountingMemApi, void (*)(CountingMemApi*)>(
        new CountingMemApi, [](CountingMemApi* made) { made->Release(); });
    // Declared after the interface, so the dials are gone before it is released.
    QWidget window;
    auto* first = new CDial(&window, QStringLiteral("First"));
    auto* second = new CDial(&window, QStringLiteral("Second"));
    auto* other = new CDial(&window, QStringLiteral("Other"));
    first->setNamedAddress(QStringLiteral("00kNormalCommon/kNrmComVolume"));
    second->setNamedAddress(QStringLiteral("00kNormalCommon/kNrmComVolume"));
    other->setNamedAddress(QStringLiteral("00kNormalCommon/kNrmComReverbSend"));
    api->MAPI_assignServer(&window, 0);
    // If the dial already showed 60, the wait below would end before any refresh had arrived.
    ASSERT_NE(first->value(), kChanged);
    // Binding reads the parameters too, so later counts are taken as differences from here.
    const int volumeReads = api->readsOf(kCommon, kVolume, 0);
    const int otherReads = api->readsOf(kCommon, kReverbSend, 0);

    // As a received parameter lands: stored in the model under the interface
    // lock, its address queued for the task.
    {
        // The inner block frees the interface lock before the wait begins, so that the lock is not
        // held while the change is being delivered.
        const TMemApiLocker locker(api.get());
        CSynthMemory* model = api->memory();
        // The model takes the channel before the parameter, whereas the interface calls take the
        // parameter first.
        ASSERT_TRUE(model->SetIndParamAndDirty(kCommon, 0, kVolume, kChanged, 0));
        model->GetLibraryPrmCtrl()->EditorAddressChanged({kCommon, 0, kVolume});
    }
    // Delivery crosses threads, so the test waits until both dials show 60; the counts are
    // compared after that.
    ASSERT_TRUE(waitFor([&] { return first->value() == kChanged && second->value() == kChanged; }));

    // Two dials with one read each. A dial that fetched value and range by separate outer calls
    // would raise this above 2.
    EXPECT_EQ(api->readsOf(kCommon, kVolume, 0) - volumeReads, 2);
    EXPECT_EQ(api->readsOf(kCommon, kReverbSend, 0) - otherReads, 0);
    EXPECT_NE(other->value(), kChanged);
}

using GoldenBytes = MemApiTest;

TEST_F(GoldenBytes, ADialTurnedSendsOneParameterChangeWithTheDeviceNumbersLowBits)
{
    // The third byte is 0x10 plus the low bits of the device number: 3 gives 13, 0x23 also gives
    // 13, and 260, which is 0x104, gives 14. The other bytes stay the same.
    const struct {
        int deviceNumber;
        const char* bytes;
    } cases[] = {{0, "F07D104B4000015AF7"},
                 {3, "F07D134B4000015AF7"},
                 {0x23, "F07D134B4000015AF7"},
                 {260, "F07D144B4000015AF7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceNumber);
        Bound b(c.deviceNumber);
        auto* dial = new CDial(&b.window, QStringLiteral("AmpVolumeNormal"));
        dial->setNamedAddress(QStringLiteral("00kNormalCommon/kNrmComVolume"));
        // The dial joined the window after its first assignment, so the window is assigned again
        // to bind it.
        b.api->MAPI_assignServer(&b.window, 0);
        ASSERT_EQ(dial->value(), 100);
        dial->setValue(90);
        // Exactly one message: the refresh that follows the edit must not make the dial send the
        // value again.
        EXPECT_EQ(b.proxy.messages(), QList<QByteArray>{hex(c.bytes)});
    }
}

// An edit asks for the task's bit in the parameter's dirty flags, but the
// block list records no flag: a parameter reads clean before and after its
// edit, and after the edit buffer was sent and the state saved. The two
// status blocks (indexes 1 and 2) read dirty for every bit; no flag asked
// for is never dirty.
TEST_F(SetIndParam, TheParameterDirtyBitIsAskedForButRecordedNowhere)
{
    Bound b;
    const unsigned int task = b.api->MAPI_smFlags(nullptr);
    const unsigned int all = b.api->MAPI_dirtyAllFlags(nullptr);
    // Past the status blocks 1 and 2, which would read dirty whatever the edit did.
    constexpr short kBlock = 3;
    unsigned char address[3] = {};
    ASSERT_EQ(b.api->MAPI_getParamAddress(kBlock, 0, address), 0);
    const short element = address[0], channel = address[1], param = address[2];
    const auto dirty = [&](unsigned int flags) { return b.api->MAPI_getIndParamDirty(kBlock, param, 0, flags, false); };
    EXPECT_EQ(dirty(task), E_FAIL);
    const int before = b.api->MAPI_getIndParam(element, param, channel, false, nullptr);
    const int maximum = b.api->MAPI_getIndParamMax(element, param, channel, nullptr);
    // Takes the maximum, or the minimum if the parameter is already at its maximum, so the edit is
    // a real change. In a range of 0 to 127, a value of 100 becomes 127 and a value of 127 becomes
    // 0.
    const int edited = before == maximum ? b.api->MAPI_getIndParamMin(element, param, channel, nullptr) : maximum;
    ASSERT_NE(edited, before);
    ASSERT_EQ(b.api->MAPI_setIndParam(element, param, channel, edited, 0, kEdit), S_OK);
    // Proves that the edit reached the model, so the clean answers below do not come from a lost
    // edit.
    ASSERT_EQ(b.api->MAPI_getIndParam(element, param, channel, false, nullptr), edited);
    EXPECT_EQ(dirty(task), E_FAIL);
    EXPECT_EQ(dirty(all), E_FAIL);

    CSynthMemory& model = *b.api->memory();
    ASSERT_EQ(model.sendEditBufferBulk(nullptr), 1);
    // The transfer goes out in steps, each started by a call; the loop runs until no step is left,
    // so the state is saved after a complete send.
    while (model.continueBulkSend() == 1) {
    }
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // Set before anything is written, since the stream version decides how Qt types are encoded.
    out.setVersion(QDataStream::Qt_3_3);
    model.saveViaStream(out);
    EXPECT_EQ(dirty(all), E_FAIL);

    for (const short status : {1, 2}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(b.api->MAPI_getIndParamDirty(status, 0, 0, task, false), S_OK);
        EXPECT_EQ(b.api->MAPI_getIndParamDirty(status, 0, 0, 0, false), E_FAIL);
    }
}

using ParamAccess = MemApiTest;

TEST_F(ParamAccess, ForwardsToTheModel)
{
    Bound b;
    EXPECT_EQ(b.api->MAPI_getIndParamMin(kCommon, kVolume, 0, nullptr), 0);
    EXPECT_EQ(b.api->MAPI_getIndParamMax(kCommon, kVolume, 0, nullptr), 0x7F);
    // The same 73 that the first entry of a named address covers.
    EXPECT_EQ(b.api->MAPI_getNumChannels(0x7F, nullptr), 73);
    EXPECT_GT(b.api->MAPI_getNumElements(nullptr), 0);
    QString text;
    EXPECT_EQ(b.api->MAPI_getDisplayStringForValue(0, 1, &text, nullptr, 0, 0, kCommon, kVolume), S_OK);
    EXPECT_FALSE(text.isEmpty());
    bool visible = false;
    bool enabled = false;
    EXPECT_EQ(b.api->MAPI_getIndParamEditState(kCommon, kVolume, 0, visible, enabled), S_OK);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(enabled);
    // An address with no parameter, such as a graph point that never
    // resolves, answers failure with both flags left true.
    visible = false;
    // Both flags are put back to false so that a true afterwards must have been written by the
    // failing call.
    enabled = false;
    EXPECT_EQ(b.api->MAPI_getIndParamEditState(0x7E, 0x7E, 0x7E, visible, enabled), E_FAIL);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(b.api->MAPI_getIndParamEditState(-1, -1, -1, visible, enabled), E_FAIL);
    EXPECT_TRUE(enabled);

    unsigned int blockFlags = 0;
    unsigned char* paramFlags = nullptr;
    const int count = b.api->MAPI_getBlkAndParamDirtyFlag(0, blockFlags, paramFlags);
    ASSERT_GT(count, 0);
    // The flags are an array with one byte per parameter, so count - 1 is the last valid index.
    EXPECT_EQ(b.api->MAPI_getIndParamDirtyFlag(count - 1, paramFlags), paramFlags[count - 1]);
    // A negative index and a missing array both give 0, so callers need not check for them first.
    EXPECT_EQ(b.api->MAPI_getIndParamDirtyFlag(-1, paramFlags), 0);
    EXPECT_EQ(b.api->MAPI_getIndParamDirtyFlag(0, nullptr), 0);
    unsigned char address[3] = {};
    EXPECT_EQ(b.api->MAPI_getParamAddress(0, 0, address), 0);
    // A position beyond the block's end is reported as 1; success is 0, not a count.
    EXPECT_EQ(b.api->MAPI_getParamAddress(0, 100000, address), 1);
}

TEST_F(ParamAccess, UnsupportedOperationsGiveTheirFixedResults)
{
    MemApi api;
    // Matches neither S_OK nor E_FAIL, so a row can tell an operation that sets the error from one
    // that leaves it alone.
    const HRESULT untouched = 0x1234;
    const struct {
        const char* name;
        std::function<int64_t(HRESULT*)> call;
        int64_t result;
        HRESULT err;
    } rows[] = {
        {"dirtyAllFlags", [&](HRESULT* e) { return int64_t(api->MAPI_dirtyAllFlags(e)); }, 0xFFFFFFFF, S_OK},
        {"lcdFlags", [&](HRESULT* e) { return int64_t(api->MAPI_lcdFlags(e)); }, 0, E_FAIL},
        {"smFlags", [&](HRESULT* e) { return int64_t(api->MAPI_smFlags(e)); }, 1, S_OK},
        {"frequency", [&](HRESULT* e) { return int64_t(api->MAPI_frequency(e)); }, 48000, S_OK},
        {"default", [&](HRESULT* e) { return int64_t(api->MAPI_getIndParamDefault(0x40, 1, 0, false, e)); }, 0, S_OK},
        {"xtndInterface", [&](HRESULT* e) { return int64_t(api->MAPI_xtndInterface(e) != nullptr); }, 0, untouched},
        {"maxAllChannels", [&](HRESULT* e) { return int64_t(api->MAPI_maxAllChannels(e)); }, 0, untouched},
        {"identicalElements",
         [&](HRESULT* e) { return int64_t(api->MAPI_identicalElements(0, 0, 0, e)); },
         0,
         untouched},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, or an error written by one operation would show up in the next.
        HRESULT err = untouched;
        EXPECT_EQ(row.call(&err), row.result);
        EXPECT_EQ(err, row.err);
    }
    // Must still be 7 after the direct read, which answers S_OK without delivering a value, and
    // after both fader conversions.
    int value = 7;
    EXPECT_EQ(api->MAPI_getIndParamDirectMemAPI(value, 0, 0, 0), S_OK);
    EXPECT_EQ(api->MAPI_getElementDirty(0, 0), 1);
    EXPECT_EQ(api->MAPI_getIndFloatParam(0, 1.0f, 0), 0.0f);
    EXPECT_EQ(api->MAPI_pairCopy(0, 0, 0, false), E_FAIL);
    EXPECT_EQ(api->MAPI_pairBreak(0, 0, 0), E_FAIL);
    EXPECT_EQ(api->MAPI_faderConvertLinearToNonLinear(value, 0, 0, 0), E_NOTIMPL);
    EXPECT_EQ(api->MAPI_faderConvertNonLinearToLinear(value, 0, 0, 0), E_NOTIMPL);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(api->MAPI_postParamChangeMIDImsg(0x40, 1, 0, 5), S_OK);
    EXPECT_EQ(api->MAPI_getLibData(false, 0, 0, 0, nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(api->MAPI_setLibData(0, 0, 0, nullptr, 0, false), S_OK);
    EXPECT_EQ(api->MAPI_getLibInfo(0, 0, nullptr, nullptr, false, 0), E_FAIL);
    // The index comes back unchanged, with block and channel still packed in it.
    EXPECT_EQ(api->MAPI_translateElementIndex(0, 0x4001, nullptr), 0x4001);
    EXPECT_EQ(api->MAPI_proxiesNeeded(), 1);
}

} // namespace
