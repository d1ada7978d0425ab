#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CLibraryFile.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakeIStream.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/HubDrainTask.h"
#include "tests/support/KbxMaker.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QDataStream>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kImageSize = 409088;
constexpr int kEditBufferSize = 918;
// The categories a library document carries.
constexpr short kLibraryCategories = 5;
const QByteArray kTag("DIZ_EDIT_BUF", 13);

// The facade as the memory interface holds it: its lock, a recording port
// and the memory task draining the hub's change queue.
class FileFacade {
public:
    explicit FileFacade(const QString& folder = kShippedFolder) : api(new FakeMemAPI)
    {
        api->setTaskFactory([this](FakeMemAPI* fake) { return task = new HubDrainTask(fake, &hub()); });
        memory = std::make_unique<CSynthMemory>(api, folder);
        associateFacade(*memory, &proxy, prefs);
    }
    ~FileFacade()
    {
        if (task) {
            task->requestTermination();
            task->wait();
        }
        memory.reset();
        api->Release();
    }
    CPrmCtrl& hub() const { return *memory->GetMainPrmCtrl(); }

    QByteArray voices() const
    {
        QByteArray all;
        for (short c = 0; c < kLibraryCategories; ++c) {
            for (short v = 0; v < hub().GetLibCateInfo(c).voiceNum; ++v) {
                int size = 0;
                const unsigned char* image = hub().GetVoiceMem(c, v, &size);
                all += QByteArray(reinterpret_cast<const char*>(image), image ? size : 0);
            }
        }
        return all;
    }
    QByteArray editBuffer() const
    {
        QByteArray buffer;
        hub().GetDizMem().cacheEditBuffer(&buffer, false);
        return buffer;
    }
    QByteArray voice(short category, short number) const
    {
        int size = 0;
        const unsigned char* image = hub().GetVoiceMem(category, number, &size);
        return QByteArray(reinterpret_cast<const char*>(image), image ? size : 0);
    }
    void nameAll(const QString& prefix) const
    {
        for (short c = 0; c < kLibraryCategories; ++c) {
            for (short v = 0; v < hub().GetLibCateInfo(c).voiceNum; ++v)
                hub().SetVoiceName(c, v, QStringLiteral("%1%2-%3").arg(prefix).arg(c).arg(v));
        }
    }
    QByteArray saved()
    {
        QByteArray record;
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_3_3);
        memory->saveViaStream(out);
        return record;
    }
    int load(const QByteArray& record)
    {
        QDataStream in(record);
        in.setVersion(QDataStream::Qt_3_3);
        return memory->loadViaStream(in);
    }

    FakeMemAPI* api;
    HubDrainTask* task = nullptr;
    std::unique_ptr<CSynthMemory> memory;
    RecordingProxy proxy;
    FakePrefs prefs;
};

bool isVolume(const QByteArray& m)
{
    return m.size() == 9 && m.startsWith(bytes("F07D104B37")) && m.at(6) == char(0x0B);
}

int templateOf(CPrmCtrl& hub, int category)
{
    return hub.GetLibCateInfo(category).templateNo;
}

// An edit buffer unlike voice 0 of category 0, and a recorded kind.
void prepareEditBuffer(FileFacade& f)
{
    f.hub().SetVoiceName(0, 9, QStringLiteral("Edited"));
    ASSERT_EQ(f.hub().CopyToEditBuff(0, 9, false), 1);
    f.hub().GetBulk().SetEditBuffKind(templateOf(f.hub(), 0));
    ASSERT_NE(f.editBuffer(), f.voice(0, 0));
}

using SynthMemoryFiles = HubTest;

TEST_F(SynthMemoryFiles, AStreamRecordRestoresLibraryEditBufferAndKind)
{
    FileFacade a;
    a.nameAll(QStringLiteral("R"));
    prepareEditBuffer(a);
    const QByteArray record = a.saved();
    ASSERT_EQ(record.size(), 4 + kImageSize + 4 + 13 + 4 + 4 + kEditBufferSize);
    EXPECT_EQ(record.mid(4 + kImageSize, 17), QByteArray::fromHex("0000000D") + kTag);

    FileFacade b;
    EXPECT_EQ(b.load(record), 1);
    EXPECT_TRUE(b.voices() == a.voices());
    EXPECT_EQ(b.editBuffer(), a.editBuffer());
    EXPECT_NE(b.editBuffer(), b.voice(0, 0));
    EXPECT_EQ(b.hub().GetBulk().GetEditBuffKind(), templateOf(a.hub(), 0));
    EXPECT_EQ(b.memory->GetOpenWindowVoiceType(), templateOf(a.hub(), 0));
}

// Whatever follows the image, the library loads; only a whole, well-formed
// edit-buffer record changes the edit buffer and the kind.
TEST_F(SynthMemoryFiles, TheEditBufferRecordIsTakenOnlyWhole)
{
    FileFacade f;
    f.nameAll(QStringLiteral("T"));
    prepareEditBuffer(f);
    const QByteArray record = f.saved();
    const QByteArray image = record.left(4 + kImageSize);
    const QByteArray tail = record.mid(4 + kImageSize);
    // The edit buffer's length and bytes, and the bytes alone.
    const QByteArray storedArray = tail.mid(21);
    const QByteArray storedBuffer = tail.mid(25);

    struct Case {
        const char* what;
        QByteArray tail;
        bool taken;
        int kind;
    } const cases[] = {
        {"nothing after the image", {}, false, -1},
        {"another tag", QByteArray::fromHex("0000000D") + QByteArray("DIZ_EDIT_BUX", 13) + tail.mid(17), false, -1},
        {"a tag length that is not 13", QByteArray::fromHex("7FFFFFFF") + tail.mid(4), false, -1},
        {"a cut edit buffer", tail.left(tail.size() - 1), false, -1},
        {"an edit buffer of another size", tail.left(21) + QByteArray::fromHex("00000010") + QByteArray(16, 'a'),
         false, -1},
        {"an unknown kind", tail.left(17) + QByteArray::fromHex("00003039") + storedArray, true, -1},
        {"no kind recorded", tail.left(17) + QByteArray::fromHex("FFFFFFFF") + storedArray, true, -1},
        {"the kind of a category", tail, true, templateOf(f.hub(), 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.nameAll(QStringLiteral("Old"));
        ASSERT_EQ(f.hub().CopyToEditBuff(1, 2, false), 1);
        const QByteArray before = f.editBuffer();
        f.hub().GetBulk().SetEditBuffKind(-1);
        f.memory->SetOpenWindowVoiceType(-1);
        EXPECT_EQ(f.load(image + c.tail), 1);
        EXPECT_EQ(f.hub().GetDizMem().GetVoiceName(2, 4), QStringLiteral("T2-4"));
        EXPECT_EQ(f.editBuffer(), c.taken ? storedBuffer : before);
        EXPECT_EQ(f.hub().GetBulk().GetEditBuffKind(), c.kind);
        EXPECT_EQ(f.memory->GetOpenWindowVoiceType(), c.kind);
    }
}

TEST_F(SynthMemoryFiles, AFailedImageWriteStillWritesTheEditBufferRecord)
{
    QTemporaryDir set;
    const QString folder = shippedWith(set, {{"fileSize=409088", "fileSize=0"}});
    ASSERT_FALSE(folder.isEmpty());
    FileFacade f(folder);
    const QByteArray record = f.saved();
    ASSERT_EQ(record.size(), 17 + 4 + 4 + kEditBufferSize);
    EXPECT_EQ(record.left(17), QByteArray::fromHex("0000000D") + kTag);
    EXPECT_EQ(record.mid(25), f.editBuffer());
    EXPECT_EQ(f.load(record), 0);
}

// Mute and solo end off; the volumes go out only when a part had been muted
// or soloed.
TEST_F(SynthMemoryFiles, LoadingAFileResetsThePartStatus)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bank.vxr"));
    FileFacade f;
    f.nameAll(QStringLiteral("L"));
    ASSERT_EQ(f.memory->saveFile(path), 1);
    const QByteArray saved = f.voices();
    struct Case {
        int muted, soloed, volumes;
    } const cases[] = {{-1, -1, 0}, {3, -1, 16}, {-1, 12, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muted * 100 + c.soloed);
        f.nameAll(QStringLiteral("X"));
        prepareEditBuffer(f);
        if (c.muted >= 0)
            f.hub().SetMuteStatus(c.muted, true, false);
        if (c.soloed >= 0)
            f.hub().SetSoloStatus(c.soloed, true, false);
        f.proxy.clear();
        ASSERT_TRUE(f.memory->loadFile(path));
        EXPECT_TRUE(f.voices() == saved);
        EXPECT_EQ(f.editBuffer(), f.voice(0, 0));
        int volumes = 0;
        for (const QByteArray& m : f.proxy.messages())
            volumes += isVolume(m) ? 1 : 0;
        EXPECT_EQ(volumes, c.volumes);
        for (int part = 0; part < 16; ++part) {
            EXPECT_FALSE(f.hub().IsMuteStatus(part)) << part;
            EXPECT_FALSE(f.hub().IsSoloStatus(part)) << part;
        }
    }
    f.nameAll(QStringLiteral("Y"));
    const QByteArray before = f.voices();
    EXPECT_FALSE(f.memory->loadFile(folder.filePath(QStringLiteral("absent.vxr"))));
    EXPECT_TRUE(f.voices() == before);
}

// Only the whole image counts as read; the edit buffer and part status are
// reset in every case.
TEST_F(SynthMemoryFiles, TheHostStreamCountsOnlyAWholeImage)
{
    FileFacade f;
    f.nameAll(QStringLiteral("H"));
    const QByteArray image = f.saved().mid(4, kImageSize);
    struct Case {
        FakeIStream::Answer answer;
        qsizetype available;
        bool loaded;
    } const cases[] = {
        {FakeIStream::Answer::Whole, kImageSize, true},
        {FakeIStream::Answer::Whole, kImageSize - 1, false},
        {FakeIStream::Answer::Short, kImageSize, false},
        {FakeIStream::Answer::Failure, kImageSize, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer) * 10 + int(c.available == kImageSize));
        f.nameAll(QStringLiteral("Z"));
        prepareEditBuffer(f);
        f.hub().SetMuteStatus(5, true, false);
        FakeIStream stream(image.left(c.available), c.answer);
        EXPECT_EQ(f.memory->loadIStream(&stream), c.loaded);
        EXPECT_EQ(stream.reads(), 1);
        EXPECT_EQ(f.hub().GetDizMem().GetVoiceName(3, 1), c.loaded ? QStringLiteral("H3-1") : QStringLiteral("Z3-1"));
        EXPECT_EQ(f.editBuffer(), f.voice(0, 0));
        EXPECT_FALSE(f.hub().IsMuteStatus(5));
    }
}

TEST_F(SynthMemoryFiles, AnImportDocumentOpensAnOlderVoiceFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.kbx"));
    ASSERT_TRUE(KbxMaker().save(path));
    FileFacade f;
    f.nameAll(QStringLiteral("Kept"));
    const QByteArray before = f.voices();
    std::unique_ptr<CLibraryFile> document(f.memory->GetVoiceImportLibrary(path));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetDirectorySize(0), 128);
    EXPECT_EQ(document->GetDirectryName(0, 5), QString::fromLatin1(KbxMaker::name(KbxMaker::kNormal, 5)));
    EXPECT_EQ(document->GetDirectryName(3, 63), QString::fromLatin1(KbxMaker::name(KbxMaker::kBoard1, 63)));
    // Not converted: the current names.
    EXPECT_EQ(document->GetDirectryName(1, 5).trimmed(), QStringLiteral("Kept1-5"));
    EXPECT_TRUE(f.voices() == before);
    EXPECT_EQ(f.memory->GetVoiceImportLibrary(folder.filePath(QStringLiteral("absent.kbx"))), nullptr);
}

TEST_F(SynthMemoryFiles, AnEmptyLibrarySlotAnswersNothing)
{
    QTemporaryDir empty;
    RecordingDialogs dialogs;
    CSynthMemory memory(nullptr, empty.path());
    ASSERT_EQ(memory.GetLibraryPrmCtrl(), nullptr);
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    EXPECT_EQ(memory.saveViaStream(out), 0);
    EXPECT_TRUE(record.isEmpty());
    const QByteArray input = QByteArray::fromHex("00000004") + "abcd";
    QDataStream in(input);
    EXPECT_EQ(memory.loadViaStream(in), 0);
    FakeIStream stream(QByteArray(kImageSize, '\0'));
    EXPECT_FALSE(memory.loadIStream(&stream));
    EXPECT_EQ(stream.reads(), 0);
    EXPECT_FALSE(memory.loadFile(empty.filePath(QStringLiteral("a.vxr"))));
    EXPECT_EQ(memory.saveFile(empty.filePath(QStringLiteral("a.vxr"))), 0);
    EXPECT_FALSE(QFile::exists(empty.filePath(QStringLiteral("a.vxr"))));
    EXPECT_EQ(memory.GetVoiceImportLibrary(empty.filePath(QStringLiteral("a.vxr"))), nullptr);
}

} // namespace
