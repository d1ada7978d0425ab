#include "core/voicememory/CLibraryFile.h"

#include "core/control/CPrmCtrl.h"
#include "tests/core/voicememory/VoiceMemoryFixtures.h"
#include "tests/support/ShippedSet.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QByteArray kShippedHeader = QByteArrayLiteral("B3915 DIZ V1.00");

QByteArray imageBytes(CLibraryFile& library)
{
    return QByteArray(reinterpret_cast<const char*>(library.GetTempBuff()), library.GetFileSize());
}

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
    CLibraryFile library(hub, QString());
    ASSERT_FALSE(library.IsVSFCFormat());
    ASSERT_EQ(library.GetFileSize(), 409088);
    compose(library);
    const QByteArray image = imageBytes(library);
    EXPECT_EQ(image.mid(0, kShippedHeader.size()), kShippedHeader);
    EXPECT_EQ(image.mid(64, kShippedHeader.size()), kShippedHeader);
    EXPECT_TRUE(library.CheckFileHeader(false));

    const int directories[] = {128, 1792, 3456, 3872, 4704};
    ASSERT_EQ(library.GetDirectoryRows().size(), std::size(directories));
    for (qsizetype r = 0; r < library.GetDirectoryRows().size(); ++r) {
        const _DIRCTORY_INFO& row = library.GetDirectoryRows().at(r);
        EXPECT_EQ(128 + row.offset, directories[r]) << r;
        _DIRCTORY_INFO found;
        unsigned char* records = nullptr;
        ASSERT_EQ(library.GetDirBankData(row.category, found, records), 1) << r;
        EXPECT_EQ(records - library.GetTempBuff(), directories[r]) << r;
        EXPECT_EQ(library.GetDirectorySize(row.category), row.count);
        EXPECT_EQ(library.GetDirectryName(row.category, 0).trimmed(), hub->GetDizMem().GetVoiceName(row.category, 0));
    }

    struct Row {
        int start, voiceSize;
    } const rows[] = {{5632, 918}, {123136, 918}, {240640, 3903}, {365536, 337}, {387104, 337}};
    ASSERT_EQ(library.GetVoiceDataRows().size(), std::size(rows));
    for (qsizetype r = 0; r < library.GetVoiceDataRows().size(); ++r) {
        const VOICEDATA_DATA& row = library.GetVoiceDataRows().at(r);
        int layout = -1;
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
            length += prm.offset + blk.rowCount;
        }
        EXPECT_EQ(length, row.voiceSize) << r;
    }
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
    records[5 * 13 + 4] = 0;
    EXPECT_EQ(library.GetDirectryName(0, 5), QStringLiteral("Init"));
    library.DelTempBuff();
    EXPECT_EQ(library.GetDirectorySize(0), 0);
    EXPECT_TRUE(library.GetDirectryName(0, 5).isEmpty());
}

TEST_F(LibraryFile, AComposedImageLoadsBackByteForByte)
{
    CLibraryFile library(hub, QString());
    const int categories = int(library.GetVoiceDataRows().size());
    for (short c = 0; c < categories; ++c) {
        for (short v = 0; v < hub->GetLibCateInfo(c).voiceNum; ++v)
            hub->SetVoiceName(c, v, QStringLiteral("V%1-%2").arg(c).arg(v));
    }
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
    auto unique = shippedHub(folder, {{"[NormalUser1]\r\n", "[NormalUser1]\r\nname_duplicate=0\r\n"}});
    ASSERT_TRUE(unique);
    ASSERT_EQ(unique->SetVoiceName(0, 0, QStringLiteral("Alpha")), 1);
    CLibraryFile library(unique.get(), QString());
    compose(library);
    library.CopyVoiceDataToLibrary(0, 0, 0, 1, false);
    EXPECT_EQ(unique->GetDizMem().GetVoiceName(0, 1), QStringLiteral("Alpha"));
    library.CopyVoiceDataToLibrary(0, 0, 0, 2, true);
    EXPECT_EQ(unique->GetDizMem().GetVoiceName(0, 2), QStringLiteral("Alpha  1"));
}

TEST_F(LibraryFile, RowsThatDoNotFitAreRefusedAndNothingLeavesTheImage)
{
    CLibraryFile library(hub, QString());
    ASSERT_EQ(library.MakeData(fixture("library.tpm")), 1);
    ASSERT_EQ(library.GetFileSize(), 9000);
    hub->SetVoiceName(1, 0, QStringLiteral("Second"));
    compose(library);
    const QByteArray composed = imageBytes(library);

    // 64 records for a category of 128 voices; the next row's first record
    // holds its own category's first name.
    EXPECT_EQ(library.GetDirectorySize(0), 64);
    EXPECT_EQ(library.GetDirectryName(1, 0), QStringLiteral("Second    "));
    EXPECT_TRUE(library.GetDirectryName(0, 64).isEmpty());
    EXPECT_TRUE(library.GetDirectryName(0, -1).isEmpty());
    EXPECT_EQ(library.GetDirectorySize(2), 0);
    EXPECT_TRUE(library.GetDirectryName(2, 0).isEmpty());

    int layout = -1;
    EXPECT_NE(library.GetVoiceAddress(0, 3, layout), nullptr);
    for (short row : {0, 1, 2, 3, -1}) {
        const short slot = row == 0 ? 4 : 0;
        EXPECT_EQ(library.GetVoiceAddress(row, slot, layout), nullptr) << row;
    }

    const QByteArray record(13, 'x');
    const auto source = reinterpret_cast<const unsigned char*>(record.constData());
    library.SetVoiceDirectory(2, 0, source);
    library.SetVoiceDirectory(0, 64, source);
    library.SetVoiceDirectory(3, 0, source);
    library.CopyLibraryToVoiceData(0, 0, 2, 0);
    library.CopyLibraryToVoiceData(0, 0, 1, 0);
    library.CopyLibraryToVoiceData(0, 0, 0, 4);
    EXPECT_TRUE(imageBytes(library) == composed);

    const QByteArray memory = voiceMemory(*hub, 3);
    library.CopyVoiceDataToLibrary(1, 0, 1, 0, true);
    library.CopyVoiceDataToLibrary(0, 4, 0, 0, true);
    library.CopyVoiceDataToLibrary(-1, 0, 0, 0, true);
    EXPECT_TRUE(voiceMemory(*hub, 3) == memory);
}

TEST_F(LibraryFile, HeaderTexts)
{
    CLibraryFile library(hub, QString());
    ASSERT_EQ(library.MakeData(fixture("library.tpm")), 1);
    EXPECT_EQ(library.GetAlternativeHeaders(), QStringList({"OLD2", "OLD"}));
    ASSERT_EQ(library.NewTempBuff(), 1);
    struct Case {
        QByteArray bytes;
        bool accepted;
    } const cases[] = {{"LIB1", true}, {"OLD2", true}, {"OLDX", true}, {"OL", false}, {"LIB2", false}};
    for (const Case& c : cases) {
        std::memset(library.GetTempBuff(), 0, 4);
        std::memcpy(library.GetTempBuff(), c.bytes.constData(), size_t(c.bytes.size()));
        EXPECT_EQ(library.CheckFileHeader(true), c.accepted) << c.bytes.toStdString();
    }
    EXPECT_FALSE(library.CheckFileHeader(nullptr, false));

    // The shipped layout has no alternatives.
    CLibraryFile shipped(hub, QString());
    ASSERT_EQ(shipped.NewTempBuff(), 1);
    std::memcpy(shipped.GetTempBuff(), "OLD2", 4);
    EXPECT_FALSE(shipped.CheckFileHeader(false));

    // A header text outside the image is never written.
    CLibraryFile outside(hub, QString());
    ASSERT_EQ(outside.MakeData(variant("library.tpm", {{"mem_offset=0", "mem_offset=8998"}})), 1);
    ASSERT_EQ(outside.NewTempBuff(), 1);
    outside.SetFileHeader();
    EXPECT_EQ(imageBytes(outside), QByteArray(9000, '\0'));
    EXPECT_FALSE(outside.CheckFileHeader(false));
}

TEST_F(LibraryFile, TheContainerFormatStopsTheReading)
{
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
        ASSERT_EQ(library.MakeData(path), 1) << c.line.toStdString();
        EXPECT_EQ(library.IsVSFCFormat(), c.container) << c.line.toStdString();
        EXPECT_EQ(library.GetDirectoryRows().isEmpty(), c.container);
        EXPECT_EQ(library.GetVoiceDataRows().isEmpty(), c.container);
    }
}

} // namespace
