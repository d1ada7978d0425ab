#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/control/CSynthMemoryFiles.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "tests/core/memapi/MemApiFixtures.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeIStream.h"
#include "tests/support/RecordingProxy.h"
#include "utilities/EditorSettings.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRect>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

using namespace NS_Preferences;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

const QByteArray kEndMarker = hex("00000000 FFFFFFFF").repeated(4);

// Preferences that keep their values in the project stream, and a window
// list as the window server would write and read it: entries of four
// variants, then four null ones.
class StreamPrefs : public IPrefsQuery {
public:
    QVariant getProperty(int id) const override { return values.value(id); }
    QUuid getGUID(bool) const override { return {}; }
    HRESULT setProperty(int id, const QVariant& value) override
    {
        values.insert(id, value);
        return S_OK;
    }
    HRESULT getClientInfo(IMPClientInfo**) override { return E_NOTIMPL; }
    HRESULT writeToStream(QDataStream& stream) override
    {
        if (writeResult == S_OK)
            stream << values;
        return writeResult;
    }
    HRESULT readFromStream(QDataStream& stream) override
    {
        if (findsDamage)
            return E_FAIL;
        QMap<int, QVariant> read;
        stream >> read;
        if (stream.status() != QDataStream::Ok)
            return E_FAIL;
        values = read;
        return S_OK;
    }
    HRESULT writeUIPrefsToStream(QDataStream& stream) override
    {
        for (const QVariant& value : windows)
            stream << value;
        for (int i = 0; i < 4; ++i)
            stream << QVariant();
        return S_OK;
    }
    HRESULT readUIPrefsFromStream(QDataStream& stream) override
    {
        readWindows.clear();
        ++windowReads;
        for (;;) {
            QVariant entry[4];
            for (QVariant& value : entry)
                stream >> value;
            if (entry[0].isNull() || stream.status() != QDataStream::Ok)
                return S_OK;
            readWindows.append({entry[0], entry[1], entry[2], entry[3]});
        }
    }

    QMap<int, QVariant> values;
    QList<QVariant> windows;
    QList<QVariant> readWindows;
    int windowReads = 0;
    HRESULT writeResult = S_OK;
    // Reads as preferences that find their bytes damaged: nothing, and fails.
    bool findsDamage = false;
};

// The library and edit buffer as a test supplies them: fixed bytes out, the
// same count of bytes in.
class SuppliedItems : public TalvoIMemAPI::StateItems {
public:
    explicit SuppliedItems(const QByteArray& bytes, bool ok = true) : m_bytes(bytes), m_ok(ok) {}
    bool save(QDataStream& stream) override
    {
        stream.writeRawData(m_bytes.constData(), int(m_bytes.size()));
        return m_ok;
    }
    bool load(QDataStream& stream) override
    {
        QByteArray read(m_bytes.size(), '\0');
        return stream.readRawData(read.data(), int(read.size())) == int(read.size()) && m_ok;
    }
    qsizetype find(const QByteArray& bytes, qsizetype from) const override { return bytes.indexOf(m_bytes, from); }

private:
    QByteArray m_bytes;
    bool m_ok;
};

// Takes at most cap bytes in all, then reports short counts, or fails every
// write with an error of its own.
class CappedStream : public FakeIStream {
public:
    CappedStream(qsizetype cap, HRESULT error) : m_cap(cap), m_error(error) {}
    HRESULT Write(const void* buffer, ULONG count, ULONG* done) override
    {
        *done = 0;
        if (m_error != S_OK)
            return m_error;
        const auto taken = ULONG(std::clamp<qsizetype>(m_cap - bytes().size(), 0, count));
        FakeIStream::Write(buffer, taken, done);
        return S_OK;
    }

private:
    qsizetype m_cap;
    HRESULT m_error;
};

// "LIB!" as the image, the marker, voice type 0 and the edit buffer 01 02.
const QByteArray kSuppliedItems = hex("00000004 4C494221 0000000D 44495A5F454449545F42554600 00000000 00000002 0102");

struct StateStream : MemApiTest {
    void SetUp() override { ASSERT_EQ(api->MAPI_associate(nullptr, &prefs, 0, nullptr), S_OK); }
    void TearDown() override { NS_Utilities::editorSettings()->clear(); }

    CPrmCtrl& hub(const MemApi& which) const { return *which->memory()->GetLibraryPrmCtrl(); }
    CPrmCtrl& hub() const { return hub(api); }
    QByteArray editBuffer(const MemApi& which) const
    {
        QByteArray buffer;
        hub(which).GetDizMem().cacheEditBuffer(&buffer, false);
        return buffer;
    }
    QByteArray voice(const MemApi& which, short category, short number) const
    {
        int size = 0;
        const unsigned char* image = hub(which).GetVoiceMem(category, number, &size);
        return QByteArray(reinterpret_cast<const char*>(image), image ? size : 0);
    }
    void supply(const QByteArray& items) { api->setStateItems(std::make_unique<SuppliedItems>(items)); }
    QByteArray saved()
    {
        FakeIStream stream;
        EXPECT_EQ(api->MAPI_saveIStream(&stream), S_OK);
        return stream.bytes();
    }

    MemApi api;
    StreamPrefs prefs;
};

TEST_F(StateStream, TheCurrentLayoutIsSignatureLengthAndPayload)
{
    prefs.values = {{kMidiChannel, 5}};
    supply(kSuppliedItems);
    EXPECT_EQ(saved(),
              hex("4B56545335383030 00000053 00000001 00000207 00000010 00000005") + kSuppliedItems + kEndMarker);
}

TEST_F(StateStream, TheLengthIsBigEndian)
{
    prefs.values.clear();
    supply(QByteArray(300 - 4 - kEndMarker.size(), 'x'));
    EXPECT_EQ(saved().mid(8, 4), hex("0000012C"));
}

TEST_F(StateStream, TheShippedSetWritesItsWholeLibraryAndEditBuffer)
{
    prefs.values = {{kPresetLoaded, 0}};
    ASSERT_EQ(hub().CopyToEditBuff(0, 3, false), 1);
    ASSERT_EQ(editBuffer(api).size(), 918);
    const QByteArray bytes = saved();
    EXPECT_EQ(bytes.mid(8, 4), hex("000641E3"));
    EXPECT_EQ(bytes.size(), 12 + 410083);
    EXPECT_TRUE(bytes.endsWith(kEndMarker));
}

TEST_F(StateStream, ASaveAndALoadRestoreTheWholeState)
{
    prefs.values = {{kMidiChannel, 7}, {kDeviceNumber, 2}, {1, QStringLiteral("kept")}};
    hub().SetVoiceName(0, 9, QStringLiteral("Edited"));
    ASSERT_EQ(hub().CopyToEditBuff(0, 9, false), 1);
    const int kind = hub().GetLibCateInfo(0).templateNo;
    hub().GetBulk().SetEditBuffKind(kind);
    prefs.windows = {
        QStringLiteral("1;{b40856e5-71f8-40a5-8b70-9191dd69d0dc}"), QRect(10, 20, 653, 416), QVariant(), 5u};
    api->qself()->m_dirty = 1;
    FakeIStream stream;
    ASSERT_EQ(api->MAPI_saveIStream(&stream), S_OK);
    EXPECT_EQ(api->qself()->m_dirty, 0);

    MemApi fresh;
    StreamPrefs freshPrefs;
    ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
    FakeIStream input(stream.bytes());
    EXPECT_EQ(fresh->MAPI_loadIStream(&input), S_OK);
    EXPECT_EQ(freshPrefs.values.value(kMidiChannel), 7);
    EXPECT_EQ(freshPrefs.values.value(1), QStringLiteral("kept"));
    EXPECT_EQ(voice(fresh, 0, 9), voice(api, 0, 9));
    EXPECT_EQ(editBuffer(fresh), editBuffer(api));
    short freshKind = -1, category = 0, voice = 0;
    hub(fresh).GetEditBufferInfo(freshKind, category, voice);
    EXPECT_EQ(freshKind, kind);
    EXPECT_EQ(freshPrefs.readWindows, prefs.windows);
    EXPECT_EQ(hub(fresh).GetMidiCh(), 7);
}

// The library's file comes back with the project, so the toolbar names it
// and tells whether the library differs from it; a library that never had a
// file writes nothing of it.
TEST_F(StateStream, TheLibraryFileComesBackWithItsNameAndState)
{
    const QString file = QDir::current().filePath(QStringLiteral("mybank.vxr"));
    const struct {
        QString file;
        bool modified;
    } cases[] = {{QString(), true}, {file, false}, {file, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + (c.modified ? " modified" : " as saved"));
        prefs.values.clear();
        api->qself()->setCurrentFileName(c.file);
        api->qself()->setVoiceLibraryDirty(c.modified);
        FakeIStream stream;
        ASSERT_EQ(api->MAPI_saveIStream(&stream), S_OK);
        EXPECT_EQ(prefs.values.contains(kLibraryFile), !c.file.isEmpty());

        MemApi fresh;
        StreamPrefs freshPrefs;
        ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
        FakeIStream input(stream.bytes());
        EXPECT_EQ(fresh->MAPI_loadIStream(&input), S_OK);
        EXPECT_EQ(fresh->qself()->getCurrentFileName(), c.file);
        EXPECT_EQ(fresh->qself()->isVoiceLibraryDirty(), !c.file.isEmpty() && c.modified);
    }
}

// Whether the edit holds changes no voice took comes back with the project;
// a project whose edit never held any keeps the bytes it had.
TEST_F(StateStream, TheEditBufferMarkComesBackAndOnlyASetOneIsWritten)
{
    prefs.values = {{kMidiChannel, 2}};
    supply(kSuppliedItems);
    const QByteArray untouched = saved();
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "modified" : "as stored");
        api->qself()->setEditBufferDirty(modified);
        const QByteArray bytes = saved();
        EXPECT_EQ(bytes == untouched, !modified);

        MemApi fresh;
        StreamPrefs freshPrefs;
        ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
        fresh->setStateItems(std::make_unique<SuppliedItems>(kSuppliedItems));
        fresh->qself()->setEditBufferDirty(!modified);
        FakeIStream input(bytes);
        EXPECT_EQ(fresh->MAPI_loadIStream(&input), S_OK);
        EXPECT_EQ(fresh->qself()->isEditBufferDirty(), modified);
    }
}

// Preferences carry no length, so damaged ones hide where they end; the
// library and edit buffer after them are found by their own framing and
// loaded, the load saying so. A place that only looks like their start is
// passed over; damage that reaches them refuses the state, and so does an
// image shorter than a library.
TEST_F(StateStream, DamagedPreferencesLoseOnlyThemselves)
{
    prefs.values = {{kMidiChannel, 7}, {1, QString(300, QLatin1Char('p'))}};
    hub().SetVoiceName(0, 9, QStringLiteral("Intact"));
    ASSERT_EQ(hub().CopyToEditBuff(0, 9, false), 1);
    prefs.windows = {QStringLiteral("1;{b40856e5-71f8-40a5-8b70-9191dd69d0dc}"), QRect(1, 2, 3, 4), QVariant(), 0u};
    api->qself()->setCurrentFileName(QDir::current().filePath(QStringLiteral("mybank.vxr")));
    const QByteArray good = saved();
    constexpr qsizetype kFraming = 12;
    const qsizetype imageCount = kFraming + CSynthMemoryFiles::FindStreamRecord(good.mid(kFraming), 0);
    ASSERT_GT(imageCount, 440);
    const qsizetype tag = good.indexOf(QByteArray("DIZ_EDIT_BUF", 13)) - 4;
    QRandomGenerator random(71);
    const auto garbled = [&](qsizetype from, qsizetype to) {
        QByteArray bytes = good;
        for (qsizetype i = from; i < to; ++i)
            bytes[i] = char(random.bounded(256));
        return bytes;
    };
    QByteArray falseStart = good;
    qToBigEndian<quint32>(quint32(tag - 44), falseStart.data() + 40);
    // An image cut to the header text a library starts with, and the same
    // with nothing before it (bytes a fuzzer found).
    QByteArray headerOnly = good.left(imageCount) + hex("00000010") + good.mid(imageCount + 4, 16) + good.mid(tag);
    qToBigEndian<quint32>(quint32(headerOnly.size() - kFraming), headerOnly.data() + 8);
    ASSERT_TRUE(headerOnly.contains("DIZ V1.00"));
    const QByteArray headerAlone = hex("4B56545335383030 0000002D 00000010") + QByteArray("B3915 DIZ V1.00!")
                                   + hex("0000000D") + QByteArray("DIZ_EDIT_BUF") + QByteArray(9, '\0');
    const struct {
        const char* name;
        QByteArray bytes;
        HRESULT result;
    } cases[] = {
        {"400 bytes inside", garbled(40, 440), S_FALSE},
        {"a count in them that ends at the tag", falseStart, S_FALSE},
        {"into the image's count", garbled(40, imageCount + 2), E_FAIL},
        {"an image of its header alone", headerOnly, E_FAIL},
        {"a header alone, no preferences", headerAlone, E_FAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemApi fresh;
        StreamPrefs freshPrefs;
        freshPrefs.values = {{kMidiChannel, 3}};
        freshPrefs.findsDamage = true;
        ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
        const QByteArray voiceBefore = voice(fresh, 0, 9);
        FakeIStream input(c.bytes);
        EXPECT_EQ(fresh->MAPI_loadIStream(&input), c.result);
        EXPECT_EQ(freshPrefs.values.value(kMidiChannel), 3);
        EXPECT_FALSE(freshPrefs.values.contains(1));
        const bool loaded = c.result == S_FALSE;
        EXPECT_EQ(voice(fresh, 0, 9), loaded ? voice(api, 0, 9) : voiceBefore);
        EXPECT_EQ(editBuffer(fresh) == editBuffer(api), loaded);
        EXPECT_EQ(freshPrefs.readWindows, loaded ? prefs.windows : QList<QVariant>());
        // Whether the edit was stored went with the preferences.
        EXPECT_EQ(fresh->qself()->isEditBufferDirty(), loaded);
        EXPECT_TRUE(fresh->qself()->getCurrentFileName().isEmpty());
    }
}

// The fuzzer's seeds reach the paths their names say, read as the fuzzer
// reads them: an odd first byte frames the rest as the payload. These
// preferences read any map; the editor's own find the garbled ones damaged.
TEST_F(StateStream, TheFuzzSeedsLoadAsTheirNamesSay)
{
    const struct {
        const char* name;
        HRESULT result;
        bool editBufferOfDrums;
        bool damagedPreferences;
    } cases[] = {
        {"whole-state", S_OK, false, false},
        {"damaged-preferences", S_FALSE, false, true},
        {"drum-edit-buffer", S_OK, true, false},
        {"older-layout", S_OK, false, false},
        {"header-alone", E_FAIL, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(QStringLiteral(VORN_STATE_STREAM_SEEDS) + QLatin1String(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        ASSERT_FALSE(bytes.isEmpty());
        if (bytes[0] & 1) {
            QByteArray length(4, '\0');
            qToBigEndian<quint32>(quint32(bytes.size() - 1), length.data());
            bytes = QByteArray("KVTS5800") + length + bytes.mid(1);
        }
        MemApi fresh;
        StreamPrefs freshPrefs;
        freshPrefs.findsDamage = c.damagedPreferences;
        ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
        const QByteArray before = editBuffer(fresh);
        FakeIStream input(bytes);
        EXPECT_EQ(fresh->MAPI_loadIStream(&input), c.result);
        EXPECT_EQ(editBuffer(fresh).size() > before.size(), c.editBufferOfDrums);
    }
}

// The project as an editor that records no slot of the edit writes it.
QByteArray withoutEditSlot(const QByteArray& saved)
{
    constexpr qsizetype kFraming = 12;
    const qsizetype record = saved.indexOf(QByteArray("DIZ_EDIT_LOC", 13)) - 4;
    QByteArray bytes = saved.left(record < 0 ? saved.size() : record);
    qToBigEndian<quint32>(quint32(bytes.size() - kFraming), bytes.data() + 8);
    return bytes;
}

// An editor starts on a normal voice: a saved drum edit buffer is larger and
// must take a drum category, with its slot where the project names it. The
// kind is saved as that of the buffer's category, not the one an earlier
// dump of a normal edit buffer left; an older editor's project saved with
// such a stale kind, and no slot, still finds the drum category by the
// buffer's size.
TEST_F(StateStream, AnEditBufferOfAnotherTypeComesBackWithItsType)
{
    constexpr short kDrumUser = 2;
    const qint32 normalKind = hub().GetLibCateInfo(0).templateNo;
    const qint32 drumKind = hub().GetLibCateInfo(kDrumUser).templateNo;
    ASSERT_EQ(hub().CopyToEditBuff(kDrumUser, 4, false), 1);
    hub().GetBulk().SetEditBuffVoice(kDrumUser, 4);
    hub().GetBulk().SetEditBuffKind(normalKind);
    const QByteArray drum = editBuffer(api);
    const QByteArray asSaved = saved();
    const QByteArray tag("DIZ_EDIT_BUF", 13);
    const qsizetype kindAt = asSaved.indexOf(tag) + tag.size();
    ASSERT_GT(kindAt, tag.size());
    EXPECT_EQ(qFromBigEndian<qint32>(asSaved.constData() + kindAt), drumKind);
    QByteArray stale = withoutEditSlot(asSaved);
    qToBigEndian<qint32>(normalKind, stale.data() + kindAt);

    const struct {
        const char* name;
        QByteArray bytes;
        int answer;
        short voice;
    } cases[] = {{"as saved", asSaved, 0, 4}, {"an older editor's, its kind stale", stale, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemApi fresh;
        StreamPrefs freshPrefs;
        ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
        ASSERT_NE(editBuffer(fresh).size(), drum.size());
        FakeIStream input(c.bytes);
        EXPECT_EQ(fresh->MAPI_loadIStream(&input), S_OK);
        EXPECT_EQ(editBuffer(fresh), drum);
        short kind = -1, category = -1, voice = -1;
        EXPECT_EQ(hub(fresh).GetEditBufferInfo(kind, category, voice), c.answer);
        EXPECT_EQ(kind, drumKind);
        EXPECT_EQ(category, kDrumUser);
        EXPECT_EQ(voice, c.voice);
    }
}

// The slot the edit was loaded from comes back with the project, in a
// record after everything an older editor reads, so that each editor opens
// the other's projects. A project without one (an older editor's) or with
// one that names no slot of the edit's kind leaves the slot unknown, never
// that of the edit before.
TEST_F(StateStream, TheEditsSlotComesBackWithTheProjectAndOnlyThere)
{
    prefs.values.clear();
    prefs.windows = {QStringLiteral("1;{b40856e5-71f8-40a5-8b70-9191dd69d0dc}"), QRect(1, 2, 3, 4), QVariant(), 0u};
    ASSERT_TRUE(api->memory()->CopyVoiceToEditBuffer(0, 9));
    const QByteArray withSlot = saved();
    hub().GetBulk().SetEditBuffVoice(-1, -1);
    hub().GetBulk().SetEditBuffKind(hub().GetLibCateInfo(0).templateNo);
    const QByteArray older = saved();
    const auto project = [&older](const char* record) {
        const QByteArray payload = older.mid(12) + hex("0000000D") + QByteArray("DIZ_EDIT_LOC", 13) + hex(record);
        QByteArray length(4, '\0');
        qToBigEndian<quint32>(quint32(payload.size()), length.data());
        return older.left(8) + length + payload;
    };
    EXPECT_EQ(withSlot, project("0000 0009"));

    const struct {
        const char* name;
        QByteArray bytes;
        int answer;
        short category;
        short voice;
    } cases[] = {
        {"saved with its slot", withSlot, 0, 0, 9},
        {"an older editor's", older, 1, 0, 0},
        {"a slot of another kind", project("0002 0004"), 1, 0, 0},
        {"a slot past the bank's voices", project("0000 00C8"), 1, 0, 0},
        {"a bank past the last", project("0063 0000"), 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemApi fresh;
        StreamPrefs freshPrefs;
        ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
        ASSERT_TRUE(fresh->memory()->CopyVoiceToEditBuffer(0, 3));
        FakeIStream input(c.bytes);
        EXPECT_EQ(fresh->MAPI_loadIStream(&input), S_OK);
        EXPECT_EQ(freshPrefs.readWindows, prefs.windows);
        EXPECT_EQ(editBuffer(fresh), editBuffer(api));
        short kind = -1, category = -1, voice = -1;
        EXPECT_EQ(hub(fresh).GetEditBufferInfo(kind, category, voice), c.answer);
        EXPECT_EQ(kind, hub().GetLibCateInfo(0).templateNo);
        EXPECT_EQ(category, c.category);
        EXPECT_EQ(voice, c.voice);
    }
}

// A project's library is checked as a library file is, since a save of the
// library writes it over the file the project names. Voices holding bytes
// that are no voice data refuse the state: the library, its file name and
// the edit stay as they were. Voices out of range load with the file's name,
// and once the load is over the user is told which; a later load that names
// none withdraws a warning not yet shown.
TEST_F(StateStream, AProjectsLibraryIsCheckedAsALibraryFileIs)
{
    constexpr qsizetype kFraming = 12;
    constexpr qsizetype kImageHeader = 128;
    const QString file = QDir::current().filePath(QStringLiteral("made.vxr"));
    api->qself()->setCurrentFileName(file);
    hub().SetVoiceName(0, 3, QStringLiteral("Outside"));
    const QByteArray clean = saved();
    unsigned char* at = nullptr;
    short repeatSize = 0;
    unsigned char size = 0;
    const auto* address = reinterpret_cast<const unsigned char*>("\x40\x70\x31");
    ASSERT_EQ(hub().GetDizMem().GetAdrsPos(0, 3, address, at, repeatSize, size), 1);
    *at = 0x7F;
    const QByteArray outside = saved();
    const qsizetype body = kFraming + CSynthMemoryFiles::FindStreamRecord(clean.mid(kFraming), 0) + 4 + kImageHeader;
    const qsizetype tag = clean.indexOf(QByteArray("DIZ_EDIT_BUF", 13)) - 4;
    ASSERT_GT(tag, body + kImageHeader);
    QByteArray damaged = clean;
    for (qsizetype i = body; i < tag; ++i)
        damaged[i] = char(0x80 + (i - body) % 0x80);

    MemApi fresh;
    StreamPrefs freshPrefs;
    ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
    RecordingDialogs dialogs;
    const QByteArray voiceBefore = voice(fresh, 0, 3);
    const QByteArray editBefore = editBuffer(fresh);
    const auto load = [&](const QByteArray& bytes, const QString& name = QString()) {
        FakeIStream input(bytes);
        input.name = name;
        return fresh->MAPI_loadIStream(&input);
    };
    const auto shown = [&] {
        QCoreApplication::sendPostedEvents(fresh->qself(), StreamVoicesRefused::kType);
        return dialogs.boxes.size();
    };
    EXPECT_EQ(load(damaged), E_FAIL);
    EXPECT_EQ(voice(fresh, 0, 3), voiceBefore);
    EXPECT_EQ(editBuffer(fresh), editBefore);
    EXPECT_TRUE(fresh->qself()->getCurrentFileName().isEmpty());
    EXPECT_EQ(shown(), 0);

    // The voices are the project's, which the library's file may not hold:
    // the warning names the project, by the host's name when it gave one.
    EXPECT_EQ(load(outside), S_OK);
    EXPECT_EQ(voice(fresh, 0, 3), voice(api, 0, 3));
    EXPECT_EQ(fresh->qself()->getCurrentFileName(), file);
    ASSERT_EQ(shown(), 1);
    EXPECT_EQ(dialogs.boxes.at(0).text,
              QStringLiteral("The voice library in the project holds voices with values the device does not take"));
    EXPECT_TRUE(dialogs.boxes.at(0).informativeText.endsWith(QStringLiteral("\n\nNormal User 1, voice 4 \"Outside\"")))
        << dialogs.boxes.at(0).informativeText.toStdString();
    EXPECT_EQ(load(outside, QStringLiteral("oor1.vornprj")), S_OK);
    ASSERT_EQ(shown(), 2);
    EXPECT_EQ(dialogs.boxes.at(1).text,
              QStringLiteral("The voice library in oor1.vornprj holds voices with values the device does not take"));

    EXPECT_EQ(load(outside), S_OK);
    EXPECT_EQ(load(clean), S_OK);
    EXPECT_EQ(shown(), 2);
}

// The edit buffer no voice type holds is passed over: the library still
// loads and the windows saved after it reopen.
TEST_F(StateStream, AnEditBufferOfNoVoiceTypeStillReopensTheWindows)
{
    prefs.values.clear();
    hub().SetVoiceName(0, 6, QStringLiteral("Kept"));
    prefs.windows = {QStringLiteral("2;{b40856e5-71f8-40a5-8b70-9191dd69d0dc}"), QRect(4, 8, 320, 200), QVariant(), 3u};
    const QByteArray asSaved = saved();
    const QByteArray tag("DIZ_EDIT_BUF", 13);
    const qsizetype lengthAt = asSaved.indexOf(tag) + tag.size() + 4;
    ASSERT_GT(lengthAt, tag.size());
    const auto length = qFromBigEndian<quint32>(asSaved.constData() + lengthAt);
    QByteArray odd = asSaved;
    odd.replace(lengthAt, 4 + qsizetype(length), hex("00000011") + QByteArray(17, 'z'));
    qToBigEndian<quint32>(quint32(odd.size() - 12), odd.data() + 8);

    MemApi fresh;
    StreamPrefs freshPrefs;
    ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
    const QByteArray before = editBuffer(fresh);
    FakeIStream input(odd);
    EXPECT_EQ(fresh->MAPI_loadIStream(&input), S_OK);
    EXPECT_EQ(voice(fresh, 0, 6), voice(api, 0, 6));
    EXPECT_EQ(editBuffer(fresh), before);
    EXPECT_EQ(freshPrefs.windowReads, 1);
    EXPECT_EQ(freshPrefs.readWindows, prefs.windows);
}

TEST_F(StateStream, WithoutPreferencesNothingIsWritten)
{
    ASSERT_EQ(api->MAPI_associate(nullptr, nullptr, 0, nullptr), S_OK);
    FakeIStream stream;
    QByteArray payload;
    QDataStream data(&payload, QIODevice::WriteOnly);
    EXPECT_EQ(api->MAPI_saveViaStream(data), E_UNEXPECTED);
    EXPECT_EQ(api->MAPI_loadViaStream(data), E_UNEXPECTED);
    EXPECT_EQ(api->MAPI_saveIStream(&stream), E_UNEXPECTED);
    EXPECT_TRUE(payload.isEmpty());
    EXPECT_TRUE(stream.bytes().isEmpty());
}

// A failed serialisation writes nothing; a failed or short write of any of
// the three parts is a failure that leaves the document modified.
TEST_F(StateStream, AFailedSaveLeavesTheDocumentModified)
{
    supply(kSuppliedItems);
    const qsizetype whole = saved().size();
    const struct {
        qsizetype cap;
        HRESULT error;
        HRESULT result;
    } cases[] = {
        {0, HRESULT(0x80030070), HRESULT(0x80030070)},
        {4, S_OK, E_FAIL},
        {10, S_OK, E_FAIL},
        {whole - 1, S_OK, E_FAIL},
        {whole, S_OK, S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        api->qself()->m_dirty = 1;
        CappedStream stream(c.cap, c.error);
        EXPECT_EQ(api->MAPI_saveIStream(&stream), c.result);
        EXPECT_EQ(api->qself()->m_dirty, c.result == S_OK ? 0 : 1);
    }

    api->qself()->m_dirty = 1;
    prefs.writeResult = E_OUTOFMEMORY;
    FakeIStream stream;
    EXPECT_EQ(api->MAPI_saveIStream(&stream), E_OUTOFMEMORY);
    prefs.writeResult = S_OK;
    api->setStateItems(std::make_unique<SuppliedItems>(kSuppliedItems, false));
    EXPECT_EQ(api->MAPI_saveIStream(&stream), E_FAIL);
    EXPECT_TRUE(stream.bytes().isEmpty());
    EXPECT_EQ(api->qself()->m_dirty, 1);
}

// A refused current-layout stream loads nothing: preferences, library and
// window list stay as they were.
TEST_F(StateStream, ARefusedCurrentLayoutLoadsNothing)
{
    prefs.values = {{kMidiChannel, 4}};
    supply(kSuppliedItems);
    const QByteArray good = saved();
    prefs.values = {{kMidiChannel, 9}};
    QByteArray otherSignature = good;
    otherSignature[7] = '1';
    QByteArray tooLong = good;
    tooLong.replace(8, 4, hex("01000001"));
    const struct {
        const char* name;
        QByteArray bytes;
        FakeIStream::Answer answer;
        HRESULT result;
    } cases[] = {
        {"KVTS5801", otherSignature, FakeIStream::Answer::Whole, E_FAIL},
        {"length above 16 MiB", tooLong, FakeIStream::Answer::Whole, E_FAIL},
        {"short payload read", good, FakeIStream::Answer::Short, E_FAIL},
        {"read error", good, FakeIStream::Answer::Failure, E_FAIL},
        {"cut inside the length", good.left(10), FakeIStream::Answer::Whole, E_FAIL},
        {"cut inside the payload", good.left(good.size() - 1), FakeIStream::Answer::Whole, E_FAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeIStream stream(c.bytes, c.answer);
        EXPECT_EQ(api->MAPI_loadIStream(&stream), c.result);
        EXPECT_EQ(prefs.values.value(kMidiChannel), 9);
        EXPECT_EQ(prefs.windowReads, 0);
    }
}

TEST_F(StateStream, AFailedLibraryKeepsThePreferencesButReadsNoWindows)
{
    prefs.values = {{kMidiChannel, 4}};
    supply(kSuppliedItems);
    const QByteArray good = saved();
    prefs.values.clear();
    api->setStateItems(std::make_unique<SuppliedItems>(kSuppliedItems, false));
    FakeIStream stream(good);
    EXPECT_EQ(api->MAPI_loadIStream(&stream), E_FAIL);
    EXPECT_EQ(prefs.values.value(kMidiChannel), 4);
    EXPECT_EQ(hub().GetMidiCh(), 4);
    EXPECT_EQ(prefs.windowReads, 0);
}

const QUuid kOutput = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
const QUuid kInput = QUuid::fromString(QStringLiteral("{66666666-7777-8888-9999-aaaaaaaaaaaa}"));

// Channel 0x13, device 2, the two port identifiers and the flag.
QByteArray olderLayout(uint32_t flag)
{
    QByteArray bytes(284, '\0');
    bytes[0] = 0x13;
    bytes[1] = 2;
    bytes.replace(244, 16, kOutput.toRfc4122());
    bytes.replace(264, 16, kInput.toRfc4122());
    bytes.replace(280, 4, hex(flag ? "00000001" : "00000000"));
    return bytes;
}

TEST_F(StateStream, TheOlderLayoutSetsPortsChannelAndDeviceNumber)
{
    FakeIStream stream(olderLayout(0));
    EXPECT_EQ(api->MAPI_loadIStream(&stream), S_OK);
    EXPECT_EQ(prefs.values.value(kMidiChannel), 19);
    EXPECT_EQ(prefs.values.value(kDeviceNumber), 2);
    EXPECT_EQ(prefs.values.value(kInputPort), kInput.toString());
    EXPECT_EQ(prefs.values.value(kOutputPort), kOutput.toString());
    EXPECT_EQ(hub().GetMidiCh(), 3);
    EXPECT_EQ(hub().GetDeviceNumber(), 2);
}

// The library image as the current layout carries it, after an empty
// preference map.
QByteArray libraryImage(const QByteArray& saved)
{
    const uint32_t size = qFromBigEndian<uint32_t>(saved.constData() + 16);
    return saved.mid(20, qsizetype(size));
}

TEST_F(StateStream, TheOlderLayoutLoadsTheLibraryThatFollows)
{
    prefs.values.clear();
    hub().SetVoiceName(0, 4, QStringLiteral("Older"));
    const QByteArray image = libraryImage(saved());
    ASSERT_EQ(image.size(), 409088);

    MemApi fresh;
    StreamPrefs freshPrefs;
    ASSERT_EQ(fresh->MAPI_associate(nullptr, &freshPrefs, 0, nullptr), S_OK);
    FakeIStream cut(olderLayout(1) + image.left(1000));
    EXPECT_EQ(fresh->MAPI_loadIStream(&cut), E_FAIL);
    EXPECT_NE(voice(fresh, 0, 4), voice(api, 0, 4));
    FakeIStream whole(olderLayout(1) + image);
    ASSERT_TRUE(fresh->memory()->CopyVoiceToEditBuffer(0, 7));
    EXPECT_EQ(fresh->MAPI_loadIStream(&whole), S_OK);
    EXPECT_EQ(voice(fresh, 0, 4), voice(api, 0, 4));
    // The edit is the library's first voice now, and says so.
    short kind = -1, category = -1, number = -1;
    EXPECT_EQ(hub(fresh).GetEditBufferInfo(kind, category, number), 0);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(number, 0);
}

TEST_F(StateStream, ACutOlderLayoutChangesNoPreference)
{
    prefs.values = {{kMidiChannel, 1}};
    for (int cut : {3, 100, 250, 270, 282}) {
        SCOPED_TRACE(cut);
        FakeIStream stream(olderLayout(0).left(cut));
        EXPECT_EQ(api->MAPI_loadIStream(&stream), E_FAIL);
        EXPECT_EQ(prefs.values, (QMap<int, QVariant>{{kMidiChannel, 1}}));
    }
}

// Any stream without the signature reads as the older layout; its flag, 0 or
// 1, is what tells a random state apart from one.
TEST_F(StateStream, AnOlderLayoutWithAnotherFlagIsRefusedAndChangesNothing)
{
    prefs.values = {{kMidiChannel, 1}};
    const QMap<int, QVariant> before = prefs.values;
    QByteArray two = olderLayout(0);
    two.replace(280, 4, hex("00000002"));
    QByteArray random(4096, '\0');
    QRandomGenerator generator(29);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    random[0] = 'X';
    for (const QByteArray& bytes : {two, random}) {
        FakeIStream stream(bytes);
        EXPECT_EQ(api->MAPI_loadIStream(&stream), E_FAIL);
        EXPECT_EQ(prefs.values, before);
    }
}

// A new document: the model back to its defaults, the proxies, device number
// and channel handed to it again, the client services kept.
TEST_F(StateStream, ResetSettingsRebuildsTheModelAndKeepsTheAssociations)
{
    RecordingProxy device;
    RecordingProxy remote;
    FakeClientServices cs;
    prefs.values = {{kMidiChannel, 5}, {kDeviceNumber, 3}};
    ASSERT_EQ(api->MAPI_associate(&device, &prefs, 0, &cs), S_OK);
    ASSERT_EQ(api->MAPI_associate(&remote, &prefs, 1, nullptr), S_OK);
    MemApi fresh;
    hub().SetVoiceName(0, 4, QStringLiteral("Changed"));
    ASSERT_NE(voice(api, 0, 4), voice(fresh, 0, 4));

    api->resetSettings();
    EXPECT_EQ(voice(api, 0, 4), voice(fresh, 0, 4));
    EXPECT_EQ(hub().MIDI(0), &device);
    EXPECT_EQ(hub().MIDI(1), &remote);
    EXPECT_EQ(hub().GetMidiCh(), 5);
    EXPECT_EQ(hub().GetDeviceNumber(), 3);
    EXPECT_EQ(api->MAPI_prefs(), &prefs);
    EXPECT_EQ(api->MAPI_cs(), &cs);
}

// Seeded damage to both layouts: a stream cut anywhere is refused before any
// preference changes; changed bytes load or are refused, never crash.
TEST_F(StateStream, DamagedStreamsAreRefusedOrLoaded)
{
    prefs.values.clear();
    const QByteArray older = olderLayout(1) + libraryImage(saved());
    prefs.values = {{kMidiChannel, 4}, {1, QStringLiteral("text")}};
    prefs.windows = {QStringLiteral("1;{b40856e5-71f8-40a5-8b70-9191dd69d0dc}"), QRect(1, 2, 3, 4), QVariant(), 0u};
    const QByteArray current = saved();
    const QMap<int, QVariant> before = prefs.values;
    QRandomGenerator random(19);
    for (const QByteArray& layout : {current, older}) {
        for (int i = 0; i < 40; ++i) {
            const qsizetype cut = random.bounded(qsizetype(0), layout.size());
            SCOPED_TRACE(cut);
            FakeIStream stream(layout.left(cut));
            EXPECT_NE(api->MAPI_loadIStream(&stream), S_OK);
            if (&layout == &current || cut < 284) {
                EXPECT_EQ(prefs.values, before);
            }
            prefs.values = before;
        }
        for (int i = 0; i < 40; ++i) {
            QByteArray damaged = layout;
            // Mostly in the framing and the first items, where the lengths are.
            const qsizetype span = i % 2 ? damaged.size() : 320;
            for (int n = random.bounded(1, 5); n > 0; --n)
                damaged[random.bounded(qsizetype(0), span)] = char(random.bounded(256));
            FakeIStream stream(damaged);
            const HRESULT result = api->MAPI_loadIStream(&stream);
            EXPECT_TRUE(result == S_OK || result == S_FALSE || result == E_FAIL) << std::hex << result;
            prefs.values = before;
        }
    }
}

} // namespace
