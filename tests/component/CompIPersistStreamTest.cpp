/*
 * Saves and loads component state through IPersistStream, using in-memory streams and a test
 * memory interface in place of a host and its document. The component frames the state as a
 * four-byte big-endian length followed by the payload, unless the memory interface handles the
 * stream itself. The modified flag travels from the Document through the memory interface to
 * IsDirty, and a successful Save may clear it. Loads made before connect() are held back until the
 * memory interface exists. The last two fixtures swap in memory interfaces that pause threads at
 * chosen points, to test IsDirty against a connection and a teardown.
 */
#include "component/CompIPersistStream.h"

#include "memapi/TMemApiLocker.h"
#include "platform/zix/IPersistStream.h"
#include "platform/zix/MPTypes.h"
#include "tests/component/ComponentFixture.h"
#include "tests/support/FakeIStream.h"
#include "utilities/TDocuSaveLoad.h"

#include <QObject>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The document object whose modified flag the component reads and clears.
class Document : public QObject, public NS_Utilities::TDocuSaveLoad {
public:
    // The overrides do nothing because the tests use just the inherited m_dirty; the QObject base
    // is there so that the object can be handed to setQSelf().
    QString DSL_moduleName() const override { return {}; }
    int32_t DSL_newSession() override { return 0; }
    int32_t DSL_saveViaStream(QDataStream&, int) override { return 0; }
    int32_t DSL_loadViaStream(QDataStream&, int) override { return 0; }
    void DSL_eraseCurrentDocument(int) override {}
    void DSL_updateDocumentStatus(QString&) override {}
    const char* DSL_hostAppName() const override { return ""; }
};

// Takes no byte past the first n; reads fail with an error of their own.
class BrokenStream : public FakeIStream {
public:
    // writeCap limits the total size of the stream, counting the bytes it starts with. A readError
    // of S_OK means that reads work normally.
    BrokenStream(const QByteArray& bytes, qsizetype writeCap, HRESULT readError)
        : FakeIStream(bytes), m_cap(writeCap), m_readError(readError)
    {
    }
    HRESULT Read(void* buffer, ULONG count, ULONG* done) override
    {
        *done = 0;
        return m_readError != S_OK ? m_readError : FakeIStream::Read(buffer, count, done);
    }
    HRESULT Write(const void* buffer, ULONG count, ULONG* done) override
    {
        // The room left is the cap less the bytes held: with a cap of 6 and 4 bytes held, a write
        // of 4 takes 2. The answer is still S_OK, so a caller learns of the short write from done
        // alone.
        const auto taken = ULONG(std::clamp<qsizetype>(m_cap - bytes().size(), 0, count));
        FakeIStream::Write(buffer, taken, done);
        return S_OK;
    }

private:
    qsizetype m_cap;
    HRESULT m_readError;
};

class PersistStream : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        ASSERT_EQ(component->QueryInterface(IPersistStreamUUIDBytes, reinterpret_cast<LPVOID*>(&persist)), S_OK);
    }
    void TearDown() override
    {
        // Some tests release the interface themselves and null the pointer, which keeps it from
        // being released twice.
        if (persist)
            persist->Release();
        ComponentFixture::TearDown();
    }
    void connectWithDocument()
    {
        ASSERT_EQ(connect(), S_OK);
        // Needs the memory interface, so it has to follow a successful connect().
        memApi()->setQSelf(document = new Document);
    }

    IPersistStream* persist = nullptr;
    Document* document = nullptr;
};

TEST_F(PersistStream, IdentityDirtyStateAndSizeLimit)
{
    V_GUID id{};
    EXPECT_EQ(persist->GetClassID(&id), S_OK);
    EXPECT_TRUE(id == CompIMPInitialise::guid);
    EXPECT_EQ(persist->GetClassID(nullptr), E_FAIL);
    // E_FAIL stands both for an unmodified document and, as here, for no connection; S_OK means
    // modified.
    EXPECT_EQ(persist->IsDirty(), E_FAIL);
    EXPECT_EQ(persist->GetSizeMax(nullptr), E_FAIL);

    connectWithDocument();
    EXPECT_EQ(persist->IsDirty(), E_FAIL);
    document->m_dirty = 1;
    EXPECT_EQ(persist->IsDirty(), S_OK);
    FakeIStream stream;
    ASSERT_EQ(persist->Save(&stream, true), S_OK);
    EXPECT_EQ(persist->IsDirty(), E_FAIL);
    ULARGE_INTEGER size;
    EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
    // 0x1000000 is 16777216 bytes, or 16 MiB, the same bound above which Load refuses a length
    // further down.
    EXPECT_EQ(size.value, 0x1000000u);
}

TEST_F(PersistStream, TheComponentFramesTheStateWhenTheMemoryInterfaceLeavesItTheStream)
{
    connectWithDocument();
    for (bool clearDirty : {false, true}) {
        // Set again in each round, since the round with clearDirty true leaves it at 0.
        document->m_dirty = 1;
        FakeIStream stream;
        EXPECT_EQ(persist->Save(&stream, clearDirty), S_OK);
        // The first four bytes are the length 4, the next four the payload 00000005. Load strips
        // the length again, so the memory interface receives 00000005 alone.
        EXPECT_EQ(stream.bytes(), hex("0000000400000005"));
        EXPECT_EQ(document->m_dirty, clearDirty ? 0 : 1);
    }
    FakeIStream input(hex("0000000400000005"));
    EXPECT_EQ(persist->Load(&input), S_OK);
    memApi()->loadResult = E_OUTOFMEMORY;
    // A length of zero is valid: the memory interface is still called, with an empty array, and
    // its own result becomes the answer of Load.
    FakeIStream empty(hex("00000000"));
    EXPECT_EQ(persist->Load(&empty), E_OUTOFMEMORY);
    EXPECT_EQ(memApi()->loaded(), (QList<QByteArray>{hex("00000005"), QByteArray()}));
}

TEST_F(PersistStream, AMemoryInterfaceThatWritesItsOwnStateIsAnsweredUnchanged)
{
    connectWithDocument();
    // Success and failure alike count as handled here, so the component must not add a frame of
    // its own or fall back to loading the payload.
    for (HRESULT answer : {S_OK, E_FAIL, HRESULT(0x80030070)}) {
        memApi()->streamAnswer = answer;
        FakeIStream stream(hex("0000000400000005"));
        EXPECT_EQ(persist->Save(&stream, true), answer);
        EXPECT_EQ(persist->Load(&stream), answer);
        EXPECT_EQ(stream.bytes(), hex("0000000400000005"));
    }
    EXPECT_TRUE(memApi()->loaded().isEmpty());
}

// A failed or short save leaves the document modified; a refused load
// reaches the memory interface with nothing.
TEST_F(PersistStream, DamagedStreamsAndFailedSavesChangeNothing)
{
    connectWithDocument();
    // Set once for all the failing saves below. They ask for the flag to be cleared, so finding it
    // still 1 afterwards shows that a failed save leaves it alone.
    document->m_dirty = 1;
    memApi()->saveResult = E_OUTOFMEMORY;
    FakeIStream unwritten;
    EXPECT_EQ(persist->Save(&unwritten, true), E_OUTOFMEMORY);
    EXPECT_TRUE(unwritten.bytes().isEmpty());
    memApi()->saveResult = S_OK;
    // A whole frame takes 8 bytes. Cap 0 stores nothing, 2 breaks off inside the length and 6
    // stops after two of the four payload bytes; as Write reports S_OK each time, Save has to
    // compare the byte counts.
    for (qsizetype cap : {0, 2, 6}) {
        BrokenStream stream({}, cap, S_OK);
        EXPECT_EQ(persist->Save(&stream, true), E_FAIL);
    }
    EXPECT_EQ(document->m_dirty, 1);
    EXPECT_EQ(persist->Save(nullptr, true), E_FAIL);

    // An error from the stream is returned as it is, while damaged content gives E_FAIL. The
    // length 01000001 is 16 MiB plus one byte, and the last case promises 8 bytes but holds 4.
    const struct {
        const char* name;
        QByteArray bytes;
        HRESULT readError;
        HRESULT result;
    } cases[] = {
        {"read error", hex("0000000400000005"), HRESULT(0x80030001), HRESULT(0x80030001)},
        {"ends inside the length", hex("0000"), S_OK, E_FAIL},
        {"length above 16 MiB", hex("01000001") + QByteArray(64, 'x'), S_OK, E_FAIL},
        {"payload shorter than its length", hex("0000000800000005"), S_OK, E_FAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cap of 0 plays no part, as Load does not write.
        BrokenStream stream(c.bytes, 0, c.readError);
        EXPECT_EQ(persist->Load(&stream), c.result);
    }
    EXPECT_EQ(persist->Load(nullptr), E_FAIL);
    EXPECT_TRUE(memApi()->loaded().isEmpty());
}

// A host loads its project before it connects, from its own thread or
// another: the stream is kept, with a reference, and loaded once the memory
// interface exists.
TEST_F(PersistStream, ALoadBeforeTheConnectionWaitsForTheMemoryInterface)
{
    FakeIStream early(hex("0000000400000001"));
    FakeIStream later(hex("0000000400000002"));
    // Serves as the baseline for both streams: one reference more means the component is keeping
    // the stream, and a return to this count means it has let go.
    const ULONG references = early.references();
    EXPECT_EQ(persist->Load(&early), S_OK);
    EXPECT_EQ(early.references(), references + 1);
    HRESULT workerResult = E_UNEXPECTED;
    // The second load replaces the first, so the reference to the early stream must be dropped
    // without its state being loaded. The join makes workerResult safe to read.
    std::thread worker([&] { workerResult = persist->Load(&later); });
    worker.join();
    EXPECT_EQ(workerResult, S_OK);
    EXPECT_EQ(early.references(), references);

    ASSERT_EQ(connect(), S_OK);
    EXPECT_EQ(memApi()->loaded(), QList<QByteArray>{hex("00000002")});
    EXPECT_EQ(later.references(), references);
    // Four length bytes and four payload bytes were read, and nothing beyond them.
    EXPECT_EQ(later.position(), 8);
}

TEST_F(PersistStream, AStreamKeptForAConnectionThatNeverCameIsReleased)
{
    FakeIStream stream(hex("0000000400000001"));
    const ULONG references = stream.references();
    EXPECT_EQ(persist->Load(&stream), S_OK);
    // The interface reference goes first, so that it does not keep the component alive when the
    // fixture lets go of it; the null pointer tells TearDown to skip its release.
    persist->Release();
    persist = nullptr;
    releaseAndFinish();
    EXPECT_EQ(stream.references(), references);
}

// Tells when the thread it watches asks for its lock.
class WatchedLockMemAPI : public TestMemAPI {
public:
    HRESULT MAPI_lock(bool lock) const override
    {
        // Signals before the base call, because that call blocks while another thread holds the
        // lock and the waiting test would then not be woken.
        if (lock && std::this_thread::get_id() == m_watched.load()) {
            m_asked = true;
            m_asked.notify_all();
        }
        return TestMemAPI::MAPI_lock(lock);
    }
    void watchThisThread() { m_watched = std::this_thread::get_id(); }
    // Returns at once if the flag is already true, so it does not matter which thread gets there
    // first.
    void waitUntilAsked() const { m_asked.wait(false); }

    static IUnknown* factory() { return new TestMemAPIFactory<WatchedLockMemAPI>; }

private:
    // A default thread id matches no running thread, so nothing is signalled until
    // watchThisThread() is called.
    std::atomic<std::thread::id> m_watched;
    mutable std::atomic<bool> m_asked{false};
};

// The component's memory interface made by the MemAPI's factory.
template <class MemAPI>
class PersistStreamWith : public PersistStream {
protected:
    CompIMPInitialise::TMemApiFactory memApiFactory() const override { return &MemAPI::factory; }
};

using PersistStreamRace = PersistStreamWith<WatchedLockMemAPI>;

// The host polls the modified flag from the GUI thread, which may hold the
// memory interface's lock around window work, while a connection from
// another thread holds the component's lock and waits for that one.
TEST_F(PersistStreamRace, IsDirtyAnswersWhileAConnectionWaitsForTheMemoryInterface)
{
    connectWithDocument();
    document->m_dirty = 1;
    auto* api = dynamic_cast<WatchedLockMemAPI*>(memApi());
    ASSERT_NE(api, nullptr);
    HRESULT reconnected = E_UNEXPECTED;
    std::thread connection;
    {
        // The lock is held until IsDirty has answered. The join must stay outside this block: the
        // reconnecting thread needs the lock, and joining it in here would deadlock.
        const TMemApiLocker held(api);
        connection = std::thread([&] {
            api->watchThisThread();
            reconnected = connect();
        });
        // From here on the other thread is at the memory interface's lock, which makes the next
        // call run in the middle of the connection.
        api->waitUntilAsked();
        EXPECT_EQ(persist->IsDirty(), S_OK);
    }
    connection.join();
    EXPECT_EQ(reconnected, S_OK);
}

// Holds the watched thread inside MAPI_qself until the interface is gone or
// the component has dropped it, and tells whether it was gone by then.
class TeardownWatchMemAPI : public TestMemAPI {
public:
    ULONG Release() override
    {
        // The base call may destroy this object, so what follows uses the local count and a static
        // method, not a member.
        const ULONG left = TestMemAPI::Release();
        changed();
        return left;
    }
    QObject* MAPI_qself() const override
    {
        if (std::this_thread::get_id() != s_watched.load())
            return TestMemAPI::MAPI_qself();
        s_inside = true;
        s_inside.notify_all();
        // The counter is read before the conditions are tested, so no change is lost in between.
        // If seen is 3 and a Release raises the counter to 4 before the wait, wait(3) returns at
        // once and the conditions are tested again.
        for (int seen = s_changes.load(); !s_destroyed && s_owner.load()->memApi(); seen = s_changes.load())
            s_changes.wait(seen);
        // Nothing of a destroyed interface is touched.
        s_readAfterDestruction = s_destroyed.load();
        return s_destroyed ? nullptr : TestMemAPI::MAPI_qself();
    }

    static void watch(const CompIMPInitialise* owner)
    {
        s_owner = owner;
        s_watched = std::this_thread::get_id();
    }
    static void waitUntilInside() { s_inside.wait(false); }
    static IUnknown* factory() { return new TestMemAPIFactory<TeardownWatchMemAPI>; }

    // Static so that they can still be read once the interface object is gone.
    static inline std::atomic<bool> s_destroyed{false};
    static inline std::atomic<bool> s_inside{false};
    static inline std::atomic<bool> s_readAfterDestruction{false};

protected:
    ~TeardownWatchMemAPI() override
    {
        // The flag is set before the wake-up, so a woken thread finds it true.
        s_destroyed = true;
        changed();
    }

private:
    static void changed()
    {
        s_changes.fetch_add(1);
        s_changes.notify_all();
    }

    static inline std::atomic<int> s_changes{0};
    static inline std::atomic<std::thread::id> s_watched;
    static inline std::atomic<const CompIMPInitialise*> s_owner{nullptr};
};

using PersistStreamTeardown = PersistStreamWith<TeardownWatchMemAPI>;

// A host may ask from its own thread while the GUI thread tears the
// component down: the interface it reads stays alive until it has answered.
TEST_F(PersistStreamTeardown, IsDirtyFromAnotherThreadOutlivesTheTeardown)
{
    connectWithDocument();
    document->m_dirty = 1;
    HRESULT answer = E_UNEXPECTED;
    std::thread host([&] {
        TeardownWatchMemAPI::watch(component);
        answer = persist->IsDirty();
    });
    // The host thread reads the persist pointer, so it must be inside the call before the pointer
    // is released and nulled below.
    TeardownWatchMemAPI::waitUntilInside();
    persist->Release();
    persist = nullptr;
    component->Release();
    component = nullptr;
    host.join();
    waitForTeardown();
    // False means the wait ended because the component had dropped the interface while the object
    // was still alive, kept by the call in progress.
    EXPECT_FALSE(TeardownWatchMemAPI::s_readAfterDestruction);
    EXPECT_EQ(answer, S_OK);
    EXPECT_TRUE(TeardownWatchMemAPI::s_destroyed);
}

} // namespace
