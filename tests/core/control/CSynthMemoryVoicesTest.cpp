// Voice and bank names, whole voices, the clipboard record and the edit
// buffer kept aside for auditions, on the shipped set.
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// These numbers are voice categories, not rows of the bank list; Normal User 1 is category 0 but
// row 2 of that list.
constexpr short kNormalUser1 = 0;
constexpr short kNormalUser2 = 1;
constexpr short kPluginUser1 = 3;
// The size of one normal voice image, from which the clipboard test derives its total and its
// offsets.
constexpr int kVoiceSize = 918;
// Valid categories run from 0 to 17, so the count itself serves as the first invalid category in
// the refusal cases.
constexpr int kCategories = 18;

// Fixture with a facade built on the shipped set. Its helpers go to the hub directly, so what the
// facade reports can be compared with the images the model really holds.
struct SynthMemoryVoices : HubTest {
    SynthMemoryVoices() { associateFacade(memory, &proxy, prefs); }

    CPrmCtrl& hub() { return *memory.GetMainPrmCtrl(); }
    // Returns a deep copy, so an image saved before an operation does not change with the model.
    // It is empty when the hub has no image for that voice.
    QByteArray voice(short category, short number)
    {
        int size = 0;
        const unsigned char* image = hub().GetVoiceMem(category, number, &size);
        return image ? QByteArray(reinterpret_cast<const char*>(image), size) : QByteArray();
    }
    // A pattern of 7-bit bytes distinct per voice.
    QByteArray fill(short category, short number)
    {
        int size = 0;
        // The hub hands out a writable pointer into the model, so the pattern is stored without
        // passing through the facade and without touching the edit buffer.
        unsigned char* image = hub().GetVoiceMem(category, number, &size);
        // Voice 5 of category 0 starts with 65, 72, 79 and voice 6 with 78. Because 13 is odd, the
        // 128 numbers of a category give 128 different first bytes.
        for (int i = 0; i < size; ++i)
            image[i] = static_cast<unsigned char>((i * 7 + number * 13 + category) & 0x7F);
        return voice(category, number);
    }
    // Joins the images of all voices in a category, so one comparison notices a change to any of
    // them.
    QByteArray category(short c)
    {
        QByteArray all;
        for (short v = 0; v < hub().GetLibCateInfo(c).voiceNum; ++v)
            all += voice(c, v);
        return all;
    }
    // Copies the edit buffer in the layout of the given category, which makes it comparable with a
    // stored voice of that category.
    QByteArray editBuffer(short layout)
    {
        QByteArray out;
        hub().GetDizMem().CopyTempBuff(layout, out);
        return out;
    }

    // Has to come before memory, whose initialiser builds the model and may show a box while doing
    // so.
    RecordingDialogs dialogs;
    CSynthMemory memory{nullptr, kShippedFolder};
    RecordingProxy proxy;
    FakePrefs prefs;
};

// A drum key's voice number names bank, number and voice: all three of its
// bytes count, and a preset bank's name comes from its text table.
TEST_F(SynthMemoryVoices, DrumKeyVoiceShowsBankNumberAndName)
{
    // The user bank's text is taken from the voice stored in the model, so the name must be set
    // before it can be expected in the display.
    ASSERT_TRUE(memory.SetVoiceName(kNormalUser1, 5, QStringLiteral("Brass 5")));
    const QString preset = hub().GetStrTblKeyData(56, 2);
    ASSERT_FALSE(preset.trimmed().isEmpty());
    // The value packs bank MSB, bank LSB and voice number into one byte each, and the number is
    // shown counted from 1. Thus 63, 0 and 5 read US1 006, while bank 5/6 has no short name and is
    // shown by its numbers.
    const struct {
        int value;
        QString text;
    } cases[] = {
        {63 << 16 | 0 << 8 | 5, QStringLiteral("US1 006: Brass 5")},
        {0 << 16 | 0 << 8 | 2, QStringLiteral("PRE 003: ") + preset.trimmed()},
        {5 << 16 | 6 << 8 | 9, QStringLiteral("5/6 010")},
    };
    for (const auto& c : cases) {
        QString text;
        ASSERT_TRUE(memory.GetDisplayString(0x47, 3, 0x08, text, c.value)) << c.value;
        EXPECT_EQ(text, c.text) << c.value;
    }
    // The value read back is the one written, all three bytes of it.
    ASSERT_EQ(memory.SetIndParamAndDirty(0x47, 3, 0x08, 63 << 16 | 1 << 8 | 7, 0), 1);
    // The packed value is 3F0107 in hex; losing or swapping one of its bytes would show, since all
    // three differ.
    EXPECT_EQ(memory.GetIndParam(0x47, 3, 0x08), 63 << 16 | 1 << 8 | 7);
}

TEST_F(SynthMemoryVoices, NamesCategoriesAndBanks)
{
    ASSERT_TRUE(memory.SetVoiceName(kNormalUser1, 5, QStringLiteral("Brass 5")));
    QString name, text;
    ASSERT_TRUE(memory.GetVoiceNameInBank(kNormalUser1, 5, name, text));
    EXPECT_EQ(name, QStringLiteral("Brass 5"));
    // This shorter form yields the display text, which keeps a trailing blank; the form above also
    // hands out the bare name.
    ASSERT_TRUE(memory.GetVoiceNameInBank(kNormalUser1, 5, text));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Brass 5 "))) << text.toStdString();
    EXPECT_FALSE(memory.GetVoiceNameInBank(kNormalUser1, 128, text));
    // A refused lookup clears the string, so the text of the previous voice cannot linger.
    EXPECT_TRUE(text.isEmpty());

    // Normal User 1 is bank 63/0 of the bank list; part 0 selects it.
    ASSERT_EQ(memory.SetIndParamAndDirty(0x37, 0, 0, 63, 0), 1);
    ASSERT_EQ(memory.SetIndParamAndDirty(0x37, 0, 1, 0, 0), 1);
    QString byKeys, byPart;
    // One call is given bank 63/0 outright, the other has to find it in the two parameters of part
    // 0 just written. Equal texts show that both ways lead to the same voice.
    ASSERT_TRUE(memory.GetVoiceNameString(9, 5, 63, 0, byKeys));
    ASSERT_TRUE(memory.GetVoiceNameString(0, 5, byPart));
    EXPECT_EQ(byPart, byKeys);
    EXPECT_TRUE(byKeys.contains(QStringLiteral("Brass 5"))) << byKeys.toStdString();
    ASSERT_TRUE(memory.GetVoiceShortNameString(0, 5, name));
    EXPECT_EQ(name, QStringLiteral("Brass 5"));
    ASSERT_TRUE(memory.GetBankNameString(0, name));
    EXPECT_EQ(name, QStringLiteral("US1"));
    int table = -1;
    ASSERT_TRUE(memory.GetBankTableID(0, table));
    EXPECT_EQ(table, kNormalUser1);
    ASSERT_TRUE(memory.GetShortBankName(63, 0, name));
    EXPECT_EQ(name, QStringLiteral("US1"));
    // No bank has the numbers 99/99, and unlike the voice display this lookup has no numeric
    // fallback.
    EXPECT_FALSE(memory.GetShortBankName(99, 99, name));

    // Preset banks show their second name, user banks their first.
    int kind = -1, msb = -1, lsb = -1;
    ASSERT_TRUE(memory.GetDisplayBankInfo(0, name, kind, msb, lsb, table));
    EXPECT_EQ(name, QStringLiteral("PRE"));
    EXPECT_EQ(kind, 0);
    ASSERT_TRUE(memory.GetDisplayBankInfo(2, name, kind, msb, lsb, table));
    EXPECT_EQ(name, QStringLiteral("Normal User 1"));
    // Row 2 is a user bank, kind 1, with MSB 63, LSB 0 and voice table 0, the category used above.
    EXPECT_EQ(QList<int>({kind, msb, lsb, table}), QList<int>({1, 63, 0, 0}));
    EXPECT_FALSE(memory.GetDisplayBankInfo(14, name, kind, msb, lsb, table));

    ASSERT_TRUE(memory.GetBankName(kNormalUser1, name));
    EXPECT_EQ(name, QStringLiteral("Normal User 1"));
    // An unknown category still answers true here. Callers must test the string for null and
    // cannot rely on the result.
    EXPECT_TRUE(memory.GetBankName(kCategories, name));
    EXPECT_TRUE(name.isNull());
    EXPECT_TRUE(memory.IsBankEditable(kNormalUser1));
    EXPECT_FALSE(memory.IsBankEditable(5));
    EXPECT_FALSE(memory.IsBankEditable(kCategories));
    // Types are asked by category, and -1 marks a number outside the range on either side.
    EXPECT_EQ(memory.GetBankType(15), 1);
    EXPECT_EQ(memory.GetBankType(kCategories), -1);
    EXPECT_EQ(memory.GetBankType(-1), -1);
}

// The receive dialog offers exactly the request rows, the total recall
// takes the send rows as its features.
TEST_F(SynthMemoryVoices, BulkNamesListTheRowsOfEachList)
{
    const QStringList rows = {QStringLiteral("Multi"),
                              QStringLiteral("Normal User 1"),
                              QStringLiteral("Normal User 2"),
                              QStringLiteral("Drum User"),
                              QStringLiteral("Plug-in 1 User"),
                              QStringLiteral("Plug-in 2 User"),
                              QStringLiteral("All")};
    // Both getters share one signature, so a pointer to member runs the same checks on each.
    for (const auto& get : {&CSynthMemory::GetVoiceBulkReceiveName, &CSynthMemory::GetVoiceBulkSendName}) {
        QStringList names;
        QString name;
        // The number of names collected so far is the next index, so the loop stops at the first
        // refused one, index 7, which must also leave the name empty.
        while ((memory.*get)(int(names.size()), name))
            names.append(name);
        EXPECT_EQ(names, rows);
        EXPECT_TRUE(name.isEmpty());
        EXPECT_FALSE((memory.*get)(-1, name));
    }
}

TEST_F(SynthMemoryVoices, VoicesMoveToAndFromTheEditBuffer)
{
    const QByteArray pattern = fill(kNormalUser1, 7);
    ASSERT_TRUE(memory.CopyVoiceToEditBuffer(kNormalUser1, 7));
    // Loading also records where the voice came from.
    EXPECT_EQ(hub().GetBulk().GetEditBuffCategory(), kNormalUser1);
    EXPECT_EQ(hub().GetBulk().GetEditBuffVoice(), 7);
    EXPECT_FALSE(memory.CopyVoiceToEditBuffer(kNormalUser1, 128));
    // The refused load of voice 128 must leave the recorded origin at voice 7.
    EXPECT_EQ(hub().GetBulk().GetEditBuffVoice(), 7);

    ASSERT_TRUE(memory.CopyEditBufferToVoice(kNormalUser2, 9));
    // The image is stored in another category than it was loaded from, and comparing it with
    // buffer and pattern shows that neither direction loses a byte.
    EXPECT_EQ(voice(kNormalUser2, 9), editBuffer(kNormalUser1));
    EXPECT_EQ(voice(kNormalUser2, 9), pattern);

    unsigned long size = 0;
    const void* init = memory.GetInitVoiceData(kNormalUser1, size);
    ASSERT_NE(init, nullptr);
    ASSERT_EQ(size, static_cast<unsigned long>(kVoiceSize));
    // Voice 7 still holds the pattern, so equality with the init data proves that the whole image
    // was overwritten.
    ASSERT_TRUE(memory.InitVoice(kNormalUser1, 7));
    EXPECT_EQ(voice(kNormalUser1, 7), QByteArray(static_cast<const char*>(init), int(size)));
}

// A voice of one board loaded while another board is selected: its board
// bytes are found on its board, and stay there when the voice edit window
// resets the boards and selects the voice's board again.
TEST_F(SynthMemoryVoices, APlugInVoiceKeepsItsBoardBytesWhicheverBoardWasSelected)
{
    // Finds a board by name and returns its entry, counted from 1 because entry 0 stands for no
    // board. That leaves 0 free to mean not found.
    const auto entry = [this](const QString& name) {
        for (int n = 1; n <= hub().GetPlugInBoardNum(); ++n) {
            PLUGIN_BOARD_INFO info;
            if (hub().GetPlugInBoardInfo(n, info) && info.Name == name)
                return n;
        }
        return 0;
    };
    const int qh = entry(QStringLiteral("XQR715-QH"));
    const int km = entry(QStringLiteral("XQR715-KM"));
    ASSERT_GT(qh, 0);
    ASSERT_GT(km, 0);
    const auto tempo = [this] {
        return memory.GetIndParam(CSynthMemory::kPluginBlock, CSynthMemory::kBoardElement, 2);
    };
    // The order matters: select the first board, change one of its parameters, store the voice,
    // and only then select the other board, so that the load below happens under the wrong
    // selection.
    ASSERT_TRUE(memory.SetIndParamAndDirty(
        CSynthMemory::kPluginBlock, CSynthMemory::kBoardElement, CSynthMemory::kBoardParam, qh, 0));
    ASSERT_TRUE(memory.SetIndParamAndDirty(CSynthMemory::kPluginBlock, CSynthMemory::kBoardElement, 2, 150, 0));
    ASSERT_TRUE(memory.CopyEditBufferToVoice(kPluginUser1, 1));
    ASSERT_TRUE(memory.SetIndParamAndDirty(
        CSynthMemory::kPluginBlock, CSynthMemory::kBoardElement, CSynthMemory::kBoardParam, km, 0));

    ASSERT_TRUE(memory.CopyVoiceToEditBuffer(kPluginUser1, 1));
    // Loading the voice has to bring its own board back as the selected entry.
    EXPECT_EQ(memory.GetIndParam(CSynthMemory::kPluginBlock, CSynthMemory::kBoardElement, CSynthMemory::kBoardParam),
              qh);
    // The board block counts from 0 while the parameter counts from 1, hence the difference of
    // one.
    EXPECT_EQ(hub().GetPlugInBoardBlk().GetSelectedPlugInBoardNo(), qh - 1);
    EXPECT_EQ(tempo(), 150);

    // Resets the board data, deselects with -1 and selects the voice's board again; the 150 must
    // survive all three steps.
    hub().InitPlugInBoardData();
    hub().SelectPlugInBoard(-1, true);
    hub().SelectPlugInBoard(qh - 1, false);
    EXPECT_EQ(tempo(), 150);
}

TEST_F(SynthMemoryVoices, MovesARunInsideItsCategoryOnly)
{
    const QByteArray before = category(kNormalUser1);
    // The rows cover a negative start, a start after the end, an end past voice 127, a category on
    // either side of the valid range and a target past the last voice.
    struct Case {
        short category, first, last, to;
    } const refused[] = {{kNormalUser1, -1, 2, 0},
                         {kNormalUser1, 5, 4, 0},
                         {kNormalUser1, 0, 128, 0},
                         {kCategories, 0, 1, 0},
                         {-1, 0, 1, 0},
                         {kNormalUser1, 0, 1, 128}};
    for (const Case& c : refused)
        EXPECT_FALSE(memory.MoveVoicesInBank(c.category, c.first, c.last, c.to)) << c.first << " " << c.last;
    EXPECT_EQ(category(kNormalUser1), before);

    // The three patterns differ, so the checks can tell which voice ended up where.
    const QByteArray five = fill(kNormalUser1, 5), six = fill(kNormalUser1, 6), zero = fill(kNormalUser1, 0);
    // The run is inserted at the target rather than swapped with it: 5 and 6 land on 0 and 1, and
    // the old voice 0 moves up to 2.
    ASSERT_TRUE(memory.MoveVoicesInBank(kNormalUser1, 5, 6, 0));
    EXPECT_EQ(voice(kNormalUser1, 0), five);
    EXPECT_EQ(voice(kNormalUser1, 1), six);
    EXPECT_EQ(voice(kNormalUser1, 2), zero);
}

TEST_F(SynthMemoryVoices, ClipboardCarriesARunOfVoices)
{
    const QByteArray images = fill(kNormalUser1, 5) + fill(kNormalUser1, 6) + fill(kNormalUser1, 7);
    QByteArray data;
    ASSERT_TRUE(memory.GetDataForClipboard(kNormalUser1, 5, 7, data));
    // Four header bytes and three images of 918 bytes make 4 + 2754 = 2758.
    ASSERT_EQ(data.size(), 2758);
    // The header is the mark 75, which is the letter u, then the source category 0 and the first
    // and last voice, 5 and 7.
    EXPECT_EQ(data.left(4), bytes("75000507"));
    EXPECT_EQ(data.mid(4), images);

    // Pasted at 126 of 128: two images fit, the third is dropped.
    const QByteArray voice125 = voice(kNormalUser2, 125);
    // The header only describes the source. Where the images go is set by the arguments, so a run
    // from one category can be pasted into another.
    ASSERT_TRUE(memory.SetDataFromClipboard(kNormalUser2, 126, data));
    EXPECT_EQ(voice(kNormalUser2, 126), images.mid(0, kVoiceSize));
    EXPECT_EQ(voice(kNormalUser2, 127), images.mid(kVoiceSize, kVoiceSize));
    EXPECT_EQ(voice(kNormalUser2, 125), voice125);
}

TEST_F(SynthMemoryVoices, RefusedClipboardDataChangesNothing)
{
    fill(kNormalUser1, 5);
    fill(kNormalUser1, 6);
    QByteArray data;
    ASSERT_TRUE(memory.GetDataForClipboard(kNormalUser1, 5, 6, data));
    QByteArray swapped = data;
    // Bytes 2 and 3 are the first and last voice; exchanging them gives a run from 6 to 5, which
    // is refused although the size still fits.
    swapped[2] = char(6);
    swapped[3] = char(5);
    QByteArray wrongMark = data;
    wrongMark[0] = 'v';
    // In order: one byte short, one byte too long, shorter than the header, a wrong mark and a
    // reversed run.
    const QByteArray refused[] = {data.left(data.size() - 1), data + char(0), data.left(3), wrongMark, swapped};
    const QByteArray before = category(kNormalUser2);
    for (const QByteArray& d : refused)
        EXPECT_FALSE(memory.SetDataFromClipboard(kNormalUser2, 0, d)) << d.left(4).toHex().toStdString();
    // The record itself is valid in these two calls, so the refusal comes from the target alone.
    EXPECT_FALSE(memory.SetDataFromClipboard(kNormalUser2, 128, data));
    EXPECT_FALSE(memory.SetDataFromClipboard(kCategories, 0, data));
    EXPECT_EQ(category(kNormalUser2), before);

    // The copying side has the same limits: no reversed run, voices 0 to 127 and categories 0 to
    // 17. The row 128 to 128 is in order but lies wholly past the end.
    struct Range {
        short category, first, last;
    } const ranges[] = {{kNormalUser1, 7, 5},
                        {kNormalUser1, -1, 2},
                        {kNormalUser1, 0, 128},
                        {kNormalUser1, 128, 128},
                        {kCategories, 0, 0},
                        {-1, 0, 0}};
    for (const Range& r : ranges)
        EXPECT_FALSE(memory.GetDataForClipboard(r.category, r.first, r.last, data)) << r.first << " " << r.last;
}

TEST_F(SynthMemoryVoices, AuditionCacheRestoresTheEditBuffer)
{
    fill(kNormalUser1, 5);
    const QByteArray kept = editBuffer(kNormalUser1);
    // Sets the edit buffer aside. It must run before the voice to be auditioned is loaded, or the
    // wrong contents would be kept.
    memory.getVoiceParameterData();
    ASSERT_TRUE(memory.CopyVoiceToEditBuffer(kNormalUser1, 5));
    // If the load had changed nothing, the comparison after the reset would pass without a
    // restore.
    ASSERT_NE(editBuffer(kNormalUser1), kept);
    memory.resetVoiceParameterData();
    EXPECT_EQ(editBuffer(kNormalUser1), kept);
    // The reset also uses up the copy, leaving the cache empty.
    EXPECT_TRUE(hub().VoiceDataCache().isEmpty());
    EXPECT_EQ(hub().GetTriggerCheck(), 0);

    // A dropped copy is not written back.
    memory.getVoiceParameterData();
    memory.deleteVoiceParameterData();
    ASSERT_TRUE(memory.CopyVoiceToEditBuffer(kNormalUser1, 5));
    const QByteArray audition = editBuffer(kNormalUser1);
    // With the copy deleted there is nothing to restore, so the auditioned voice stays in the edit
    // buffer.
    memory.resetVoiceParameterData();
    EXPECT_EQ(editBuffer(kNormalUser1), audition);
}

// With the model not built, every operation answers nothing and no receiver
// is connected.
TEST(SynthMemoryWithoutModel, AnswersNothing)
{
    QTemporaryDir empty;
    RecordingDialogs dialogs;
    CSynthMemory memory(nullptr, empty.path());
    // The remaining checks only mean something once the build is known to have failed.
    ASSERT_EQ(memory.GetLibraryPrmCtrl(), nullptr);
    QString text = QStringLiteral("x");
    int value = 0;
    // Starts at 9 so that the check below shows the failed call setting the size to 0.
    unsigned long size = 9;
    // The length is given explicitly because the zero bytes would otherwise end the literal after
    // the u.
    QByteArray data = QByteArray("u\0\0\0", 4);
    EXPECT_FALSE(memory.GetVoiceNameString(0, 0, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(memory.GetVoiceNameString(0, 0, 63, 0, text));
    EXPECT_FALSE(memory.GetBankNameString(0, text));
    EXPECT_FALSE(memory.GetBankTableID(0, value));
    EXPECT_FALSE(memory.GetDisplayBankInfo(0, text, value, value, value, value));
    EXPECT_FALSE(memory.GetVoiceNameInBank(0, 0, text));
    EXPECT_FALSE(memory.GetVoiceBulkReceiveName(0, text));
    EXPECT_FALSE(memory.IsBankEditable(0));
    EXPECT_EQ(memory.GetBankType(0), -1);
    EXPECT_FALSE(memory.SetVoiceName(0, 0, QStringLiteral("a")));
    EXPECT_FALSE(memory.CopyVoiceToEditBuffer(0, 0));
    EXPECT_FALSE(memory.CopyEditBufferToVoice(0, 0));
    EXPECT_FALSE(memory.MoveVoicesInBank(0, 0, 1, 2));
    EXPECT_FALSE(memory.InitVoice(0, 0));
    EXPECT_EQ(memory.GetInitVoiceData(0, size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(memory.GetDataForClipboard(0, 0, 0, data));
    EXPECT_FALSE(memory.SetDataFromClipboard(0, 0, data));
    QObject receiver;
    // The transfer calls report refusal as 0 rather than false.
    EXPECT_EQ(memory.requestUserVoiceBulk(1, &receiver), 0);
    EXPECT_EQ(memory.requestMultiBulk(&receiver), 0);
    EXPECT_EQ(memory.requestEditBuffBulk(&receiver), 0);
    EXPECT_EQ(memory.requestPresetVoiceBulk(&receiver), 0);
    EXPECT_EQ(memory.sendUserVoiceBulk(1, &receiver), 0);
    EXPECT_EQ(memory.sendMultiBulk(&receiver), 0);
    EXPECT_EQ(memory.sendEditBufferBulk(&receiver), 0);
    EXPECT_EQ(memory.BulkDumpVoice(0, 0, &receiver), 0);
    EXPECT_EQ(memory.continueBulkSend(), 0);
    // These calls return nothing to compare, so the test only asks that they come back without a
    // model behind them.
    memory.parseBulkResponse("\xF0\xF7", 2, false);
    memory.getVoiceParameterData();
    memory.resetVoiceParameterData();
    memory.stopBulkRequest();
    EXPECT_EQ(dialogs.boxes.size(), 1);
}

} // namespace
