/*
 * Exercises how a facade's library goes out to and comes back from files, data streams and host
 * streams, and what a load does to the edit buffer, its recorded kind and the part status. A test
 * gives the voices telling names, saves them, renames or replaces them, loads again and compares
 * raw bytes or names. FileFacade carries this: it joins the facade to a fake memory interface, a
 * recording port and a task that drains the hub, and these must be taken down in a fixed order.
 * The last test adds a second thread, which shares the hub with the loading thread under the
 * memory-API lock.
 */
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "core/memapi/CImportFiles.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"
#include "host/device/CDeviceEngine.h"
#include "host/device/CDeviceMemory.h"
#include "memapi/TMemApiLocker.h"
#include "tests/core/control/DevicePeer.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/FakeIStream.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/HubDrainTask.h"
#include "tests/support/KbxMaker.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/VsfcFixture.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <vector>

namespace {

// In hex this is 63E00, the length that stands big-endian in front of the image in a stream
// record.
constexpr int kImageSize = 409088;
constexpr int kEditBufferSize = 918;
// The categories a library document carries.
constexpr short kLibraryCategories = 5;
// Thirteen bytes for twelve letters: the terminating zero belongs to the tag, and its length in
// the record counts it.
const QByteArray kTag("DIZ_EDIT_BUF", 13);

// The facade as the memory interface holds it: its lock, a recording port
// and the memory task draining the hub's change queue.
class FileFacade {
public:
    // The factory must be set before the facade is built, but may run only after memory is
    // assigned, because hub() reads through that pointer. The association takes the addresses of
    // proxy and prefs, which as members already exist when this body runs.
    explicit FileFacade(const QString& folder = kShippedFolder) : api(new FakeMemAPI)
    {
        api->setTaskFactory([this](FakeMemAPI* fake) { return task = new HubDrainTask(fake, &hub()); });
        memory = std::make_unique<CSynthMemory>(api, folder);
        associateFacade(*memory, &proxy, prefs);
    }
    ~FileFacade()
    {
        // The task works on the hub inside memory, so it has to be finished before memory goes.
        // The interface is released last, because the facade was built on it. The reset here also
        // ends the facade while proxy and prefs still exist.
        if (task) {
            task->requestTermination();
            task->wait();
        }
        memory.reset();
        api->Release();
    }
    CPrmCtrl& hub() const { return *memory->GetMainPrmCtrl(); }

    // Joins the images of the five categories in order, so a category can be cut out by offset:
    // category 0 fills the first 128 * 918 bytes and category 1 starts at 117504. A voice without
    // an image adds nothing.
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
    // The returned array owns a copy of the bytes, so a value taken before a load can be compared
    // with the library after it. A missing image gives an empty array.
    QByteArray voice(short category, short number) const
    {
        int size = 0;
        const unsigned char* image = hub().GetVoiceMem(category, number, &size);
        return QByteArray(reinterpret_cast<const char*>(image), image ? size : 0);
    }
    // Gives every voice a name that tells its origin: prefix T makes voice 4 of category 2 "T2-4".
    // A later check of one name then shows whether the saved or the newer library is in place.
    void nameAll(const QString& prefix) const
    {
        for (short c = 0; c < kLibraryCategories; ++c) {
            for (short v = 0; v < hub().GetLibCateInfo(c).voiceNum; ++v)
                hub().SetVoiceName(c, v, QStringLiteral("%1%2-%3").arg(prefix).arg(c).arg(v));
        }
    }
    // The result of saveViaStream is dropped on purpose of the callers' checks: they look at the
    // bytes, also when the image could not be written. The stream version must match the one in
    // load().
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

    // A raw pointer whose reference this class gives back in its destructor, after the facade is
    // gone.
    FakeMemAPI* api;
    // Filled in by the factory; stays null if no task was ever asked for, which the destructor
    // allows for.
    HubDrainTask* task = nullptr;
    std::unique_ptr<CSynthMemory> memory;
    RecordingProxy proxy;
    FakePrefs prefs;
};

// The sixth byte, the part, is not looked at, so a message for any part counts.
bool isVolume(const QByteArray& m)
{
    return m.size() == 9 && m.startsWith(bytes("F07D104B37")) && m.at(6) == char(0x0B);
}

// The value that a recorded kind and the open window's voice type are compared with in these
// tests.
int templateOf(CPrmCtrl& hub, int category)
{
    return hub.GetLibCateInfo(category).templateNo;
}

// An edit buffer unlike voice 0 of category 0, and a recorded kind.
void prepareEditBuffer(FileFacade& f)
{
    // Renaming voice 9 first makes the copy differ from voice 0 even if the two were alike. The
    // library itself changes too, so a caller that wants the saved names back has to load them.
    f.hub().SetVoiceName(0, 9, QStringLiteral("Edited"));
    ASSERT_EQ(f.hub().CopyToEditBuff(0, 9, false), 1);
    f.hub().GetBulk().SetEditBuffKind(templateOf(f.hub(), 0));
    // Without this difference a load that resets the buffer to voice 0 could not be told from one
    // that leaves it alone. A failed ASSERT here leaves only this helper; the calling test goes
    // on.
    ASSERT_NE(f.editBuffer(), f.voice(0, 0));
}

using SynthMemoryFiles = HubTest;

TEST_F(SynthMemoryFiles, AStreamRecordRestoresLibraryEditBufferAndKind)
{
    FileFacade a;
    a.nameAll(QStringLiteral("R"));
    prepareEditBuffer(a);
    const QByteArray record = a.saved();
    // Length and image, tag length and tag, kind, buffer length and buffer: 4 + 409088 + 4 + 13 +
    // 4 + 4 + 918 = 410035 bytes.
    ASSERT_EQ(record.size(), 4 + kImageSize + 4 + 13 + 4 + 4 + kEditBufferSize);
    EXPECT_EQ(record.mid(4 + kImageSize, 17), QByteArray::fromHex("0000000D") + kTag);

    FileFacade b;
    EXPECT_EQ(b.load(record), 1);
    EXPECT_TRUE(b.voices() == a.voices());
    EXPECT_EQ(b.editBuffer(), a.editBuffer());
    // Rules out that the two buffers agree merely because both were reset to the first voice.
    EXPECT_NE(b.editBuffer(), b.voice(0, 0));
    EXPECT_EQ(b.hub().GetBulk().GetEditBuffKind(), templateOf(a.hub(), 0));
    // Loading also sets the open window's voice type, to the same value as the recorded kind.
    EXPECT_EQ(b.memory->GetOpenWindowVoiceType(), templateOf(a.hub(), 0));
}

// A stream that ends after the image loads the library alone; an edit-buffer
// record after it must be whole and well formed, or nothing loads at all. A
// whole buffer that no voice type holds leaves the edit buffer alone.
TEST_F(SynthMemoryFiles, TheEditBufferRecordIsTakenOnlyWhole)
{
    FileFacade f;
    f.nameAll(QStringLiteral("T"));
    prepareEditBuffer(f);
    const QByteArray record = f.saved();
    const QByteArray image = record.left(4 + kImageSize);
    // Offsets in the tail: tag length at 0, tag at 4, kind at 17, buffer length at 21, buffer at
    // 25. The cases below are cut and joined at these places.
    const QByteArray tail = record.mid(4 + kImageSize);
    // The edit buffer's length and bytes, and the bytes alone.
    const QByteArray storedArray = tail.mid(21);
    const QByteArray storedBuffer = tail.mid(25);
    // A normal voice's buffer recorded as a drum voice's.
    const QByteArray drumKind =
        QByteArray::fromHex(QByteArray::number(templateOf(f.hub(), 2), 16).rightJustified(8, '0'));

    // A case gives the bytes after a good image, whether the load succeeds, whether the edit
    // buffer is replaced, and the kind expected afterwards. A kind of -1 means the value set
    // before the load is still there. In the tails, 3039 is 12345, which stands for a kind no
    // category has, and FFFFFFFF is -1 as a signed number.
    struct Case {
        const char* what;
        QByteArray tail;
        bool loads;
        bool taken;
        int kind;
    } const cases[] = {
        {"nothing after the image", {}, true, false, -1},
        {"another tag",
         QByteArray::fromHex("0000000D") + QByteArray("DIZ_EDIT_BUX", 13) + tail.mid(17),
         false,
         false,
         -1},
        {"a tag length that is not 13", QByteArray::fromHex("7FFFFFFF") + tail.mid(4), false, false, -1},
        {"a cut edit buffer", tail.left(tail.size() - 1), false, false, -1},
        // Passed over whole: what follows it is still read.
        {"an edit buffer of another size",
         tail.left(21) + QByteArray::fromHex("00000010") + QByteArray(16, 'a'),
         true,
         false,
         -1},
        {"an edit buffer of another size, cut short",
         tail.left(21) + QByteArray::fromHex("00000010") + QByteArray(15, 'a'),
         false,
         false,
         -1},
        // Without a kind it knows, the buffer's size names the voice type.
        {"an unknown kind",
         tail.left(17) + QByteArray::fromHex("00003039") + storedArray,
         true,
         true,
         templateOf(f.hub(), 0)},
        {"no kind recorded",
         tail.left(17) + QByteArray::fromHex("FFFFFFFF") + storedArray,
         true,
         true,
         templateOf(f.hub(), 0)},
        {"the kind of a category", tail, true, true, templateOf(f.hub(), 0)},
        {"the kind of another voice type", tail.left(17) + drumKind + storedArray, true, true, templateOf(f.hub(), 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass starts from the same state: other names, an edit buffer taken from category 1,
        // and no kind. The record was made earlier and keeps its T names, so what was loaded shows
        // up against what was left.
        f.nameAll(QStringLiteral("Old"));
        ASSERT_EQ(f.hub().CopyToEditBuff(1, 2, false), 1);
        const QByteArray before = f.editBuffer();
        f.hub().GetBulk().SetEditBuffKind(-1);
        f.memory->SetOpenWindowVoiceType(-1);
        EXPECT_EQ(f.load(image + c.tail), c.loads ? 1 : 0);
        // One voice speaks for the library: a refused tail must leave the old names, although the
        // image in front of it was whole.
        EXPECT_EQ(f.hub().GetDizMem().GetVoiceName(2, 4), c.loads ? QStringLiteral("T2-4") : QStringLiteral("Old2-4"));
        EXPECT_EQ(f.editBuffer(), c.taken ? storedBuffer : before);
        EXPECT_EQ(f.hub().GetBulk().GetEditBuffKind(), c.kind);
        EXPECT_EQ(f.memory->GetOpenWindowVoiceType(), c.kind);
    }
}

TEST_F(SynthMemoryFiles, AFailedImageWriteStillWritesTheEditBufferRecord)
{
    QTemporaryDir set;
    // A file size of 0 in the description makes the image write fail, while the voices and the
    // edit buffer are still there.
    const QString folder = shippedWith(set, {{"fileSize=409088", "fileSize=0"}});
    ASSERT_FALSE(folder.isEmpty());
    FileFacade f(folder);
    const QByteArray record = f.saved();
    // Nothing of the image is left, not even its length: the record is the tail alone, 17 + 4 + 4
    // + 918 = 943 bytes.
    ASSERT_EQ(record.size(), 17 + 4 + 4 + kEditBufferSize);
    EXPECT_EQ(record.left(17), QByteArray::fromHex("0000000D") + kTag);
    EXPECT_EQ(record.mid(25), f.editBuffer());
    // The tag now stands where a load expects the image, so the record is refused.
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
    // A value of -1 leaves that status off for all parts. The 16 expected messages are one volume
    // for each part, not just for the part that was switched.
    struct Case {
        int muted, soloed, volumes;
    } const cases[] = {{-1, -1, 0}, {3, -1, 16}, {-1, 12, 16}};
    for (const Case& c : cases) {
        // Keeps the cases apart in the failure text: -101 for neither, 299 for part 3 muted, -88
        // for part 12 soloed.
        SCOPED_TRACE(c.muted * 100 + c.soloed);
        f.nameAll(QStringLiteral("X"));
        prepareEditBuffer(f);
        if (c.muted >= 0)
            f.hub().SetMuteStatus(c.muted, true, false);
        if (c.soloed >= 0)
            f.hub().SetSoloStatus(c.soloed, true, false);
        // Drops whatever the preparation sent, so that the count below covers the load alone.
        f.proxy.clear();
        ASSERT_TRUE(f.memory->loadFile(path));
        EXPECT_TRUE(f.voices() == saved);
        // The prepared buffer is gone: after a file load it holds the first voice of the library
        // just loaded.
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
    // A file that cannot be opened must leave the voices as they are.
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
    // The host stream carries the bare image, so the four length bytes of the data stream record
    // are skipped.
    const QByteArray image = f.saved().mid(4, kImageSize);
    // The second case is one byte short with an otherwise willing stream; the last two have all
    // the bytes but a stream that delivers too few or fails.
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
        // A short answer is not followed by another read for the rest.
        EXPECT_EQ(stream.reads(), 1);
        EXPECT_EQ(f.hub().GetDizMem().GetVoiceName(3, 1), c.loaded ? QStringLiteral("H3-1") : QStringLiteral("Z3-1"));
        // After a failed read this is the first voice of the library that stayed, still with its Z
        // name; after a good one it is the voice from the image.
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
    // The caller owns the returned document, hence the unique_ptr.
    std::unique_ptr<CLibraryFile> document(f.memory->GetVoiceImportLibrary(path));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetDirectorySize(0), 128);
    EXPECT_EQ(document->GetDirectryName(0, 5), QString::fromLatin1(KbxMaker::name(KbxMaker::kNormal, 5)));
    EXPECT_EQ(document->GetDirectryName(3, 63), QString::fromLatin1(KbxMaker::name(KbxMaker::kBoard1, 63)));
    // Not converted: the current names.
    EXPECT_EQ(document->GetDirectryName(1, 5).trimmed(), QStringLiteral("Kept1-5"));
    // Opening a document to import from does not touch the facade's own library.
    EXPECT_TRUE(f.voices() == before);
    EXPECT_EQ(f.memory->GetVoiceImportLibrary(folder.filePath(QStringLiteral("absent.kbx"))), nullptr);
}

// A container document opened as a voice file of the related editor's kind
// gets the voices that format lacks filled as a flat one does: each record
// and its entry's name are the bank's initial voice; the voices the format
// carries stay as saved.
TEST_F(SynthMemoryFiles, AContainerImportHasInitialVoicesWhereItsFormatHasNone)
{
    constexpr int kRelatedEditorFormat = 1;
    QTemporaryDir set;
    QString description;
    {
        // This facade serves only to build the fixture from the shipped description and ends with
        // the block. The one under test is then created from the altered description.
        CSynthMemory shipped(nullptr, kShippedFolder);
        ASSERT_NE(shipped.GetMainPrmCtrl(), nullptr);
        VsfcFixture::Options options;
        options.dataVoices = 128;
        const VsfcFixture fixture(*shipped.GetMainPrmCtrl(), options);
        // Two insertions turn the description into one for a container: the format line after the
        // file size, and the fixture's sections before the library's voice data.
        description = shippedWith(set,
                                  {{"fileSize=409088\r\n", "fileSize=409088\r\nfileFormat=VSFC\r\n"},
                                   {"[library_Voice_Data]\r\n", fixture.Sections() + "[library_Voice_Data]\r\n"}});
        ASSERT_FALSE(description.isEmpty());
        ASSERT_TRUE(fixture.WriteTemplates(set.path()));
    }
    FileFacade f(description);
    f.nameAll(QStringLiteral("Kept"));
    const QString path = set.filePath(QStringLiteral("voices.pzu"));
    ASSERT_EQ(f.memory->saveFile(path), 1);
    unsigned long size = 0;
    // The reference for the filled voices: the initial voice of category 1, with its length
    // returned in size.
    const auto* initial = static_cast<const char*>(f.memory->GetInitVoiceData(1, size));
    ASSERT_NE(initial, nullptr);

    CImportFiles imports;
    LogCapture log("vorn.core.memapi");
    QString failure;
    // open() answers with a handle that find() turns into the document; a null result means that
    // the open failed.
    CLibraryFile* file = imports.find(imports.open(*f.memory, path, kRelatedEditorFormat, failure));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->IsVSFCFormat());
    EXPECT_TRUE(log.warnings().isEmpty()) << log.warnings().join(QLatin1Char('\n')).toStdString();

    // Copying one voice into the library makes the document's record visible as bytes, which can
    // then be compared with the initial voice.
    ASSERT_TRUE(CImportFiles::copyVoice(*f.memory, *file, 1, 9, 1, 9));
    EXPECT_TRUE(f.voice(1, 9) == QByteArray(initial, int(size)));
    const QString initialName = f.hub().GetDizMem().GetVoiceName(1, 9);
    EXPECT_FALSE(initialName.startsWith(QStringLiteral("Kept")));
    // The first and the last entry of the bank, to show that the names are filled over its whole
    // length.
    for (short voice : {0, 127})
        EXPECT_EQ(file->GetDirectryName(1, voice).trimmed(), initialName) << voice;
    // In category 2 the format carries voices 0 to 15, so 15 keeps its saved name and 16 is the
    // first one to lose it.
    EXPECT_EQ(file->GetDirectryName(2, 15).trimmed(), QStringLiteral("Kept2-15"));
    EXPECT_NE(file->GetDirectryName(2, 16).trimmed(), QStringLiteral("Kept2-16"));
    EXPECT_EQ(file->GetDirectryName(0, 5).trimmed(), QStringLiteral("Kept0-5"));
}

TEST_F(SynthMemoryFiles, AnEmptyLibrarySlotAnswersNothing)
{
    QTemporaryDir empty;
    // Declared before the facade, so it is in place while the constructor runs on the empty folder
    // and outlives the facade.
    RecordingDialogs dialogs;
    CSynthMemory memory(nullptr, empty.path());
    ASSERT_EQ(memory.GetLibraryPrmCtrl(), nullptr);
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    EXPECT_EQ(memory.saveViaStream(out), 0);
    EXPECT_TRUE(record.isEmpty());
    // A well-formed four-byte array, so the refusal comes from the empty slot and not from a
    // stream that cannot be read.
    const QByteArray input = QByteArray::fromHex("00000004") + "abcd";
    QDataStream in(input);
    EXPECT_EQ(memory.loadViaStream(in), 0);
    FakeIStream stream(QByteArray(kImageSize, '\0'));
    EXPECT_FALSE(memory.loadIStream(&stream));
    // The stream is left unread, unlike with a loaded library, where even a failing stream is read
    // once.
    EXPECT_EQ(stream.reads(), 0);
    EXPECT_FALSE(memory.loadFile(empty.filePath(QStringLiteral("a.vxr"))));
    EXPECT_EQ(memory.saveFile(empty.filePath(QStringLiteral("a.vxr"))), 0);
    EXPECT_FALSE(QFile::exists(empty.filePath(QStringLiteral("a.vxr"))));
    EXPECT_EQ(memory.GetVoiceImportLibrary(empty.filePath(QStringLiteral("a.vxr"))), nullptr);
}

// The whole way of a document: an older voice file converted on loading,
// saved as this editor's document and loaded into a fresh facade, then kept
// in a data stream and loaded from there.
TEST_F(SynthMemoryFiles, DocumentsFromAnOlderFileToTheHostsStream)
{
    QTemporaryDir folder;
    const QString kbx = folder.filePath(QStringLiteral("old.kbx"));
    const QString vxr = folder.filePath(QStringLiteral("bank.vxr"));
    KbxMaker maker;
    // Where each kind lies in the saved image. The areas follow one another: 128 records of 918
    // bytes from 5632 end at 123136, category 1 takes the next 117504 bytes up to 240640, and 32
    // drum records of 3903 bytes lead to 365536. The last two numbers before the fixed bytes are
    // offsets inside a record.
    struct Kind {
        KbxMaker::Kind kind;
        short category;
        int recordsAt, recordSize, reverbAt, fixedAt;
        QByteArray fixed;
    } const kinds[] = {
        {KbxMaker::kNormal, 0, 5632, 918, 85, 293, QByteArray::fromHex("0002104000")},
        {KbxMaker::kDrum, 2, 240640, 3903, 78, 249, QByteArray::fromHex("00544000")},
        {KbxMaker::kBoard1, 3, 365536, 337, 79, 230, QByteArray::fromHex("02104000")},
        {KbxMaker::kBoard2, 4, 387104, 337, 79, 230, QByteArray::fromHex("02104000")},
    };
    // Voice 1 of each kind gets a reverb value above 255, so that both of its bytes can be checked
    // in the saved file.
    for (const Kind& k : kinds)
        maker.setEffect(k.kind, 1, KbxMaker::kReverb, 0x142);
    ASSERT_TRUE(maker.save(kbx));

    FileFacade a;
    a.nameAll(QStringLiteral("Before"));
    // The slice of voices() that belongs to category 1. The older file has nothing for it, so it
    // must come through the conversion unchanged, as must drum voices 16 to 31.
    const QByteArray user2 = a.voices().mid(128 * 918, 128 * 918);
    const auto drum = [&a](short v) { return a.voice(2, v); };
    QList<QByteArray> drumsAfter15;
    for (short v = 16; v < 32; ++v)
        drumsAfter15.append(drum(v));

    // 1: converted on loading.
    ASSERT_TRUE(a.memory->loadFile(kbx));
    for (const Kind& k : kinds) {
        for (int v = 0; v < KbxMaker::count(k.kind); ++v) {
            EXPECT_EQ(a.hub().GetDizMem().GetVoiceName(k.category, short(v)),
                      QString::fromLatin1(KbxMaker::name(k.kind, v)).trimmed());
        }
    }
    EXPECT_TRUE(a.voices().mid(128 * 918, 128 * 918) == user2);
    for (short v = 16; v < 32; ++v)
        EXPECT_EQ(drum(v), drumsAfter15.at(v - 16)) << v;

    // 2: saved and loaded into a fresh facade.
    ASSERT_EQ(a.memory->saveFile(vxr), 1);
    QFile saved(vxr);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray file = saved.readAll();
    ASSERT_EQ(file.size(), kImageSize);
    for (const Kind& k : kinds) {
        for (int v = 0; v < KbxMaker::count(k.kind); ++v) {
            // For drum voice 1 this is 240640 + 3903 = 244543, with its reverb at 244621 and its
            // fixed bytes at 244792.
            const int at = k.recordsAt + v * k.recordSize;
            EXPECT_EQ(file.mid(at + k.fixedAt, k.fixed.size()), k.fixed) << k.category << " " << v;
            // The reverb was set for this voice alone; 0x142 is stored high byte first.
            if (v == 1) {
                EXPECT_EQ(file.mid(at + k.reverbAt, 2), QByteArray::fromHex("0142")) << k.category;
            }
        }
    }
    FileFacade b;
    ASSERT_TRUE(b.memory->loadFile(vxr));
    EXPECT_TRUE(b.voices() == a.voices());

    // 3: through the data stream.
    const QByteArray record = b.saved();
    ASSERT_EQ(record.size(), 410035);
    EXPECT_EQ(record.left(4), QByteArray::fromHex("00063E00"));
    // The stream record holds the same image, byte for byte, as the document file.
    EXPECT_TRUE(record.mid(4, kImageSize) == file);
    EXPECT_EQ(record.mid(4 + kImageSize, 17), QByteArray::fromHex("0000000D") + kTag);
    EXPECT_EQ(record.mid(4 + kImageSize + 17, 4), QByteArray::fromHex("00000000"));
    // 0x396 is 918, the length of the edit buffer that follows.
    EXPECT_EQ(record.mid(4 + kImageSize + 21, 4), QByteArray::fromHex("00000396"));
    EXPECT_EQ(record.mid(4 + kImageSize + 25), b.editBuffer());
    FileFacade c;
    EXPECT_EQ(c.load(record), 1);
    EXPECT_TRUE(c.voices() == b.voices());
    EXPECT_EQ(c.editBuffer(), b.editBuffer());
}

// The replies are stored from a thread of their own under the memory-API
// lock, as the memory interface stores them; the file loads meanwhile.
// Every voice then holds the file's or the device's bytes, except at most
// the one whose blocks were arriving when the file loaded.
TEST_F(SynthMemoryFiles, AFileLoadsWhileADownloadStoresABank)
{
    // The load starts once this many replies are stored, so it falls into the middle of the
    // download.
    constexpr int kStartedAfter = 40;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bank.vxr"));
    FileFacade f;
    f.nameAll(QStringLiteral("File"));
    ASSERT_EQ(f.memory->saveFile(path), 1);
    QList<QByteArray> fromFile;
    for (short v = 0; v < 128; ++v)
        fromFile.append(f.voice(0, v));
    // The categories after the first, which the download does not write and which the file holds
    // with the same bytes.
    const QByteArray others = f.voices().mid(128 * kEditBufferSize);

    CDeviceMemory device{devicetest::shippedMap()};
    device.fill();
    CDeviceEngine engine{devicetest::shippedMap(), device};
    DevicePeer port(engine);
    f.hub().SetMIDI(&port, 0);
    CBulk& bulk = f.hub().GetBulk();
    {
        // The request is started under the same lock as the replies are stored. The block gives it
        // back before the delivery thread needs it.
        TMemApiLocker held(f.api);
        ASSERT_EQ(bulk.BulkReq(1), 1);
    }

    std::latch started(1);
    std::unique_ptr<QThread> delivery(QThread::create([&] {
        int delivered = 0;
        QByteArray reply;
        while (port.next(reply)) {
            // Taken anew for each reply, so the load can get in between two replies, even between
            // two blocks of one voice.
            TMemApiLocker locker(f.api);
            bulk.MidiRecieve(reinterpret_cast<const unsigned char*>(reply.constData()), int(reply.size()));
            // The latch is released once: at the fortieth reply, or after the loop if fewer came.
            // Without the second way the main thread would wait forever.
            if (++delivered == kStartedAfter)
                started.count_down();
        }
        if (delivered < kStartedAfter)
            started.count_down();
    }));
    delivery->start();
    started.wait();
    EXPECT_TRUE(f.memory->loadFile(path));
    // The voices may be compared only after the last reply is stored and the thread has ended.
    delivery->wait();

    EXPECT_EQ(bulk.GetState(), CBulk::kIdle);
    int mixed = 0, downloaded = 0;
    for (short v = 0; v < 128; ++v) {
        const QByteArray now = f.voice(0, v);
        ASSERT_EQ(now.size(), fromFile.at(v).size());
        // Voices stored before the load are overwritten by the file's, and those arriving later
        // replace the file's. A voice that matches neither was caught between its blocks.
        downloaded += now == device.voice(0, v) ? 1 : 0;
        mixed += now != fromFile.at(v) && now != device.voice(0, v) ? 1 : 0;
    }
    EXPECT_LE(mixed, 1);
    EXPECT_GT(downloaded, 0);
    EXPECT_TRUE(f.voices().mid(128 * kEditBufferSize) == others);
    // The port is declared after the facade and so is destroyed before it; the hub must let go of
    // it first.
    f.hub().SetMIDI(nullptr, 0);
}

} // namespace
