/*
 * Exercises CLibFileVSFC, which composes a chunked document from a template and the hub's voice
 * memory and loads voices back from such a document. VsfcFixture supplies the description, the
 * template and the offsets that the results are compared with. Composing runs in a set order:
 * MakeData, NewTempBuff, SetDataFile, then the root, entry and data chunks; LibrarySaveAs has to
 * give the same bytes in one call. Load tests first fill voice memory with a marker byte, so a
 * voice that was written can be told from one that was left alone.
 */
#include "core/voicememory/CLibFileVSFC.h"

#include "core/control/CPrmCtrl.h"
#include "platform/carbon/Carbon.h"
#include "tests/core/voicememory/VoiceMemoryFixtures.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/VsfcFixture.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <memory>

namespace {

// Bounds the loops over the hub's categories and is also the number of data rows the description
// must yield.
constexpr int kCategories = 5;

// The QByteArray constructor copies the bytes, so the result is a snapshot that stays as it is
// when voice memory is written later. The length comes from the hub through size.
QByteArray voiceImage(CPrmCtrl& hub, short category, short voice)
{
    int size = 0;
    const unsigned char* image = hub.GetVoiceMem(category, voice, &size);
    return QByteArray(reinterpret_cast<const char*>(image), size);
}

// Joins the voices in category and voice order, each category with its own voiceNum. Two snapshots
// of one hub are therefore equal exactly when no voice byte has changed in between.
QByteArray voiceMemory(CPrmCtrl& hub)
{
    QByteArray all;
    for (short c = 0; c < kCategories; ++c) {
        for (short v = 0; v < hub.GetLibCateInfo(c).voiceNum; ++v)
            all += voiceImage(hub, c, v);
    }
    return all;
}

// Overwrites each voice in place through the hub's own pointers. A voice that still holds the
// value throughout after a load was not touched by it.
void fillVoiceMemory(CPrmCtrl& hub, char byte)
{
    for (short c = 0; c < kCategories; ++c) {
        for (short v = 0; v < hub.GetLibCateInfo(c).voiceNum; ++v) {
            int size = 0;
            unsigned char* at = hub.GetVoiceMem(c, v, &size);
            std::memset(at, byte, size_t(size));
        }
    }
}

// Copies the whole working image, so it needs a buffer: call it after NewTempBuff and before the
// buffer is released.
QByteArray imageBytes(CLibFileVSFC& container)
{
    return QByteArray(reinterpret_cast<const char*>(container.GetTempBuff()), container.GetFileSize());
}

// Writes the most significant byte first, the order CnvByteData reads: 0x1234ABCD becomes 12 34 AB
// CD.
void putNumber(unsigned char* at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Each test writes its files into a folder of its own; descriptions get
// names of their own, because the parse cache keeps every path it read.
struct ChunkContainer : ShippedHubSuite {
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        fixture = std::make_unique<VsfcFixture>(*hub);
        description = fixture->Write(folder.path(), QStringLiteral("main.tpm"));
        ASSERT_FALSE(description.isEmpty());
        // The names tell where a voice belongs, such as C4V3 for voice 3 of category 4, so a name
        // written to the wrong entry is recognised.
        for (short c = 0; c < kCategories; ++c) {
            for (short v = 0; v < 4; ++v)
                hub->SetVoiceName(c, v, QStringLiteral("C%1V%2").arg(c).arg(v));
        }
    }

    // A container on the fixture's description for the document path.
    std::unique_ptr<CLibFileVSFC> Open(const QString& document, const QString& descriptionPath = QString())
    {
        auto container = std::make_unique<CLibFileVSFC>(hub, document);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_EQ(container->MakeData(descriptionPath.isEmpty() ? description : descriptionPath), 1);
        return container;
    }

    // Runs the composing steps one at a time and leaves the image in the container for inspection.
    // The buffer has to exist before SetDataFile puts the template into it, and the three chunk
    // steps then write into the chunks of that template.
    std::unique_ptr<CLibFileVSFC> Composed()
    {
        auto container = Open(folder.filePath(QStringLiteral("doc.tql")));
        EXPECT_EQ(container->NewTempBuff(), 1);
        container->SetDataFile();
        container->SetRootChunk();
        container->SetEntryChunk();
        container->SetDataChunk();
        return container;
    }

    QString Document(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(writeAll(path, bytes));
        return path;
    }

    // QTemporaryDir deletes the folder on destruction. As the first member declared here it is
    // destroyed after the other two.
    QTemporaryDir folder;
    std::unique_ptr<VsfcFixture> fixture;
    QString description;
};

TEST_F(ChunkContainer, TheDescriptionAndTemplateAreRead)
{
    auto container = Open(QString());
    ASSERT_EQ(container->GetChunkRows().size(), 3);
    EXPECT_EQ(container->GetChunkRows().at(2).entryChunk, QStringLiteral("ENT2"));
    EXPECT_EQ(container->GetChunkRows().at(2).dataChunk, QStringLiteral("DA2"));
    ASSERT_EQ(container->GetDataRows().size(), kCategories);
    // Category 1 shares pair 0 with category 0 and begins after its 128 entries.
    EXPECT_EQ(container->GetDataRows().at(1).pair, 0);
    EXPECT_EQ(container->GetDataRows().at(1).firstEntry, 128);
    EXPECT_EQ(container->GetRootChunkName(), QStringLiteral("ROOT"));
    EXPECT_EQ(container->GetItemPosition(), 4);
    EXPECT_EQ(container->GetFileSize(), fixture->Template().size());
    // 128 is the file header of 64 bytes plus 64 bytes of chunk information, and this is the part
    // a document has to match.
    EXPECT_EQ(container->GetHeaderTemplate(), fixture->Template().left(128));
    EXPECT_FALSE(container->IsLibraryLoad());
}

// There is no call to MakeData here: with the sections in the hub's own description, the
// constructor alone has to read the rows and find the templates beside that description.
TEST_F(ChunkContainer, TheHubsDescriptionNamesTemplatesInItsFolder)
{
    QTemporaryDir copy;
    auto own = shippedHub(copy,
                          {{"fileSize=409088\r\n", "fileSize=409088\r\nfileFormat=VSFC\r\n"},
                           {"[library_Voice_Data]\r\n", fixture->Sections() + "[library_Voice_Data]\r\n"}});
    ASSERT_TRUE(own);
    ASSERT_TRUE(fixture->WriteTemplates(copy.path()));
    CLibFileVSFC container(own.get(), copy.filePath(QStringLiteral("doc.tql")));
    EXPECT_EQ(container.GetFileSize(), fixture->Template().size());
    EXPECT_EQ(container.GetDataRows().size(), kCategories);
}

TEST_F(ChunkContainer, DescriptionsThatCannotServe)
{
    // A description that cannot be used gives 0 and no file size. A bad header size or item
    // position still gives 1: the first leaves the header template empty, the second falls back to
    // position 0. A root entry has 32 bytes, so 31 is the last position inside it and 32 is
    // outside.
    struct Case {
        const char* name;
        QByteArray from, to;
        int result;
        bool size, header;
        int itemPosition;
    } const cases[] = {
        {"no template", "DataFile=template.vsfc", "DataFile=absent.vsfc", 0, false, false, 4},
        {"missing key", "ChunkInformationSize=", "ChunkInfoSize=", 0, false, false, 0},
        {"missing row", "4=2,64\r\n", "", 0, false, false, 4},
        {"header as long as the template", "ChunkInformationSize=64", "ChunkInformationSize=999999", 1, true, false, 4},
        {"negative header size", "FileHeaderSize=64", "FileHeaderSize=-8", 1, true, false, 4},
        {"item outside the entry", "ROOT,4", "ROOT,32", 1, true, true, 0},
        {"item at the entry's end", "ROOT,4", "ROOT,31", 1, true, true, 31},
    };
    for (const Case& c : cases) {
        QByteArray text = fixture->Description();
        // Without this check a changed fixture text would make replace() do nothing, and the case
        // would test the unedited description.
        ASSERT_TRUE(text.contains(c.from)) << c.name;
        text.replace(c.from, c.to);
        const QString path = Document(QString::fromLatin1(c.name) + QStringLiteral(".tpm"), text);
        CLibFileVSFC container(hub, QString());
        EXPECT_EQ(container.MakeData(path), c.result) << c.name;
        EXPECT_EQ(container.GetFileSize() != 0, c.size) << c.name;
        EXPECT_EQ(!container.GetHeaderTemplate().isEmpty(), c.header) << c.name;
        EXPECT_EQ(container.GetItemPosition(), c.itemPosition) << c.name;
        // Without a header template no document is recognised.
        container.NewTempBuff();
        container.SetDataFile();
        // Where there is a header template, the image has just been filled from the same template,
        // so it has to be recognised.
        EXPECT_EQ(container.CheckFileHeader(false), c.header) << c.name;
    }
}

// The file header has 64 bytes, so the table begins at 65, with eight bytes a slot: four for the
// identifier and four for the offset. The eighth slot is therefore at 65 + 7 * 8 = 121. A chunk's
// address is its offset plus 32, which is past the chunk's own header.
TEST_F(ChunkContainer, TheChunkTableStartsOneByteAfterTheFileHeader)
{
    auto container = Open(QString());
    ASSERT_EQ(container->NewTempBuff(), 1);
    container->SetDataFile();
    unsigned char* image = container->GetTempBuff();
    // The root sits in the last slot, at 121; "DA2" is three characters and
    // a zero byte; "NONE" has the offset FFFFFFFF.
    for (const QByteArray& id : {VsfcFixture::kRoot, QByteArrayLiteral("ENT0"), QByteArrayLiteral("DA2")})
        EXPECT_EQ(container->GetChunkAddress(QString::fromLatin1(id)), fixture->ChunkOffset(id) + 32) << id.constData();
    EXPECT_EQ(container->GetChunkAddress(QStringLiteral("NONE")), -1);
    // Identifiers match as a whole: neither the start of one nor one with a further character is
    // found.
    EXPECT_EQ(container->GetChunkAddress(QStringLiteral("DA")), -1);
    EXPECT_EQ(container->GetChunkAddress(QStringLiteral("DA2X")), -1);

    // A chunk whose header would run past the image is absent.
    putNumber(image + 65 + 4, quint32(container->GetFileSize() - 31));
    EXPECT_EQ(container->GetChunkAddress(QStringLiteral("ENT0")), -1);
    putNumber(image + 65 + 4, quint32(container->GetFileSize() - 32));
    EXPECT_EQ(container->GetChunkAddress(QStringLiteral("ENT0")), container->GetFileSize());

    // An identifier at the file header's last byte is not in the table.
    std::memcpy(image + 64, "QRST", 4);
    EXPECT_EQ(container->GetChunkAddress(QStringLiteral("QRST")), -1);

    const unsigned char bytes[] = {0x12, 0x34, 0xAB, 0xCD};
    EXPECT_EQ(CLibFileVSFC::CnvByteData(bytes), 0x1234ABCDu);
}

TEST_F(ChunkContainer, ComposingFillsNamesItemsAndDataIntoTheTemplate)
{
    ASSERT_EQ(hub->SetVoiceName(1, 3, QStringLiteral("Bright8!")), 1);
    auto container = Composed();
    const QByteArray image = imageBytes(*container);
    const QByteArray& original = fixture->Template();
    ASSERT_EQ(image.size(), original.size());
    EXPECT_EQ(image.left(256), original.left(256));

    // Category 1 starts at entry 128 of the normal pair, and has root place
    // 128 + voice; category 4 starts at entry 64 of the board pair.
    const QByteArray field = QByteArray("Bright8!  ") + QByteArray(6, '\0');
    const int entry = fixture->EntryAt("ENT0", 131);
    EXPECT_EQ(image.mid(entry, 16), field);
    // The name takes the first half of the 32-byte entry; the second half has to stay as the
    // template has it.
    EXPECT_EQ(image.mid(entry + 16, 16), original.mid(entry + 16, 16));
    const int root = fixture->RootEntryAt(131);
    EXPECT_EQ(image.mid(root + 16, 16), field);
    EXPECT_EQ(image.mid(fixture->EntryAt("ENT2", 67), 10), QByteArray("C4V3      "));
    // Root places run through the categories in turn. Categories 0 to 3 take 128, 128, 32 and 64
    // places, so voice 3 of category 4 is at 355. In a root entry the name is in the second half,
    // 16 bytes in.
    EXPECT_EQ(image.mid(fixture->RootEntryAt(128 + 128 + 32 + 64 + 3) + 16, 10), QByteArray("C4V3      "));

    // The item byte, when the category's header template has one, at R.
    const VCEMEM_CATEGORYINFO info = hub->GetLibCateInfo(1);
    unsigned char item[32] = {};
    ASSERT_EQ(hub->GetLibItemData(info.templateNo, 1, 2, 3, item, sizeof item), 1);
    // QByteArray::at gives a char, so the item byte is cast as well; a value of 0x80 or more would
    // otherwise compare unequal where char is signed.
    EXPECT_EQ(image.at(root + 4), char(item[0]));
    EXPECT_EQ(image.mid(root, 4), original.mid(root, 4));
    EXPECT_EQ(image.mid(root + 5, 11), original.mid(root + 5, 11));

    // Data offsets are read, never written; the data is replaced.
    const int data = fixture->EntryAt("DAT0", 128);
    EXPECT_EQ(image.mid(data, 32), original.mid(data, 32));
    // A difference from the template within the first 64 bytes of the voice shows that the data
    // step wrote there.
    EXPECT_NE(image.mid(fixture->DataAt(1, 0), 64), original.mid(fixture->DataAt(1, 0), 64));
}

TEST_F(ChunkContainer, TheItemByteFollowsTheItemPosition)
{
    // 1 and 15 are the ends of the usable range before the name, which starts at byte 16 of the
    // root entry.
    for (const int position : {0, 1, 15}) {
        fixture = std::make_unique<VsfcFixture>(*hub, VsfcFixture::Options{64, 64, position});
        const QString path = fixture->Write(folder.path(), QStringLiteral("item%1.tpm").arg(position));
        auto container = Open(QString(), path);
        ASSERT_EQ(container->NewTempBuff(), 1);
        container->SetDataFile();
        // The two snapshots enclose SetRootChunk alone, so a difference between them comes from
        // that step.
        const QByteArray before = imageBytes(*container);
        container->SetRootChunk();
        const QByteArray after = imageBytes(*container);
        // Position 0 is the item's "none": the first 16 bytes stay.
        const int root = fixture->RootEntryAt(0);
        for (int i = 0; i < 16; ++i) {
            // At positions 1 and 15 the item byte itself is left out of the comparison and the 15
            // others must stay. At position 0 all 16 are compared.
            if (position == 0 || i != position) {
                EXPECT_EQ(after.at(root + i), before.at(root + i)) << position << " " << i;
            }
        }
    }
}

TEST_F(ChunkContainer, ComposedVoicesLoadBackAndVoicesWithoutDataStay)
{
    auto container = Composed();
    QMap<QPair<short, short>, QByteArray> before;
    for (short c = 0; c < kCategories; ++c) {
        // Only voices 0 and 1 of a category are remembered, because the fixture's template has
        // data for them and none for voice 2, as the checks below show.
        for (short v = 0; v < 2; ++v)
            before.insert({c, v}, voiceImage(*hub, c, v));
    }
    // Memory is overwritten after composing, so what comes back can come from the image alone.
    fillVoiceMemory(*hub, 0x11);
    container->CopyAllBankToLibrary();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(voiceImage(*hub, it.key().first, it.key().second), it.value())
            << it.key().first << " " << it.key().second;
    const QByteArray untouched = voiceImage(*hub, 0, 2);
    EXPECT_EQ(untouched, QByteArray(untouched.size(), '\x11'));

    // One voice into another place: slot 1 of category 3 into voice 9 of 4.
    container->CopyVoiceDataToLibrary(3, 1, 4, 9);
    EXPECT_EQ(voiceImage(*hub, 4, 9), before.value({3, 1}));
    int layout = -1;
    EXPECT_EQ(container->GetVoiceAddress(3, 1, layout) - container->GetTempBuff(), fixture->DataAt(3, 1));
    // The layout is the number of the pair that holds the category: 2 for category 3 as for
    // category 4.
    EXPECT_EQ(layout, 2);
    // Row 3 is paired with slot 2, which has no data; row 5 is one past the last category and -1
    // lies before the first. In each case the address is null and the copy leaves the target voice
    // as it was filled.
    for (const short row : {3, 5, -1}) {
        const short slot = row == 3 ? 2 : 0;
        EXPECT_EQ(container->GetVoiceAddress(row, slot, layout), nullptr) << row;
        container->CopyVoiceDataToLibrary(row, slot, 4, 10);
    }
    EXPECT_EQ(voiceImage(*hub, 4, 10), QByteArray(voiceImage(*hub, 4, 10).size(), '\x11'));

    EXPECT_EQ(container->GetDirectorySize(0), 128);
    EXPECT_EQ(container->GetDirectryName(2, 1), QStringLiteral("C2V1      "));
    EXPECT_TRUE(container->GetDirectryName(5, 0).isEmpty());
    EXPECT_TRUE(container->GetDirectryName(0, -1).isEmpty());
    // Names and sizes are answered from the image, so releasing it empties both.
    container->DelTempBuff();
    EXPECT_EQ(container->GetDirectorySize(0), 0);
    EXPECT_TRUE(container->GetDirectryName(2, 1).isEmpty());
}

// The hub's names are 20 characters long here, but the field has 16 bytes. "Short" fills it with
// five letters and eleven spaces, with no zeros at the end as a 10-character name leaves. The 16
// bytes after the field must not be reached.
TEST_F(ChunkContainer, ANameLongerThanTheFieldIsCut)
{
    QTemporaryDir longNames;
    auto wide = shippedHub(longNames, {{"voice_name_adrs=0,407000,10,0", "voice_name_adrs=0,407000,20,0"}});
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->GetLibCateInfo(0).nameLen, 20);
    wide->SetVoiceName(0, 0, QStringLiteral("Short"));
    // The layout is built from the wide hub, so description, template and hub belong together.
    const VsfcFixture layout(*wide);
    CLibFileVSFC container(wide.get(), QString());
    ASSERT_EQ(container.MakeData(layout.Write(longNames.path(), QStringLiteral("wide.tpm"))), 1);
    ASSERT_EQ(container.NewTempBuff(), 1);
    container.SetDataFile();
    container.SetEntryChunk();
    const int entry = layout.EntryAt("ENT0", 0);
    const QByteArray image = imageBytes(container);
    EXPECT_EQ(image.mid(entry, 16), QByteArray("Short") + QByteArray(11, ' '));
    EXPECT_EQ(image.mid(entry + 16, 16), layout.Template().mid(entry + 16, 16));
}

TEST_F(ChunkContainer, SavingWritesTheDocumentAndItsCompanion)
{
    const QString document = folder.filePath(QStringLiteral("Bank1.tql"));
    auto container = Open(document);
    ASSERT_EQ(container->LibrarySaveAs(), 1);
    const QByteArray saved = readAll(document);
    // The hub's memory has not changed since the save, so composing step by step has to give the
    // same bytes as the single call.
    auto composed = Composed();
    EXPECT_EQ(saved, imageBytes(*composed));
    EXPECT_EQ(readAll(folder.filePath(QStringLiteral("Bank1.xyz"))), fixture->Companion());
    EXPECT_EQ(container->GetTempBuff(), nullptr);

    // The companion's name is the document's up to its first dot.
    ASSERT_EQ(Open(folder.filePath(QStringLiteral("my.bank.tql")))->LibrarySaveAs(), 1);
    EXPECT_EQ(readAll(folder.filePath(QStringLiteral("my.xyz"))), fixture->Companion());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("my.bank.xyz"))));

    // Both carry the container's Finder type and creator where the file
    // system keeps them.
    for (const QString& name : {QStringLiteral("Bank1.tql"), QStringLiteral("Bank1.xyz")}) {
        FSSpec location;
        FInfo info;
        ASSERT_EQ(qt_mac_create_fsspec(folder.filePath(name), &location), noErr);
        // GTEST_SKIP returns from the test, so this check has to come last; the comparisons of the
        // file contents have run by then.
        if (FSpGetFInfo(&location, &info) != noErr)
            GTEST_SKIP() << "no extended attributes here";
        EXPECT_EQ(info.fdType, fourCharCode("TQL_")) << name.toStdString();
        EXPECT_EQ(info.fdCreator, fourCharCode("!KJ4")) << name.toStdString();
    }
}

TEST_F(ChunkContainer, SavingReplacesWholeFilesAndSparesForeignCompanions)
{
    // The document is replaced in each case. An existing companion is replaced when it holds the
    // fixture's companion with more bytes behind it, and is left as it is when it holds other text
    // or just the first ten bytes.
    struct Case {
        const char* name;
        QByteArray oldDocument, oldCompanion;
        bool companionWritten;
    } const cases[] = {
        {"longer files", QByteArray(200000, 'd'), fixture->Companion() + "tail", true},
        {"a foreign companion", "doc", "someone else's notes", false},
        {"a short companion", "doc", fixture->Companion().left(10), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString base = QStringLiteral("case%1").arg(n++);
        const QString document = Document(base + QStringLiteral(".tql"), c.oldDocument);
        const QString companion = Document(base + QStringLiteral(".xyz"), c.oldCompanion);
        ASSERT_EQ(Open(document)->LibrarySaveAs(), 1) << c.name;
        // The size shows that the old file of 200000 bytes was cut to the new length and not
        // merely overwritten from its start.
        EXPECT_EQ(readAll(document).size(), fixture->Template().size()) << c.name;
        EXPECT_EQ(readAll(companion), c.companionWritten ? fixture->Companion() : c.oldCompanion) << c.name;
    }

    // A write that fails is reported, and no companion follows it.
    const QString nowhere = folder.filePath(QStringLiteral("absent/Bank2.tql"));
    // The folder does not exist, so the document cannot be created there.
    EXPECT_EQ(Open(nowhere)->LibrarySaveAs(), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("absent/Bank2.xyz"))));
    EXPECT_EQ(Open(nowhere)->WriteFile(nullptr, folder.filePath(QStringLiteral("null.tql")), 4), 0);
}

TEST_F(ChunkContainer, LoadingADocumentFile)
{
    const QString document = folder.filePath(QStringLiteral("load.tql"));
    ASSERT_EQ(Open(document)->LibrarySaveAs(), 1);
    const QByteArray saved = readAll(document);
    // Taken before memory is overwritten, as the value the document has to bring back.
    const QByteArray voice = voiceImage(*hub, 2, 1);

    fillVoiceMemory(*hub, 0x11);
    auto container = Open(document);
    EXPECT_EQ(container->LibraryLoad(), 1);
    EXPECT_EQ(voiceImage(*hub, 2, 1), voice);
    EXPECT_EQ(container->GetTempBuff(), nullptr);

    // A document shorter than the template is accepted on its header; what
    // it does not hold reads as zeros.
    fillVoiceMemory(*hub, 0x11);
    // Cuts the document right behind the data of voice 1 in category 2, so this voice is whole and
    // everything after it is gone.
    const int end = fixture->DataAt(2, 1) + voice.size();
    EXPECT_EQ(Open(Document(QStringLiteral("short.tql"), saved.left(end)))->LibraryLoad(), 1);
    EXPECT_EQ(voiceImage(*hub, 2, 1), voice);

    // Refused: a foreign header, a missing file, and a file larger than any
    // converter takes; voice memory stays as it was.
    fillVoiceMemory(*hub, 0x22);
    const QByteArray before = voiceMemory(*hub);
    QByteArray foreign = saved;
    // Byte 100 lies in the chunk table, within the 128 header bytes that are compared, so a single
    // flipped bit makes the document foreign.
    foreign[100] = char(foreign.at(100) ^ 1);
    for (const QString& path : {Document(QStringLiteral("foreign.tql"), foreign),
                                folder.filePath(QStringLiteral("none.tql")),
                                Document(QStringLiteral("huge.tql"), QByteArray(300000, 'x'))}) {
        auto refused = Open(path);
        EXPECT_EQ(refused->LibraryLoad(), 0) << path.toStdString();
        EXPECT_EQ(refused->GetTempBuff(), nullptr);
    }
    // Comparing the whole memory after the three refusals would also show a load that stopped
    // halfway.
    EXPECT_TRUE(voiceMemory(*hub) == before);
}

// A voice byte of 0x80 or more would end the message that carries the voice
// to the device: the document is refused, for loading and for import, and
// voice memory keeps what it held; 0x7F is data.
TEST_F(ChunkContainer, AVoiceByteOf80OrMoreRefusesTheDocument)
{
    const QString document = folder.filePath(QStringLiteral("high.tql"));
    ASSERT_EQ(Open(document)->LibrarySaveAs(), 1);
    QByteArray bytes = readAll(document);
    const int length = voiceImage(*hub, 2, 1).size();
    const int at = fixture->DataAt(2, 1);
    QByteArray top = bytes;
    // Both variants overwrite the same voice: top with 0x7F, the largest 7-bit value, and bytes
    // with values from 0x80 to 0xFF that change with the position.
    for (int i = at; i < at + length; ++i) {
        top[i] = char(0x7F);
        bytes[i] = char(0x80 + i % 0x80);
    }
    fillVoiceMemory(*hub, 0x11);
    auto topLoading = Open(Document(QStringLiteral("top.tql"), top));
    ASSERT_EQ(topLoading->LibraryLoad(), 1);
    ASSERT_TRUE(voiceImage(*hub, 2, 1).contains('\x7F'));
    // Data, but outside the voice's ranges: it loads and is named.
    const QStringList named = topLoading->RefusedVoices();
    // The list counts voices from 1, so slot 1 of category 2 is named as voice 2.
    EXPECT_TRUE(std::any_of(named.cbegin(), named.cend(), [](const QString& voice) {
        return voice.startsWith(QLatin1String("Drum User, voice 2 "));
    })) << named.join(u'\n').toStdString();

    fillVoiceMemory(*hub, 0x11);
    const QByteArray before = voiceMemory(*hub);
    const QString reason = QStringLiteral("the library is damaged: bank Drum User holds bytes that are not voice data");
    // This rewrites high.tql in place, so the import below, which opens the path in document,
    // meets the damaged bytes as well.
    auto loading = Open(Document(QStringLiteral("high.tql"), bytes));
    EXPECT_EQ(loading->LibraryLoad(), 0);
    EXPECT_EQ(loading->FailureReason(), reason);
    EXPECT_EQ(loading->GetTempBuff(), nullptr);
    auto importing = Open(document);
    EXPECT_EQ(importing->OpenLibraryFile2(), 0);
    EXPECT_EQ(importing->FailureReason(), reason);
    EXPECT_EQ(importing->GetTempBuff(), nullptr);
    EXPECT_TRUE(voiceMemory(*hub) == before);
}

// A project's container image is checked as a document is: bytes that are
// no voice data refuse it, voices out of range are named. Each check names
// the voices of its own load, however often the container loads.
TEST_F(ChunkContainer, AStreamImageIsCheckedAsADocumentIsAndEachLoadNamesItsOwnVoices)
{
    const QString document = folder.filePath(QStringLiteral("saved.tql"));
    ASSERT_EQ(Open(document)->LibrarySaveAs(), 1);
    QByteArray top = readAll(document);
    QByteArray high = top;
    const int at = fixture->DataAt(2, 1);
    for (int i = at; i < at + voiceImage(*hub, 2, 1).size(); ++i) {
        top[i] = char(0x7F);
        high[i] = char(0x80 + i % 0x80);
    }
    auto loading = Open(Document(QStringLiteral("top.tql"), top));
    ASSERT_EQ(loading->LibraryLoad(), 1);
    const QStringList named = loading->RefusedVoices();
    ASSERT_FALSE(named.isEmpty());
    // The second load has to give the same list; names added to those of the first load would make
    // it longer.
    ASSERT_EQ(loading->LibraryLoad(), 1);
    EXPECT_EQ(loading->RefusedVoices(), named);

    // QDataStream writes the length as four bytes, most significant first, by default.
    // writeRawData then adds the image without a length of its own.
    const auto record = [](const QByteArray& image) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(image.size());
        out.writeRawData(image.constData(), int(image.size()));
        return bytes;
    };
    fillVoiceMemory(*hub, 0x11);
    const QByteArray before = voiceMemory(*hub);
    auto container = Open(QString());
    QDataStream damaged(record(high));
    EXPECT_EQ(container->OpenLibraryStream(&damaged), 0);
    EXPECT_EQ(container->FailureReason(),
              QStringLiteral("the library is damaged: bank Drum User holds bytes that are not voice data"));
    // Nothing may be loaded after the refusal, even when the load is asked for separately.
    EXPECT_EQ(container->LoadHeldImage(), 0);
    EXPECT_TRUE(voiceMemory(*hub) == before);
    QDataStream outside(record(top));
    // The same container accepts the next stream after a refused one. A voice out of range is
    // named and still loaded, as the last check shows.
    ASSERT_EQ(container->OpenLibraryStream(&outside), 1);
    EXPECT_EQ(container->RefusedVoices(), named);
    EXPECT_EQ(container->LoadHeldImage(), 1);
    EXPECT_TRUE(voiceImage(*hub, 2, 1).contains('\x7F'));
}

// The places of a pair's blocks are kept from voice to voice, and found
// anew on a hub whose voices hold their blocks in another order.
TEST_F(ChunkContainer, AVoiceLoadsInTheLayoutOfTheHubAttachedLast)
{
    const QString document = folder.filePath(QStringLiteral("reordered.tql"));
    CDizMem& voices = hub->GetDizMem();
    // Two different values, so blocks that arrive in each other's place can be told apart.
    fillBlock(voices, 3, 1, "4C0000", 0x11);
    fillBlock(voices, 3, 1, "4C0100", 0x22);
    ASSERT_EQ(Open(document)->LibrarySaveAs(), 1);
    auto import = Open(document);
    ASSERT_EQ(import->OpenLibraryFile2(), 1);
    import->CopyVoiceDataToLibrary(3, 1, 3, 6);
    // This first copy makes the container look up where the blocks of the pair lie. It has to come
    // before the other hub is attached, because otherwise there would be no kept places that could
    // be wrong.
    ASSERT_TRUE(blockBytes(voices, 3, 6, "4C0000").startsWith('\x11'));

    QTemporaryDir copy;
    // Entries 1 and 2 of the block list change places, so 4C0100 comes before 4C0000 in this hub's
    // voices. With the places of the first hub, the two blocks would arrive swapped.
    auto reordered = shippedHub(copy,
                                {{"edit=1\r\nsize=11\r\n0=0,4C7000\r\n1=0,4C0000\r\n2=0,4C0100\r\n",
                                  "edit=1\r\nsize=11\r\n0=0,4C7000\r\n1=0,4C0100\r\n2=0,4C0000\r\n"}});
    ASSERT_TRUE(reordered);
    import->AttachPrmCtrl(reordered.get());
    import->CopyVoiceDataToLibrary(3, 1, 3, 6);
    for (const char* block : {"4C0000", "4C0100"})
        EXPECT_EQ(blockBytes(reordered->GetDizMem(), 3, 6, block), blockBytes(voices, 3, 1, block)) << block;
}

TEST_F(ChunkContainer, OpeningForImportKeepsTheImage)
{
    const QString document = folder.filePath(QStringLiteral("import.tql"));
    ASSERT_EQ(hub->SetVoiceName(3, 1, QStringLiteral("Imported")), 1);
    ASSERT_EQ(Open(document)->LibrarySaveAs(), 1);
    // From here on the file and the hub hold different names, so the directory's answer below
    // shows that it comes from the image.
    hub->SetVoiceName(3, 1, QStringLiteral("Changed"));
    const QByteArray before = voiceMemory(*hub);

    auto import = Open(document);
    ASSERT_EQ(import->OpenLibraryFile2(), 1);
    EXPECT_TRUE(voiceMemory(*hub) == before);
    EXPECT_EQ(import->GetDirectryName(3, 1), QStringLiteral("Imported  "));
    EXPECT_EQ(import->GetDirectorySize(3), 64);
    int layout = -1;
    EXPECT_EQ(import->GetVoiceAddress(3, 0, layout) - import->GetTempBuff(), fixture->DataAt(3, 0));

    // A voice goes into another hub's memory while that hub is attached.
    QTemporaryDir copy;
    auto other = shippedHub(copy, {});
    ASSERT_TRUE(other);
    // Attaching returns the hub that was attached before, which lets the caller put it back.
    EXPECT_EQ(import->AttachPrmCtrl(other.get()), hub);
    import->CopyVoiceDataToLibrary(3, 1, 3, 7);
    EXPECT_EQ(other->GetDizMem().GetVoiceName(3, 7), QStringLiteral("Imported"));
    // Going back to the first hub matters for lifetime as well: other is declared after import and
    // is therefore destroyed before it.
    EXPECT_EQ(import->AttachPrmCtrl(hub), other.get());
    EXPECT_TRUE(voiceMemory(*hub) == before);

    import->CloseLibraryFile();
    EXPECT_EQ(import->GetTempBuff(), nullptr);

    EXPECT_EQ(Open(folder.filePath(QStringLiteral("none.tql")))->OpenLibraryFile2(), 0);
    auto foreign = Open(Document(QStringLiteral("foreign.tql"), QByteArray(5000, 'f')));
    EXPECT_EQ(foreign->OpenLibraryFile2(), 0);
    // Opening keeps the image for later copies, but a refused document leaves none behind.
    EXPECT_EQ(foreign->GetTempBuff(), nullptr);
    EXPECT_TRUE(voiceMemory(*hub) == before);
}

TEST_F(ChunkContainer, StreamsCarryTheImageWithItsLength)
{
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        ASSERT_EQ(Composed()->LibrarySave(&out), 1);
        // The marker brings the stream to 4 + size + 4 bytes, so the tests below cut the length
        // and the image out of it by position.
        out << qint32(0x5EED);
    }
    const int size = fixture->Template().size();
    ASSERT_EQ(record.size(), 4 + size + 4);
    EXPECT_EQ(CLibFileVSFC::CnvByteData(reinterpret_cast<const unsigned char*>(record.constData())), quint32(size));
    EXPECT_EQ(record.mid(4, size), imageBytes(*Composed()));

    const QByteArray voice = voiceImage(*hub, 4, 1);
    QByteArray copy(size, '\0');
    auto container = Open(QString());
    {
        QDataStream in(record);
        // The call is given no length for the caller's buffer, so the buffer must have room for a
        // full template.
        EXPECT_EQ(container->LibraryLoad(&in, reinterpret_cast<unsigned char*>(copy.data())), 1);
    }
    EXPECT_EQ(copy, record.mid(4, size));
    fillVoiceMemory(*hub, 0x11);
    // This overload takes an image in memory and loads it into the hub; the bytes are those the
    // stream call has just delivered.
    EXPECT_EQ(container->LibraryLoad(reinterpret_cast<unsigned char*>(copy.data())), 1);
    EXPECT_EQ(voiceImage(*hub, 4, 1), voice);

    // Another length is refused and its bytes skipped; 0xFFFFFFFF is how a
    // null array comes, and holds none.
    struct Case {
        const char* name;
        QByteArray bytes;
        int result;
        bool markerFollows;
    } const cases[] = {
        {"longer", QByteArray::fromHex("00000003") + "abc", 0, true},
        {"null array", QByteArray::fromHex("FFFFFFFF"), 0, true},
        {"foreign header", record.left(4) + QByteArray(size, 'z'), 0, true},
        {"cut short", record.left(100), 0, false},
        {"no length", QByteArray("ab"), 0, false},
    };
    for (const Case& c : cases) {
        QByteArray bytes = c.bytes;
        if (c.markerFollows)
            bytes += QByteArray::fromHex("00005EED");
        QDataStream in(bytes);
        QByteArray untouched(size, 'u');
        EXPECT_EQ(container->LibraryLoad(&in, reinterpret_cast<unsigned char*>(untouched.data())), c.result) << c.name;
        if (c.markerFollows) {
            qint32 marker = 0;
            in >> marker;
            EXPECT_EQ(marker, 0x5EED) << c.name;
        }
        if (!c.markerFollows) {
            EXPECT_EQ(untouched, QByteArray(size, 'u')) << c.name;
        }
    }

    // An image in memory with a foreign header changes nothing.
    fillVoiceMemory(*hub, 0x22);
    const QByteArray before = voiceMemory(*hub);
    // One changed byte at the start of the header is enough for a refusal.
    copy[0] = 'X';
    EXPECT_EQ(container->LibraryLoad(reinterpret_cast<unsigned char*>(copy.data())), 0);
    // The cast picks the overload that takes an image; a plain nullptr does not name a type.
    EXPECT_EQ(container->LibraryLoad(static_cast<unsigned char*>(nullptr)), 0);
    EXPECT_EQ(container->LibrarySave(nullptr), 0);
    EXPECT_TRUE(voiceMemory(*hub) == before);
}

// Positions a hostile document gives: nothing is read or written outside
// the image, and what lies outside counts as absent.
TEST_F(ChunkContainer, PositionsOutsideTheImageAreAbsent)
{
    auto composed = Composed();
    const QByteArray good = imageBytes(*composed);
    const int size = good.size();
    // Chunk offsets are part of the header a document must match; data
    // offsets are the document's own.
    const int dat0 = fixture->ChunkOffset("DAT0");
    // A data entry holds its 32-bit data offset at byte 8, counted from the start of the chunk.
    const int dataEntry = fixture->EntryAt("DAT0", 0) + 8;
    // The fixture places the data of voices 0 and 1 next to each other, so the distance is the
    // length of one voice.
    const int voiceLength = fixture->DataAt(0, 1) - fixture->DataAt(0, 0);
    // A voice loads when dat0 + offset + voiceLength does not exceed the image size. With size -
    // dat0 - voiceLength it ends on the last byte and loads; one more and it does not. 0xFFFFFFF0
    // added to dat0 in 32 bits would wrap to dat0 - 16, inside the image, and still has to count
    // as absent.
    struct Case {
        const char* name;
        int at;
        quint32 value;
        bool loads;
    } const cases[] = {
        {"data offset FFFFFFFF", dataEntry, 0xFFFFFFFF, false},
        {"data past the end", dataEntry, quint32(size - dat0), false},
        {"data one byte too long", dataEntry, quint32(size - dat0 - voiceLength + 1), false},
        {"data ending at the end", dataEntry, quint32(size - dat0 - voiceLength), true},
        {"data offset near 4 GB", dataEntry, 0xFFFFFFF0, false},
    };
    ASSERT_GT(voiceLength, 0);
    for (const Case& c : cases) {
        QByteArray hostile = good;
        putNumber(reinterpret_cast<unsigned char*>(hostile.data()) + c.at, c.value);
        fillVoiceMemory(*hub, 0x33);
        auto container = Open(QString());
        // The result is 1 in each case: a voice with a bad offset is passed over, and the rest of
        // the document still loads.
        EXPECT_EQ(container->LibraryLoad(reinterpret_cast<unsigned char*>(hostile.data())), 1) << c.name;
        const QByteArray voice = voiceImage(*hub, 0, 0);
        EXPECT_EQ(voice != QByteArray(voice.size(), '\x33'), c.loads) << c.name;
        // The other category of the pair is not affected.
        EXPECT_NE(voiceImage(*hub, 1, 0), QByteArray(voice.size(), '\x33')) << c.name;
    }

    // Entries before the chunk's first or past the image's end.
    for (const QByteArray& edit : {QByteArrayLiteral("0=0,-5"), QByteArrayLiteral("0=0,32000")}) {
        QByteArray text = fixture->Description();
        text.replace("0=0,0\r\n", edit + "\r\n");
        // The hex form gives a plain file name and a different one for each edit.
        const QString path = Document(QString::fromLatin1(edit.toHex()) + QStringLiteral(".tpm"), text);
        auto container = Open(QString(), path);
        ASSERT_EQ(container->NewTempBuff(), 1);
        container->SetDataFile();
        // Composing runs on the same bad positions as loading, so these steps have to pass over
        // the entries of category 0 as well.
        container->SetRootChunk();
        container->SetEntryChunk();
        container->SetDataChunk();
        fillVoiceMemory(*hub, 0x33);
        container->CopyAllBankToLibrary();
        EXPECT_EQ(voiceImage(*hub, 0, 0), QByteArray(voiceImage(*hub, 0, 0).size(), '\x33')) << edit.constData();
        EXPECT_TRUE(container->GetDirectryName(0, 0).isEmpty()) << edit.constData();
    }
}

} // namespace
