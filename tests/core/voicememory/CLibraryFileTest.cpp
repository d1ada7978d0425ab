/*
 * Checks how a library document is laid out in memory, saved, loaded, imported and streamed, using
 * a hub set up from the shipped description. The first suite composes images in a buffer and
 * measures directories, voice records and headers. The second sends images through files and
 * streams and compares voice memory before and after, so a refusal has to leave that memory as it
 * was. Helpers compose an image from the hub's present voices, which is why tests name or alter
 * voices first and compose second. The hub is static and reached by each test through its suite.
 */
#include "core/voicememory/CLibraryFile.h"

#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CLibraryFileTestAccess.h"
#include "core/voicememory/CTalvoFileConverter.h"
#include "host/device/CDeviceMemory.h"
#include "tests/core/voicememory/VoiceMemoryFixtures.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/FileBytes.h"
#include "tests/support/KbxMaker.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/VsfcFixture.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The header text is 15 bytes long. The shipped layout writes it twice, at 0 for the file and at
// 64 for the voice header.
const QByteArray kShippedHeader = QByteArrayLiteral("B3915 DIZ V1.00");

// Copies the image out of the library's buffer, so the result stays valid after DelTempBuff or a
// later change to the buffer. Call it only once NewTempBuff has succeeded.
QByteArray imageBytes(CLibraryFile& library)
{
    return QByteArray(reinterpret_cast<const char*>(library.GetTempBuff()), library.GetFileSize());
}

// Fills a new image from the voices the hub holds at this moment. The buffer has to come first
// because the four setters write into it. An ASSERT in a void helper leaves the helper only, so a
// caller goes on running after a failure here, with the failure recorded.
void compose(CLibraryFile& library)
{
    ASSERT_EQ(library.NewTempBuff(), 1);
    library.SetFileHeader();
    library.SetVoiceHeader();
    library.SetVoiceDirectory();
    EXPECT_EQ(library.SetVoiceData(), 1);
}

// Every voice image of the library categories, back to back.
QByteArray voiceMemory(CPrmCtrl& hub, int categories)
{
    // Bytes are appended by category and then by voice, each voice with the size the hub reports
    // for it. Two snapshots can be compared only when they were taken with the same number of
    // categories.
    QByteArray all;
    for (short c = 0; c < categories; ++c) {
        for (short v = 0; v < hub.GetLibCateInfo(c).voiceNum; ++v) {
            int size = 0;
            const unsigned char* image = hub.GetVoiceMem(c, v, &size);
            all += QByteArray(reinterpret_cast<const char*>(image), size);
        }
    }
    return all;
}

struct LibraryFile : ShippedHubSuite {};

TEST_F(LibraryFile, TheShippedLayoutPlacesEveryRegion)
{
    // An empty path will do here, as the test works on the image buffer and neither opens nor
    // saves a file.
    CLibraryFile library(hub, QString());
    ASSERT_FALSE(library.IsVSFCFormat());
    ASSERT_EQ(library.GetFileSize(), 409088);
    compose(library);
    const QByteArray image = imageBytes(library);
    EXPECT_EQ(image.mid(0, kShippedHeader.size()), kShippedHeader);
    EXPECT_EQ(image.mid(64, kShippedHeader.size()), kShippedHeader);
    EXPECT_TRUE(library.CheckFileHeader(false));

    // Each directory starts where the one before ends, at 13 bytes a voice: 128 + 128 * 13 = 1792,
    // 1792 + 128 * 13 = 3456, then 32 drum voices give 3456 + 416 = 3872, and 64 plug-in voices
    // give 3872 + 832 = 4704.
    const int directories[] = {128, 1792, 3456, 3872, 4704};
    ASSERT_EQ(library.GetDirectoryRows().size(), std::size(directories));
    for (qsizetype r = 0; r < library.GetDirectoryRows().size(); ++r) {
        const _DIRCTORY_INFO& row = library.GetDirectoryRows().at(r);
        // Row offsets count from the end of the 128 header bytes and not from the start of the
        // image, so 128 is added before comparing with a file position.
        EXPECT_EQ(128 + row.offset, directories[r]) << r;
        _DIRCTORY_INFO found;
        unsigned char* records = nullptr;
        ASSERT_EQ(library.GetDirBankData(row.category, found, records), 1) << r;
        EXPECT_EQ(records - library.GetTempBuff(), directories[r]) << r;
        EXPECT_EQ(library.GetDirectorySize(row.category), row.count);
        // The directory keeps a name padded with blanks to ten characters, so it is trimmed before
        // it is compared with the name from voice memory.
        EXPECT_EQ(library.GetDirectryName(row.category, 0).trimmed(), hub->GetDizMem().GetVoiceName(row.category, 0));
    }

    // Voice records follow each other in the same way: 5632 + 128 * 918 = 123136, plus another
    // 117504 is 240640, plus 32 * 3903 is 365536, plus 64 * 337 is 387104.
    struct Row {
        int start, voiceSize;
    } const rows[] = {{5632, 918}, {123136, 918}, {240640, 3903}, {365536, 337}, {387104, 337}};
    ASSERT_EQ(library.GetVoiceDataRows().size(), std::size(rows));
    for (qsizetype r = 0; r < library.GetVoiceDataRows().size(); ++r) {
        const VOICEDATA_DATA& row = library.GetVoiceDataRows().at(r);
        int layout = -1;
        // Slot 2 shows that the address moves on by whole records. In the first row it is 5632 + 2
        // * 918 = 7468.
        EXPECT_EQ(library.GetVoiceAddress(short(r), 2, layout) - library.GetTempBuff(),
                  rows[r].start + 2 * rows[r].voiceSize);
        EXPECT_EQ(layout, row.layout);
        EXPECT_EQ(row.voiceSize, rows[r].voiceSize);
        // The blocks with their gaps fill the record exactly.
        int length = 0;
        for (int i = 0; i < hub->GetBlkAdrs().GetBlkAdrsSize(row.layout); ++i) {
            const LIBVCEDATA_ADRS block = library.GetDizDataFileBlk(row.layout, i);
            BLK blk;
            BLKPRM prm;
            ASSERT_EQ(hub->GetEditorBlk().GetBlkPrm(block.type, adr(block.address), blk, prm), 1);
            // A block takes its own bytes and the offset its parameters give. Were one block of
            // the layout left out or counted twice, the sum would miss the record size, such as
            // 918 for a normal voice.
            length += prm.offset + blk.rowCount;
        }
        EXPECT_EQ(length, row.voiceSize) << r;
    }
    // The last directory ends at 4704 + 64 * 13 = 5536 and voice data begins at 5632, which leaves
    // 96 bytes. At the other end the last voice stops at 387104 + 64 * 337 = 408672, which leaves
    // 416 of the 409088. Both gaps have to be zero.
    EXPECT_EQ(image.mid(5536, 96), QByteArray(96, '\0'));
    EXPECT_EQ(image.right(416), QByteArray(416, '\0'));
}

TEST_F(LibraryFile, DirectoryNamesEndAtTheFirstZero)
{
    ASSERT_EQ(hub->SetVoiceName(0, 5, QStringLiteral("Init Voice")), 1);
    CLibraryFile library(hub, QString());
    compose(library);
    EXPECT_EQ(library.GetDirectryName(0, 5), QStringLiteral("Init Voice"));
    _DIRCTORY_INFO row;
    unsigned char* records = nullptr;
    ASSERT_EQ(library.GetDirBankData(0, row, records), 1);
    // Records are 13 bytes and begin with the name, so this is byte 4 of record 5, the blank in
    // "Init Voice". The zero ends the name there even though "Voice" still follows it in the
    // record.
    records[5 * 13 + 4] = 0;
    EXPECT_EQ(library.GetDirectryName(0, 5), QStringLiteral("Init"));
    // Without a buffer the directory counts as empty: the size is 0 and a name that was readable a
    // moment ago comes back empty, with no access to the freed image.
    library.DelTempBuff();
    EXPECT_EQ(library.GetDirectorySize(0), 0);
    EXPECT_TRUE(library.GetDirectryName(0, 5).isEmpty());
}

TEST_F(LibraryFile, AComposedImageLoadsBackByteForByte)
{
    CLibraryFile library(hub, QString());
    const int categories = int(library.GetVoiceDataRows().size());
    for (short c = 0; c < categories; ++c) {
        // A name of its own for each voice, such as V2-7, makes a voice that lands in the wrong
        // slot or category show up in the byte comparison.
        for (short v = 0; v < hub->GetLibCateInfo(c).voiceNum; ++v)
            hub->SetVoiceName(c, v, QStringLiteral("V%1-%2").arg(c).arg(v));
    }
    // The snapshot is taken after naming and before composing, so it holds what the image is built
    // from.
    const QByteArray before = voiceMemory(*hub, categories);
    compose(library);
    for (short c = 0; c < categories; ++c) {
        for (short v = 0; v < hub->GetLibCateInfo(c).voiceNum; ++v) {
            int size = 0;
            std::memset(hub->GetVoiceMem(c, v, &size), 0x11, size_t(size));
        }
    }
    library.CopyAllBankToLibrary();
    EXPECT_TRUE(voiceMemory(*hub, categories) == before);
}

TEST_F(LibraryFile, TheUniqueNameFlagRenamesATakenName)
{
    QTemporaryDir folder;
    // The hub gets its own description with name_duplicate=0 in the first bank's section. The
    // shipped set stays as it is, since the edit goes to a copy in the temporary folder.
    auto unique = shippedHub(folder, {{"[NormalUser1]\r\n", "[NormalUser1]\r\nname_duplicate=0\r\n"}});
    ASSERT_TRUE(unique);
    ASSERT_EQ(unique->SetVoiceName(0, 0, QStringLiteral("Alpha")), 1);
    CLibraryFile library(unique.get(), QString());
    compose(library);
    // The last argument asks for a unique name. With false the copy keeps "Alpha" although voice 0
    // already has it; with true the next copy finds the name taken and becomes "Alpha  1".
    library.CopyVoiceDataToLibrary(0, 0, 0, 1, false);
    EXPECT_EQ(unique->GetDizMem().GetVoiceName(0, 1), QStringLiteral("Alpha"));
    library.CopyVoiceDataToLibrary(0, 0, 0, 2, true);
    EXPECT_EQ(unique->GetDizMem().GetVoiceName(0, 2), QStringLiteral("Alpha  1"));
}

// The places of a category's blocks are kept from voice to voice, and found
// anew on a hub whose voices hold their blocks in another order.
TEST_F(LibraryFile, AVoiceLoadsInTheLayoutOfTheHubAttachedLast)
{
    QTemporaryDir folder;
    // The edit swaps the places of blocks 400000 and 400100 in a voice and leaves the block at 0
    // alone. Both hubs know the same blocks, only in another order in memory.
    auto reordered = shippedHub(folder,
                                {{"edit=1\r\nsize=25\r\n0=0,407000\r\n1=0,400000\r\n2=0,400100\r\n",
                                  "edit=1\r\nsize=25\r\n0=0,407000\r\n1=0,400100\r\n2=0,400000\r\n"}});
    ASSERT_TRUE(reordered);
    CDizMem& voices = hub->GetDizMem();
    // The two blocks get different fillings, 0x11 and 0x22, so that one block's bytes found in the
    // other's place can be told apart.
    fillBlock(voices, 0, 0, "400000", 0x11);
    fillBlock(voices, 0, 0, "400100", 0x22);
    CLibraryFile library(hub, QString());
    compose(library);
    library.CopyVoiceDataToLibrary(0, 0, 0, 1, false);
    // Shows that the first copy went through, so places found for the first hub are already kept
    // when the second is attached. Without this copy the test would not reach the case it is for.
    ASSERT_TRUE(blockBytes(voices, 0, 1, "400000").startsWith('\x11'));
    library.AttachPrmCtrl(reordered.get());
    library.CopyVoiceDataToLibrary(0, 0, 0, 1, false);
    // Blocks are compared by address and not by position. With places kept from the first hub, the
    // bytes of 400000 would end up where the reordered hub holds 400100.
    for (const char* block : {"400000", "400100"})
        EXPECT_EQ(blockBytes(reordered->GetDizMem(), 0, 1, block), blockBytes(voices, 0, 0, block)) << block;
}

TEST_F(LibraryFile, RowsThatDoNotFitAreRefusedAndNothingLeavesTheImage)
{
    CLibraryFile library(hub, QString());
    // Replaces the shipped layout with a small one of 9000 bytes whose rows do not fit the hub's
    // categories, which brings the edges of each row within reach.
    ASSERT_EQ(CLibraryFileTestAccess::MakeData(library, fixture("library.tpm")), 1);
    ASSERT_EQ(library.GetFileSize(), 9000);
    hub->SetVoiceName(1, 0, QStringLiteral("Second"));
    compose(library);
    const QByteArray composed = imageBytes(library);

    // 64 records for a category of 128 voices; the next row's first record
    // holds its own category's first name.
    EXPECT_EQ(library.GetDirectorySize(0), 64);
    // A read of record 64 in category 0 that ran on past the row would return this name. The
    // expectation below, that the name is empty, therefore tells a bounds check from a lucky
    // blank.
    EXPECT_EQ(library.GetDirectryName(1, 0), QStringLiteral("Second    "));
    EXPECT_TRUE(library.GetDirectryName(0, 64).isEmpty());
    EXPECT_TRUE(library.GetDirectryName(0, -1).isEmpty());
    EXPECT_EQ(library.GetDirectorySize(2), 0);
    EXPECT_TRUE(library.GetDirectryName(2, 0).isEmpty());

    int layout = -1;
    // Slot 3 is the last one in row 0 that has an address. The loop then tries slot 4 of that row
    // and slot 0 of rows 1, 2, 3 and -1, and each has to give a null pointer.
    EXPECT_NE(library.GetVoiceAddress(0, 3, layout), nullptr);
    for (short row : {0, 1, 2, 3, -1}) {
        const short slot = row == 0 ? 4 : 0;
        EXPECT_EQ(library.GetVoiceAddress(row, slot, layout), nullptr) << row;
    }

    // Thirteen bytes make one whole directory record, and 'x' would stand out in the image if one
    // of the calls below wrote it.
    const QByteArray record(13, 'x');
    const auto source = reinterpret_cast<const unsigned char*>(record.constData());
    library.SetVoiceDirectory(2, 0, source);
    library.SetVoiceDirectory(0, 64, source);
    library.SetVoiceDirectory(3, 0, source);
    // The first two numbers choose the voice in the hub, the last two the row and slot in the
    // image. These targets are among those GetVoiceAddress refused above, so the copy has nowhere
    // to write and the image must stay equal to the composed one.
    library.CopyLibraryToVoiceData(0, 0, 2, 0);
    library.CopyLibraryToVoiceData(0, 0, 1, 0);
    library.CopyLibraryToVoiceData(0, 0, 0, 4);
    EXPECT_TRUE(imageBytes(library) == composed);

    // The other direction: an image row or slot without an address has to leave voice memory
    // alone. The unique name flag is set, so a rename ahead of the address check would show here
    // as well.
    const QByteArray memory = voiceMemory(*hub, 3);
    library.CopyVoiceDataToLibrary(1, 0, 1, 0, true);
    library.CopyVoiceDataToLibrary(0, 4, 0, 0, true);
    library.CopyVoiceDataToLibrary(-1, 0, 0, 0, true);
    EXPECT_TRUE(voiceMemory(*hub, 3) == memory);
}

TEST_F(LibraryFile, HeaderTexts)
{
    CLibraryFile library(hub, QString());
    ASSERT_EQ(CLibraryFileTestAccess::MakeData(library, fixture("library.tpm")), 1);
    // The order matters to a reader of this list: the longer "OLD2" is listed ahead of its own
    // beginning "OLD".
    EXPECT_EQ(library.GetAlternativeHeaders(), QStringList({"OLD2", "OLD"}));
    ASSERT_EQ(library.NewTempBuff(), 1);
    // Each text is compared over its own length. "OLDX" passes because its first three bytes match
    // "OLD", while "OL" is followed by a zero and matches nothing.
    struct Case {
        QByteArray bytes;
        bool accepted;
    } const cases[] = {{"LIB1", true}, {"OLD2", true}, {"OLDX", true}, {"OL", false}, {"LIB2", false}};
    for (const Case& c : cases) {
        // Clears four bytes first, so that the shorter "OL" is not completed by letters left from
        // the case before it.
        std::memset(library.GetTempBuff(), 0, 4);
        std::memcpy(library.GetTempBuff(), c.bytes.constData(), size_t(c.bytes.size()));
        EXPECT_EQ(library.CheckFileHeader(true), c.accepted) << c.bytes.toStdString();
    }
    // A null image is answered with a refusal and is not read.
    EXPECT_FALSE(library.CheckFileHeader(nullptr, false));

    // The shipped layout has no alternatives.
    CLibraryFile shipped(hub, QString());
    ASSERT_EQ(shipped.NewTempBuff(), 1);
    std::memcpy(shipped.GetTempBuff(), "OLD2", 4);
    EXPECT_FALSE(shipped.CheckFileHeader(false));

    // A header text outside the image is never written.
    CLibraryFile outside(hub, QString());
    // At 8998 only two bytes are left in an image of 9000, too few for the header text. Nothing is
    // written, not even the part that would fit, and the check cannot succeed afterwards.
    ASSERT_EQ(CLibraryFileTestAccess::MakeData(outside, variant("library.tpm", {{"mem_offset=0", "mem_offset=8998"}})),
              1);
    ASSERT_EQ(outside.NewTempBuff(), 1);
    outside.SetFileHeader();
    EXPECT_EQ(imageBytes(outside), QByteArray(9000, '\0'));
    EXPECT_FALSE(outside.CheckFileHeader(false));
}

TEST_F(LibraryFile, TheContainerFormatStopsTheReading)
{
    // The value ends at a semicolon, so a note may follow it. Letter case counts, and a line that
    // ends in a bare line feed is not taken as the container format.
    struct Case {
        QByteArray line;
        bool container;
    } const cases[] = {
        {"fileFormat=VSFC\r\n", true},
        {"fileFormat=VSFC;note\r\n", true},
        {"fileFormat=vsfc\r\n", false},
        {"fileFormat=VSFC\n", false},
    };
    for (const Case& c : cases) {
        CLibraryFile library(hub, QString());
        const QString path = variant("library.tpm", {{"fileSize=9000\r\n", "fileSize=9000\r\n" + c.line}});
        // Reading the description succeeds in both formats. What differs is that a container
        // leaves the directory and voice data rows empty, so code that walks the rows has to ask
        // IsVSFCFormat first.
        ASSERT_EQ(CLibraryFileTestAccess::MakeData(library, path), 1) << c.line.toStdString();
        EXPECT_EQ(library.IsVSFCFormat(), c.container) << c.line.toStdString();
        EXPECT_EQ(library.GetDirectoryRows().isEmpty(), c.container);
        EXPECT_EQ(library.GetVoiceDataRows().isEmpty(), c.container);
    }
}

// The document object on files and streams; each test works in a folder
// of its own.
struct LibraryDocument : ShippedHubSuite {
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Does the work of compose, but returns the image, and an ASSERT cannot be used in a function
    // that returns a value. When no buffer can be had the result is an empty array, which then
    // fails the caller's comparison.
    static QByteArray composed()
    {
        CLibraryFile library(hub, QString());
        if (library.NewTempBuff() != 1)
            return {};
        library.SetFileHeader();
        library.SetVoiceHeader();
        library.SetVoiceDirectory();
        library.SetVoiceData();
        return imageBytes(library);
    }

    static void scramble(int categories)
    {
        for (short c = 0; c < categories; ++c) {
            for (short v = 0; v < hub->GetLibCateInfo(c).voiceNum; ++v) {
                int size = 0;
                std::memset(hub->GetVoiceMem(c, v, &size), 0x22, size_t(size));
            }
        }
    }

    // Every voice as the device holds it, as a library received from it.
    static void receiveAll(int categories)
    {
        // Built from the shipped map, the device gives voices whose values lie within their
        // ranges. Tests that count voices out of range start from these, so that only the values
        // they plant are reported.
        const CDeviceMemory device(devicetest::shippedMap());
        for (short c = 0; c < categories; ++c) {
            for (short v = 0; v < hub->GetLibCateInfo(c).voiceNum; ++v) {
                int size = 0;
                unsigned char* image = hub->GetVoiceMem(c, v, &size);
                const QByteArray voice = device.voice(c, v);
                // The sizes are compared before the copy, since memcpy would otherwise read past
                // the device's voice or leave part of the hub's voice as it was.
                ASSERT_EQ(voice.size(), size);
                std::memcpy(image, voice.constData(), size_t(size));
            }
        }
    }

    // Gives names such as F2-7, prefix, category and voice, with both numbers counted from 0. A
    // prefix may have up to five letters: "Other0-127" already fills the ten characters of a name.
    static void nameAll(int categories, const QString& prefix)
    {
        for (short c = 0; c < categories; ++c) {
            for (short v = 0; v < hub->GetLibCateInfo(c).voiceNum; ++v)
                hub->SetVoiceName(c, v, QStringLiteral("%1%2-%3").arg(prefix).arg(c).arg(v));
        }
    }

    // A parameter of a voice in voice memory given bytes outside every range
    // it may have.
    struct Outside {
        // Category and voice count from 0, unlike the messages, which count voices from 1. The
        // address is three bytes, and the value must not be longer than the parameter it is
        // written to.
        short category;
        short voice;
        QByteArray address;
        QByteArray value;
    };
    static void setOutside(const Outside& o)
    {
        unsigned char* at = nullptr;
        short repeatSize = 0;
        unsigned char size = 0;
        const auto* address = reinterpret_cast<const unsigned char*>(o.address.constData());
        ASSERT_EQ(hub->GetDizMem().GetAdrsPos(o.category, o.voice, address, at, repeatSize, size), 1);
        // Writes through the pointer GetAdrsPos returns, straight into the voice, so the value
        // arrives unchanged whatever range the parameter has.
        std::memcpy(at, o.value.constData(), size_t(o.value.size()));
    }
    // The value table further down lists 0x4C at this same address as the end of the range, so
    // 0x7F lies above it. In messages the voice appears as "Normal User 1, voice 4".
    static inline const Outside kNormalOutside{0, 3, QByteArrayLiteral("\x40\x70\x31"), QByteArrayLiteral("\x7F")};
};

constexpr int kCategories = 5;
constexpr int kImageSize = 409088;

TEST(LibraryFormatCode, TheLastThreeLettersDecide)
{
    // No dot is needed and letter case does not matter: "bankvxr" gives 2 as "Bank.VXR" does. For
    // "x.vx" the last three characters are ".vx", which is no known ending, so the answer is -1,
    // as it is for an empty name.
    struct Case {
        const char* name;
        int code;
    } const cases[] = {{"Bank.VXR", 2},
                       {"bank.vxr", 2},
                       {"bankvxr", 2},
                       {"a.dfo", 2},
                       {"old.kbx", 0},
                       {"a.pzu", 1},
                       {"a.tql", -1},
                       {"x.vx", -1},
                       {"", -1},
                       {"b.NWA", 3},
                       {"c.rci", 4},
                       {"d.bwy", 5}};
    for (const Case& c : cases)
        EXPECT_EQ(CLibraryFile::GetFormatCode(QString::fromLatin1(c.name)), c.code) << c.name;
}

TEST_F(LibraryDocument, ASavedFileLoadsBackAndReplacesALongerFile)
{
    nameAll(kCategories, QStringLiteral("F"));
    const QByteArray before = voiceMemory(*hub, kCategories);
    const QString file = path("bank.vxr");
    // The file starts out 5000 bytes longer than an image, so a save that only wrote over its
    // beginning would leave a tail of 'x'.
    ASSERT_TRUE(writeAll(file, QByteArray(kImageSize + 5000, 'x')));
    CLibraryFile saving(hub, file);
    ASSERT_EQ(saving.LibrarySaveAs(), 1);
    // Replaced whole: no tail of the older file.
    EXPECT_EQ(readAll(file), composed());

    scramble(kCategories);
    CLibraryFile loading(hub, file);
    EXPECT_EQ(loading.LibraryLoad(), 1);
    EXPECT_TRUE(voiceMemory(*hub, kCategories) == before);
    // The loading state is over once the call returns, and the image buffer has been given up. A
    // document opened for loading therefore has no image to read directory names from afterwards.
    EXPECT_FALSE(loading.IsLibraryLoad());
    EXPECT_FALSE(loading.IsMuteSoloLoaded());
    EXPECT_EQ(loading.GetTempBuff(), nullptr);
}

TEST_F(LibraryDocument, AWriteThatFailsIsReported)
{
    // The folder "missing" is never created, so the file cannot be opened for writing. In the next
    // check the path is the folder itself, which cannot be written as a file either.
    CLibraryFile library(hub, folder.filePath(QStringLiteral("missing/bank.vxr")));
    EXPECT_EQ(library.LibrarySaveAs(), 0);
    const QByteArray bytes("abc");
    const auto data = reinterpret_cast<const unsigned char*>(bytes.constData());
    EXPECT_EQ(library.WriteFile(data, folder.path(), 3), 0);
    EXPECT_EQ(library.WriteFile(data, path("ok.vxr"), 3), 1);
    EXPECT_EQ(readAll(path("ok.vxr")), bytes);
}

// A file with its header but not its whole image is refused, for loading
// and for import, and voice memory keeps what it held.
TEST_F(LibraryDocument, AFileCutShortAfterItsHeaderIsRefused)
{
    nameAll(kCategories, QStringLiteral("S"));
    const QByteArray whole = composed();
    // Voice memory is named differently from the file after the image is composed. A load that
    // copied even the first voices before noticing the cut would bring back names with "S".
    nameAll(kCategories, QStringLiteral("Kept"));
    const QByteArray before = voiceMemory(*hub, kCategories);
    // 5732 keeps the header, the directories and 100 bytes of voice data, 200000 ends within the
    // second normal bank, and the last cut lacks a single byte. All three have a valid header, so
    // only the length can refuse them.
    for (const int cut : {5732, 200000, kImageSize - 1}) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(writeAll(path("short.vxr"), whole.left(cut)));
        const QString expected = QStringLiteral("cut short: %1 of %2 bytes").arg(cut).arg(kImageSize);
        // The capture starts anew for each cut, so two warnings are expected each time: one from
        // loading and one from importing.
        LogCapture log("vorn.voicememory");
        CLibraryFile loading(hub, path("short.vxr"));
        EXPECT_EQ(loading.LibraryLoad(), 0);
        EXPECT_TRUE(voiceMemory(*hub, kCategories) == before);
        EXPECT_EQ(loading.GetTempBuff(), nullptr);
        CLibraryFile importing(hub, path("short.vxr"));
        EXPECT_EQ(importing.OpenLibraryFile2(), 0);
        EXPECT_EQ(importing.GetTempBuff(), nullptr);
        const QStringList warnings = log.warnings();
        ASSERT_EQ(warnings.size(), 2);
        for (const QString& warning : warnings) {
            EXPECT_TRUE(warning.contains(expected)) << warning.toStdString();
            EXPECT_TRUE(warning.contains(path("short.vxr"))) << warning.toStdString();
        }
    }
}

TEST_F(LibraryDocument, AlternativeHeadersLoad)
{
    QTemporaryDir set;
    // The added lines give the hub one alternative header, listed under key 0, while its main text
    // remains V1.00.
    auto other = shippedHub(set,
                            {{"header=B3915 DIZ V1.00\r\n\r\n[libraryfile_VoiceHeader]",
                              "header=B3915 DIZ V1.00\r\nex_header_size=1\r\n0=B3915 DIZ V0.90\r\n\r\n"
                              "[libraryfile_VoiceHeader]"}});
    ASSERT_TRUE(other);
    nameAll(kCategories, QStringLiteral("A"));
    QByteArray image = composed();
    // Only the text at 0 changes; the copy at 64 still reads V1.00. Both texts have 15 bytes, so
    // nothing behind them moves.
    image.replace(0, 15, "B3915 DIZ V0.90");
    ASSERT_TRUE(writeAll(path("alt.vxr"), image));
    CLibraryFile library(other.get(), path("alt.vxr"));
    ASSERT_EQ(library.GetAlternativeHeaders(), QStringList({"B3915 DIZ V0.90"}));
    ASSERT_EQ(library.LibraryLoad(), 1);
    EXPECT_EQ(other->GetDizMem().GetVoiceName(2, 7), QStringLiteral("A2-7"));
}

// The converter writes normal bank 1, drum voices 0-15 and both boards; the
// rest loads what voice memory held.
TEST_F(LibraryDocument, AConvertedFileLeavesWhatItDoesNotCarry)
{
    // These names mark the voices the older file does not carry. After the load they have to be
    // found again where the conversion wrote nothing.
    nameAll(kCategories, QStringLiteral("C"));
    KbxMaker kbx;
    ASSERT_TRUE(kbx.save(path("old.kbx")));
    CLibraryFile library(hub, path("old.kbx"));
    ASSERT_EQ(library.LibraryLoad(), 1);
    struct Case {
        short category, voice;
        QByteArray name;
    } const cases[] = {
        {0, 7, KbxMaker::name(KbxMaker::kNormal, 7)},
        {1, 7, "C1-7"},
        {2, 15, KbxMaker::name(KbxMaker::kDrum, 15)},
        {2, 16, "C2-16"},
        {3, 63, KbxMaker::name(KbxMaker::kBoard1, 63)},
        {4, 0, KbxMaker::name(KbxMaker::kBoard2, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hub->GetDizMem().GetVoiceName(c.category, c.voice), QString::fromLatin1(c.name).trimmed())
            << c.category << " " << c.voice;
    }
}

// A voice byte of 0x80 or more would end the message that carries the voice
// to the device: a document holding one is damaged and refused, for loading
// and for import, and voice memory keeps what it held, also when values out
// of range come first in its voice. Bytes no voice loads (the directory, the
// gaps) and 0x7F are data.
TEST_F(LibraryDocument, AVoiceByteOf80OrMoreRefusesTheDocument)
{
    constexpr int kVoiceStart = 5632;
    const struct Case {
        const char* name;
        int at; // into the voice region
        int length;
        const char* bank;   // empty: the document loads
        int outOfRange = 0; // bytes of 0x7F just before at
    } cases[] = {
        {"every voice byte", 0, kImageSize - kVoiceStart, "Normal User 1"},
        {"one drum voice", 235008 + 5 * 3903, 3903, "Drum User"},
        {"the last plug-in voice", 381472 + 63 * 337, 337, "Plugin User 2"},
        {"a drum voice's second half after a first out of range", 235008 + 5 * 3903 + 1951, 1952, "Drum User", 1951},
        {"0x7F everywhere", 0, 0, ""},
    };
    nameAll(kCategories, QStringLiteral("K"));
    const QByteArray good = composed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray damaged = good;
        if (c.length == 0)
            damaged.replace(kVoiceStart, kImageSize - kVoiceStart, QByteArray(kImageSize - kVoiceStart, 0x7F));
        damaged.replace(kVoiceStart + c.at - c.outOfRange, c.outOfRange, QByteArray(c.outOfRange, 0x7F));
        for (int i = 0; i < c.length; ++i)
            damaged[kVoiceStart + c.at + i] = char(0x80 + i % 0x80);
        ASSERT_TRUE(writeAll(path("damaged.vxr"), damaged));
        nameAll(kCategories, QStringLiteral("Kept"));
        const QByteArray before = voiceMemory(*hub, kCategories);
        LogCapture log("vorn.voicememory");
        CLibraryFile loading(hub, path("damaged.vxr"));
        CLibraryFile importing(hub, path("damaged.vxr"));
        if (!*c.bank) {
            EXPECT_EQ(loading.LibraryLoad(), 1);
            EXPECT_EQ(importing.OpenLibraryFile2(), 1);
            // Data, but outside most ranges: every voice is named, none refused.
            EXPECT_EQ(loading.RefusedVoices().size(), 416);
            EXPECT_EQ(importing.RefusedVoices(), loading.RefusedVoices());
            EXPECT_FALSE(log.warnings().join(u'\n').contains(QLatin1String("0x80")));
            continue;
        }
        EXPECT_EQ(loading.LibraryLoad(), 0);
        EXPECT_TRUE(voiceMemory(*hub, kCategories) == before);
        EXPECT_EQ(importing.OpenLibraryFile2(), 0);
        EXPECT_EQ(importing.GetTempBuff(), nullptr);
        // The reason names one bank even when several are damaged. With every voice byte replaced
        // it is the first, Normal User 1.
        const QString reason = QStringLiteral("the library is damaged: bank %1 holds bytes that are not voice data")
                                   .arg(QLatin1String(c.bank));
        EXPECT_EQ(loading.FailureReason(), reason);
        EXPECT_EQ(importing.FailureReason(), reason);
        EXPECT_EQ(log.warnings().size(), 2);
    }
}

// An image in memory (the host's project) is the editor's own: its bytes of
// 0x80 or more load as 0x7F.
TEST_F(LibraryDocument, ImageBytesOf80OrMoreInMemoryLoadAs7F)
{
    constexpr int kVoiceStart = 5632;
    // The two images share header and directories and differ only from 5632 on: one holds 0x7F
    // throughout, the other values from 0x80 to 0xFF. Equal voice memory after both loads shows
    // that each high byte came in as 0x7F and was not masked to its low seven bits.
    QByteArray top = composed();
    QByteArray high = top;
    for (int i = kVoiceStart; i < kImageSize; ++i) {
        top[i] = char(0x7F);
        high[i] = char(0x80 + i % 0x80);
    }
    scramble(kCategories);
    ASSERT_EQ(CLibraryFile(hub, QString()).LibraryLoad(reinterpret_cast<unsigned char*>(top.data())), 1);
    const QByteArray expected = voiceMemory(*hub, kCategories);
    scramble(kCategories);
    ASSERT_EQ(CLibraryFile(hub, QString()).LibraryLoad(reinterpret_cast<unsigned char*>(high.data())), 1);
    EXPECT_TRUE(voiceMemory(*hub, kCategories) == expected);
}

// Data bytes outside every range their parameter may have load as they
// are, for loading and for import, and exactly the voices holding them are
// named: values of one and two bytes in normal, drum and plug-in voices;
// values at a range's end and of parameters that take every value are not.
// A document saved from voices received from the device names none.
TEST_F(LibraryDocument, VoicesHoldingValuesOutsideTheirRangesAreNamedAndLoad)
{
    // Starts from the device's voices, so that the planted values are the only ones out of range.
    // The file saved two lines below is the control: it is written before anything is planted and
    // must name no voice at the end.
    receiveAll(kCategories);
    nameAll(kCategories, QStringLiteral("R"));
    ASSERT_EQ(CLibraryFile(hub, path("received.vxr")).LibrarySaveAs(), 1);
    // The first seven entries are to be named, the last seven are not. Several addresses and one
    // value contain zero bytes, which QByteArrayLiteral keeps because it takes the length from the
    // literal and not from a terminating zero.
    const Outside outside[] = {
        // Outside: one byte above its maximum, below its minimum, a pair
        // outside a list of types.
        kNormalOutside,
        {1, 4, QByteArrayLiteral("\x40\x00\x04"), QByteArrayLiteral("\x10")},
        {1, 9, QByteArrayLiteral("\x40\x01\x00"), QByteArrayLiteral("\x7F\x7F")},
        {2, 5, QByteArrayLiteral("\x46\x01\x00"), QByteArrayLiteral("\x7F\x7F")},
        {2, 8, QByteArrayLiteral("\x46\x00\x02"), QByteArrayLiteral("\x0F")},
        {3, 10, QByteArrayLiteral("\x4C\x00\x05"), QByteArrayLiteral("\x19")},
        {4, 11, QByteArrayLiteral("\x4C\x01\x00"), QByteArrayLiteral("\x7F\x7F")},
        // Taken: the ends of a range, every value of a full range.
        {0, 12, QByteArrayLiteral("\x40\x70\x31"), QByteArrayLiteral("\x4C")},
        {0, 13, QByteArrayLiteral("\x40\x00\x05"), QByteArrayLiteral("\x10")},
        {1, 12, QByteArrayLiteral("\x40\x00\x01"), QByteArrayLiteral("\x7F")},
        {2, 12, QByteArrayLiteral("\x46\x00\x00"), QByteArrayLiteral("\x00")},
        {2, 13, QByteArrayLiteral("\x46\x00\x02"), QByteArrayLiteral("\x58")},
        {3, 12, QByteArrayLiteral("\x4C\x00\x00"), QByteArrayLiteral("\x7F")},
        {4, 12, QByteArrayLiteral("\x4C\x00\x05"), QByteArrayLiteral("\x18")},
    };
    for (const Outside& o : outside)
        setOutside(o);
    ASSERT_EQ(CLibraryFile(hub, path("outside.vxr")).LibrarySaveAs(), 1);
    const QByteArray saved = voiceMemory(*hub, kCategories);
    // Banks come in category order and voices in rising order, with the voice number counted from
    // 1: category 1, voice 9 appears as "Normal User 2, voice 10" and still carries the name
    // "R1-9".
    const QStringList named = {QStringLiteral("Normal User 1, voice 4 \"R0-3\""),
                               QStringLiteral("Normal User 2, voice 5 \"R1-4\""),
                               QStringLiteral("Normal User 2, voice 10 \"R1-9\""),
                               QStringLiteral("Drum User, voice 6 \"R2-5\""),
                               QStringLiteral("Drum User, voice 9 \"R2-8\""),
                               QStringLiteral("Plugin User 1, voice 11 \"R3-10\""),
                               QStringLiteral("Plugin User 2, voice 12 \"R4-11\"")};

    // Puts the device's values back, so that the planted ones can only return to voice memory
    // through the file.
    receiveAll(kCategories);
    LogCapture log("vorn.voicememory");
    CLibraryFile loading(hub, path("outside.vxr"));
    ASSERT_EQ(loading.LibraryLoad(), 1);
    EXPECT_TRUE(voiceMemory(*hub, kCategories) == saved);
    EXPECT_EQ(loading.RefusedVoices(), named);
    // One warning covers the load, although seven voices are named in it. The import below comes
    // after this count.
    EXPECT_EQ(log.warnings().size(), 1);
    CLibraryFile importing(hub, path("outside.vxr"));
    ASSERT_EQ(importing.OpenLibraryFile2(), 1);
    EXPECT_EQ(importing.RefusedVoices(), named);

    CLibraryFile received(hub, path("received.vxr"));
    ASSERT_EQ(received.LibraryLoad(), 1);
    EXPECT_TRUE(received.RefusedVoices().isEmpty()) << received.RefusedVoices().join(u'\n').toStdString();
}

// An older file's voices pass through the conversion and meet the same rule.
TEST_F(LibraryDocument, ConvertedBytesOf80OrMoreRefuseTheOlderFile)
{
    constexpr int kNameBytes = 10;
    const struct {
        KbxMaker::Kind kind;
        const char* bank;
    } cases[] = {{KbxMaker::kNormal, "Normal User 1"},
                 {KbxMaker::kDrum, "Drum User"},
                 {KbxMaker::kBoard1, "Plugin User 1"},
                 {KbxMaker::kBoard2, "Plugin User 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        KbxMaker kbx;
        // Fills voice 3 with 0xFF but spares its first ten bytes, so the name stays readable and
        // only the sound data is damaged.
        std::memset(kbx.voice(c.kind, 3) + kNameBytes, 0xFF, size_t(KbxMaker::voiceSize(c.kind) - kNameBytes));
        ASSERT_TRUE(kbx.save(path("high.kbx")));
        nameAll(kCategories, QStringLiteral("Kept"));
        const QByteArray before = voiceMemory(*hub, kCategories);
        CLibraryFile loading(hub, path("high.kbx"));
        EXPECT_EQ(loading.LibraryLoad(), 0);
        EXPECT_TRUE(voiceMemory(*hub, kCategories) == before);
        // Looks for the bank in the reason and not for a fixed sentence. The bank is the one the
        // voice is converted into, so the older file's own division into kinds does not show.
        EXPECT_TRUE(loading.FailureReason().contains(QLatin1String(c.bank))) << loading.FailureReason().toStdString();
        EXPECT_EQ(CLibraryFile(hub, path("high.kbx")).OpenLibraryFile2(), 0);
    }
}

// An older file carries fewer voices than the library holds, and only those
// it carries are checked: bytes it does not use refuse nothing, and a plain
// file names no voice; the made-up pattern's voices are named, none past
// what the file holds.
TEST_F(LibraryDocument, AnOlderFileIsCheckedOnlyWhereItCarriesVoices)
{
    // Between the older file's normal and drum voices, where the image
    // holds Normal User 2, which the older file has none of.
    constexpr int kNormalVoicesEnd = 26400 + 128 * 880;
    constexpr int kDrumVoicesStart = 139584;
    KbxMaker plain(KbxMaker::kPlain);
    for (int i = kNormalVoicesEnd; i < kDrumVoicesStart; ++i)
        plain.bytes()[i] = char(0xFF);
    ASSERT_TRUE(plain.save(path("plain.kbx")));
    // Without an argument the maker fills voices with its pattern, many of whose values lie
    // outside their ranges. It serves to count how many voices are checked at all.
    ASSERT_TRUE(KbxMaker().save(path("pattern.kbx")));

    CLibraryFile importing(hub, path("plain.kbx"));
    ASSERT_EQ(importing.OpenLibraryFile2(), 1) << importing.FailureReason().toStdString();
    EXPECT_TRUE(importing.RefusedVoices().isEmpty()) << importing.RefusedVoices().join(u'\n').toStdString();
    CLibraryFile loading(hub, path("plain.kbx"));
    ASSERT_EQ(loading.LibraryLoad(), 1);
    EXPECT_TRUE(loading.RefusedVoices().isEmpty()) << loading.RefusedVoices().join(u'\n').toStdString();
    EXPECT_EQ(hub->GetDizMem().GetVoiceName(2, 15).trimmed(), QStringLiteral("Drum 15"));

    CLibraryFile pattern(hub, path("pattern.kbx"));
    ASSERT_EQ(pattern.OpenLibraryFile2(), 1);
    const QStringList named = pattern.RefusedVoices();
    // One normal bank, 16 drum voices and both boards give 272, not the 416 of a full library. The
    // two filters below confirm that no voice of the second normal bank and no drum voice past 16
    // is counted.
    EXPECT_EQ(named.size(), 128 + 16 + 64 + 64);
    EXPECT_EQ(named.filter(QStringLiteral("Normal User 2")).size(), 0);
    EXPECT_EQ(named.filter(QStringLiteral("Drum User")).size(), 16);
}

// An older file cut short is told apart from a file of no known kind.
TEST_F(LibraryDocument, AnOlderFileCutShortSaysSo)
{
    KbxMaker kbx;
    ASSERT_TRUE(kbx.save(path("whole.kbx")));
    const QByteArray whole = readAll(path("whole.kbx"));
    // The header decides which reason is given. With 200000 bytes and a valid header the length is
    // at fault; the same length under another header, or 100 bytes that break off within the
    // header, is no library file at all.
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"cut after its voices",
         whole.left(200000),
         QStringLiteral("cut short: 200000 of %1 bytes").arg(KbxMaker::kSize)},
        {"cut inside its header", whole.left(100), QStringLiteral("not a library file")},
        {"another header", QByteArray(200000, 'x'), QStringLiteral("not a library file")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeAll(path("old.kbx"), c.bytes));
        CLibraryFile loading(hub, path("old.kbx"));
        EXPECT_EQ(loading.LibraryLoad(), 0);
        EXPECT_EQ(loading.FailureReason(), c.reason);
        CLibraryFile importing(hub, path("old.kbx"));
        EXPECT_EQ(importing.OpenLibraryFile2(), 0);
        EXPECT_EQ(importing.FailureReason(), c.reason);
    }
}

TEST_F(LibraryDocument, UnreadableFilesChangeNothing)
{
    nameAll(kCategories, QStringLiteral("U"));
    const QByteArray before = voiceMemory(*hub, kCategories);
    QByteArray foreign = composed();
    // Changes one letter within the header text and leaves the length and the voices intact, so
    // the header alone refuses this file. The second name, "absent.vxr", is never written.
    foreign[3] = 'X';
    ASSERT_TRUE(writeAll(path("foreign.vxr"), foreign));
    for (const char* name : {"foreign.vxr", "absent.vxr"}) {
        CLibraryFile library(hub, path(name));
        EXPECT_EQ(library.LibraryLoad(), 0) << name;
        // The same object is used again after a failed load. The failure must leave no buffer
        // behind that the import could take for an opened image.
        EXPECT_EQ(library.OpenLibraryFile2(), 0) << name;
        EXPECT_EQ(library.GetTempBuff(), nullptr) << name;
    }
    EXPECT_TRUE(voiceMemory(*hub, kCategories) == before);
}

TEST_F(LibraryDocument, AFileLargerThanAnyConvertibleOneIsNotRead)
{
    // The document readies the registry.
    CLibraryFile library(hub, path("huge.kbx"));
    ASSERT_EQ(CTalvoFileConverter::LargestSourceSize(), KbxMaker::kSize);
    // One byte above the largest source is enough. The size is compared before the content
    // matters, and the log has to give that as the reason instead of a bad header.
    ASSERT_TRUE(writeAll(path("huge.kbx"), QByteArray(KbxMaker::kSize + 1, '\0')));
    LogCapture log("vorn.voicememory");
    EXPECT_EQ(library.LibraryLoad(), 0);
    EXPECT_TRUE(log.warnings().join(u'\n').contains(QStringLiteral("larger than any convertible file")));
}

TEST_F(LibraryDocument, AnImportDocumentKeepsItsImage)
{
    nameAll(kCategories, QStringLiteral("I"));
    ASSERT_TRUE(writeAll(path("import.vxr"), composed()));
    // The hub is renamed after the file is written, so names with "I" can come only from the image
    // and names with "Other" only from voice memory.
    nameAll(kCategories, QStringLiteral("Other"));
    CLibraryFile library(hub, path("import.vxr"));
    ASSERT_EQ(library.OpenLibraryFile2(), 1);
    EXPECT_EQ(library.GetDirectorySize(3), 64);
    EXPECT_EQ(library.GetDirectryName(3, 9).trimmed(), QStringLiteral("I3-9"));
    EXPECT_EQ(hub->GetDizMem().GetVoiceName(3, 9), QStringLiteral("Other3-9"));
    // Opening for import leaves the image in place and voice memory alone. A voice moves only
    // through this call: row 3, slot 9 of the image goes to category 3, voice 10.
    library.CopyVoiceDataToLibrary(3, 9, 3, 10, false);
    EXPECT_EQ(hub->GetDizMem().GetVoiceName(3, 10), QStringLiteral("I3-9"));
}

TEST_F(LibraryDocument, AStreamImageComesBackWithMuteAndSoloOffAndNothingSent)
{
    RecordingProxy proxy;
    hub->SetMIDI(&proxy, 0);
    for (int part = 0; part < 16; part += 3) {
        hub->SetMuteStatus(part, true, false);
        hub->SetSoloStatus(part + 1, true, false);
    }
    // Forgets what setting mute and solo may have sent, so the check at the end counts only
    // messages from saving and loading.
    proxy.clear();
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        // The writing stream is set to an older Qt version while the reading one below keeps the
        // default. A 32-bit length followed by raw bytes reads the same under both.
        out.setVersion(QDataStream::Qt_3_3);
        CLibraryFile library(hub, QStringLiteral("saveViaStream"));
        ASSERT_EQ(library.LibrarySave(&out), 1);
    }
    const QByteArray image = composed();
    ASSERT_EQ(record.size(), 4 + kImageSize);
    // The image is preceded by its length, most significant byte first: 0x00063E00 is 409088.
    EXPECT_EQ(record.left(4), QByteArray::fromHex("00063E00"));
    EXPECT_TRUE(record.mid(4) == image);

    QDataStream in(record);
    // The buffer starts with 0x55 throughout, so equality with the image shows that the load
    // filled it to the last byte.
    QByteArray copy(kImageSize, '\x55');
    CLibraryFile library(hub, QStringLiteral("loadViaStream"));
    EXPECT_EQ(library.LibraryLoad(&in, reinterpret_cast<unsigned char*>(copy.data())), 1);
    EXPECT_TRUE(copy == image);
    for (int part = 0; part < 16; ++part) {
        EXPECT_FALSE(hub->IsMuteStatus(part)) << part;
        EXPECT_FALSE(hub->IsSoloStatus(part)) << part;
    }
    EXPECT_TRUE(proxy.messages().isEmpty());
    // The proxy is a local and the hub outlives it, so it has to be detached before the test
    // returns.
    hub->SetMIDI(nullptr, 0);
}

// A stream's image is read once and kept: voice memory changes only when
// the kept image is loaded, and an image without its header is not kept.
TEST_F(LibraryDocument, AKeptStreamImageLoadsOnlyWhenAskedTo)
{
    nameAll(kCategories, QStringLiteral("S"));
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        ASSERT_EQ(CLibraryFile(hub, QString()).LibrarySave(&out), 1);
    }
    nameAll(kCategories, QStringLiteral("T"));
    const QByteArray changed = voiceMemory(*hub, kCategories);
    CLibraryFile library(hub, QStringLiteral("loadViaStream"));
    QDataStream in(record);
    ASSERT_EQ(library.OpenLibraryStream(&in), 1);
    EXPECT_TRUE(voiceMemory(*hub, kCategories) == changed);
    EXPECT_EQ(library.LoadHeldImage(), 1);
    EXPECT_EQ(hub->GetDizMem().GetVoiceName(4, 63), QStringLiteral("S4-63"));
    // A held image can be loaded once. The first load gives it up, and a second call finds nothing
    // and returns 0.
    EXPECT_EQ(library.LoadHeldImage(), 0);

    nameAll(kCategories, QStringLiteral("T"));
    // Index 4 is the first byte behind the stored length, the "B" of the header. A small "b" is
    // enough to refuse the image, and since nothing is kept, LoadHeldImage has nothing to load
    // either.
    record[4] = 'b';
    QDataStream damaged(record);
    EXPECT_EQ(library.OpenLibraryStream(&damaged), 0);
    EXPECT_EQ(library.LoadHeldImage(), 0);
    EXPECT_TRUE(voiceMemory(*hub, kCategories) == changed);
}

// A project's image is checked as a document file is, since the next save
// writes it over the library's file: a header over bytes that are no voice
// data is refused and voice memory keeps what it held; voices out of range
// are named and load.
TEST_F(LibraryDocument, AStreamImageIsCheckedAsADocumentFileIs)
{
    constexpr int kHeaderSize = 128;
    receiveAll(kCategories);
    nameAll(kCategories, QStringLiteral("S"));
    setOutside(kNormalOutside);
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        ASSERT_EQ(CLibraryFile(hub, QString()).LibrarySave(&out), 1);
    }
    QByteArray damaged = record;
    // The four bytes of the stored length come first, hence 4 + i. The first 128 bytes of the
    // image stay intact, so the header is accepted and the refusal has to come from the voice
    // data.
    for (int i = kHeaderSize; i < kImageSize; ++i)
        damaged[4 + i] = char(0x80 + (i - kHeaderSize) % 0x80);
    nameAll(kCategories, QStringLiteral("T"));
    const QByteArray before = voiceMemory(*hub, kCategories);

    CLibraryFile refused(hub, QStringLiteral("loadViaStream"));
    QDataStream damagedIn(damaged);
    EXPECT_EQ(refused.OpenLibraryStream(&damagedIn), 0);
    EXPECT_EQ(refused.FailureReason(),
              QStringLiteral("the library is damaged: bank Normal User 1 holds bytes that are not voice data"));
    // A refused image is not kept, so a caller that ignores the result of OpenLibraryStream still
    // cannot load it.
    EXPECT_EQ(refused.LoadHeldImage(), 0);
    EXPECT_TRUE(voiceMemory(*hub, kCategories) == before);

    CLibraryFile loading(hub, QStringLiteral("loadViaStream"));
    QDataStream in(record);
    ASSERT_EQ(loading.OpenLibraryStream(&in), 1);
    // The voice out of range is reported as soon as the stream is read, before voice memory
    // changes. The caller can show the list and then decide whether to load the held image.
    EXPECT_EQ(loading.RefusedVoices(), QStringList{QStringLiteral("Normal User 1, voice 4 \"S0-3\"")});
    EXPECT_EQ(loading.LoadHeldImage(), 1);
    EXPECT_EQ(hub->GetDizMem().GetVoiceName(0, 3), QStringLiteral("S0-3"));
}

// A stored length decides how much is read; a refused one is skipped, so
// what follows stays readable.
TEST_F(LibraryDocument, StoredImageLengths)
{
    const QByteArray image = composed();
    struct Case {
        quint32 length;
        int result;
        bool copied;
    } const cases[] = {
        {quint32(kImageSize), 1, true},
        {100, 1, true},
        {10, 0, true},
        {quint32(kImageSize + 1), 0, false},
        {0xFFFFFFFFu, 0, true},
        {0, 0, true},
    };
    for (const Case& c : cases) {
        QByteArray record;
        QDataStream out(&record, QIODevice::WriteOnly);
        // QDataStream writes 0xFFFFFFFF as the length of a null byte array, and no data follows
        // it. The record is built the same way, with the marker directly after the length.
        const qint64 stored = c.length == 0xFFFFFFFFu ? 0 : c.length;
        out << c.length;
        out.writeRawData(image.constData(), int(std::min<qint64>(stored, kImageSize)));
        if (stored > kImageSize)
            out.writeRawData(QByteArray(int(stored - kImageSize), '\x7F').constData(), int(stored - kImageSize));
        out << quint32(0xCAFEF00D);

        QDataStream in(record);
        QByteArray copy(kImageSize, '\x55');
        CLibraryFile library(hub, QStringLiteral("loadViaStream"));
        EXPECT_EQ(library.LibraryLoad(&in, reinterpret_cast<unsigned char*>(copy.data())), c.result) << c.length;
        // Three outcomes in one expression: what was stored comes first, zeros fill the buffer up
        // to the image size, and a length above that size leaves the 0x55 filling untouched.
        const QByteArray expected = c.copied ? image.left(int(std::min<qint64>(stored, kImageSize)))
                                                   + QByteArray(kImageSize - std::min<qint64>(stored, kImageSize), '\0')
                                             : QByteArray(kImageSize, '\x55');
        EXPECT_TRUE(copy == expected) << c.length;
        quint32 marker = 0;
        in >> marker;
        // The marker is read correctly only if exactly the stored number of bytes was consumed,
        // also where the image was refused.
        EXPECT_EQ(marker, 0xCAFEF00Du) << c.length;
    }
}

TEST_F(LibraryDocument, AnImageInMemoryLoadsOnlyWithItsHeader)
{
    nameAll(kCategories, QStringLiteral("M"));
    QByteArray image = composed();
    nameAll(kCategories, QStringLiteral("N"));
    const QByteArray before = voiceMemory(*hub, kCategories);
    CLibraryFile library(hub, QString());
    // Letter case counts in the header. The same buffer is refused with "b" and loads once the "B"
    // is back, so the first attempt cannot have altered the image.
    image[0] = 'b';
    EXPECT_EQ(library.LibraryLoad(reinterpret_cast<unsigned char*>(image.data())), 0);
    EXPECT_TRUE(voiceMemory(*hub, kCategories) == before);
    image[0] = 'B';
    EXPECT_EQ(library.LibraryLoad(reinterpret_cast<unsigned char*>(image.data())), 1);
    EXPECT_EQ(hub->GetDizMem().GetVoiceName(4, 63), QStringLiteral("M4-63"));
}

TEST_F(LibraryDocument, WithoutAHubEveryOperationRefuses)
{
    CLibraryFile library(nullptr, path("none.vxr"));
    QByteArray record;
    QDataStream stream(&record, QIODevice::ReadWrite);
    // Sixteen bytes are far fewer than an image. Without a hub there is no size to go by, so the
    // calls have to refuse before they touch the buffer or the stream.
    QByteArray buffer(16, '\0');
    const auto bytes = reinterpret_cast<unsigned char*>(buffer.data());
    EXPECT_EQ(library.GetFileSize(), 0);
    EXPECT_EQ(library.LibrarySave(&stream), 0);
    EXPECT_EQ(library.LibraryLoad(&stream, bytes), 0);
    EXPECT_EQ(library.LibraryLoad(bytes), 0);
    EXPECT_EQ(library.LibraryLoad(), 0);
    EXPECT_EQ(library.LibrarySaveAs(), 0);
    EXPECT_EQ(library.OpenLibraryFile2(), 0);
    EXPECT_TRUE(record.isEmpty());
    // Attaching returns the hub that was attached before: null the first time, then the one just
    // given. The library ends without a hub again.
    EXPECT_EQ(library.AttachPrmCtrl(hub), nullptr);
    EXPECT_EQ(library.AttachPrmCtrl(nullptr), hub);
}

// A description that asks for the chunk container: the document hands
// every operation to it.
TEST_F(LibraryDocument, TheContainerAnswersForTheDocument)
{
    VsfcFixture fixture(*hub);
    QTemporaryDir set;
    // The description gets the format line and the container's own sections. The templates go into
    // the same folder as the description and have to be there before a document is saved.
    auto own = shippedHub(set,
                          {{"fileSize=409088\r\n", "fileSize=409088\r\nfileFormat=VSFC\r\n"},
                           {"[library_Voice_Data]\r\n", fixture.Sections() + "[library_Voice_Data]\r\n"}});
    ASSERT_TRUE(own);
    ASSERT_TRUE(fixture.WriteTemplates(set.path()));
    own->SetVoiceName(2, 1, QStringLiteral("Saved"));
    const QString file = path("doc.tql");

    CLibraryFile saving(own.get(), file);
    ASSERT_TRUE(saving.IsVSFCFormat());
    // The size now comes from the container's template and no longer from the fileSize line of the
    // description.
    EXPECT_EQ(saving.GetFileSize(), fixture.Template().size());
    ASSERT_EQ(saving.LibrarySaveAs(), 1);
    EXPECT_EQ(readAll(file).size(), fixture.Template().size());
    EXPECT_TRUE(QFile::exists(path("doc.xyz")));
    // A container that cannot be written says why, as a flat document does.
    CLibraryFile blocked(own.get(), path("doc.tql/inside.tql"));
    EXPECT_EQ(blocked.LibrarySaveAs(), 0);
    EXPECT_EQ(blocked.FailureReason(), QStringLiteral("Not a directory"));

    own->SetVoiceName(2, 1, QStringLiteral("Changed"));
    CLibraryFile loading(own.get(), file);
    ASSERT_EQ(loading.LibraryLoad(), 1);
    EXPECT_EQ(own->GetDizMem().GetVoiceName(2, 1), QStringLiteral("Saved"));
    EXPECT_FALSE(loading.IsLibraryLoad());

    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    ASSERT_EQ(loading.LibrarySave(&out), 1);
    // The stream keeps the form of a flat document, a four-byte length and then the image, only
    // with the template's size.
    EXPECT_EQ(record.size(), 4 + fixture.Template().size());
    QDataStream in(record);
    QByteArray copy(fixture.Template().size(), '\0');
    EXPECT_EQ(loading.LibraryLoad(&in, reinterpret_cast<unsigned char*>(copy.data())), 1);
    EXPECT_EQ(copy, record.mid(4));

    // Import works through the same calls as with a flat image: the directory gives the names, and
    // a copy brings voice 1 of the drum bank to voice 0.
    CLibraryFile import(own.get(), file);
    ASSERT_EQ(import.OpenLibraryFile2(), 1);
    EXPECT_EQ(import.GetDirectryName(2, 1).trimmed(), QStringLiteral("Saved"));
    import.CopyVoiceDataToLibrary(2, 1, 2, 0, false);
    EXPECT_EQ(own->GetDizMem().GetVoiceName(2, 0), QStringLiteral("Saved"));
}

} // namespace
