/*
 * Condenses the model that CPrmCtrl builds from the shipped set into one hash and compares it with
 * a known value, so that an unintended change of the model is noticed. Compute walks the parts of
 * the hub in a fixed order, and the Add methods go down level by level until Number, Bytes and
 * Text feed the hash. The order of the calls and the choice of fields are themselves part of the
 * result: moving or adding one gives another digest for the same model. The second test shows that
 * the set's folder has no influence, while single edits of its text do.
 */
#include "core/control/CPrmCtrl.h"

#include "tests/support/ShippedSet.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The digest of the shipped set as the readers build it today. A deliberate
// change of what they build replaces it with the digest the test prints.
constexpr char kShippedDigest[] = "5ff15077d8d1e6e225703ece9b4d9a93d781a0c845a6edca6d8a4a630e16448a";

// A Sha256 over everything the readers built, in this order: the blocks
// with their ranges, default data and parameter records (each parameter's
// limits per repeat, names and styles), the name lists, the general
// settings, the assign rules, the message types with their templates, the
// link entries, target tables and data tables, the display and assign style
// tables, the library header templates, the voice layouts, then every board
// with its blocks, tables and voice lists. Numbers go in as 8
// bytes, byte arrays and texts with their length first, so no two models
// give the same stream. Runtime state (current and reference data, dirty
// flags, selected board) stays out.
class ModelDigest {
public:
    // Keeps a reference only, so the hub must outlive this object.
    explicit ModelDigest(CPrmCtrl& hub) : m_hub(hub) {}

    // Takes one call per object, as the tests make it: m_hash gathers all input and is not reset
    // here, so a second call would not start from an empty hash.
    QByteArray Compute()
    {
        CEditorBlk& blocks = m_hub.GetEditorBlk();
        AddBlocks(blocks.Blocks());
        AddNameLists(blocks);
        AddGeneral(blocks);
        AddFormats(m_hub.GetMidiFormat());
        AddLinks(blocks.GetInitLink());
        AddDispStyles(m_hub.GetDispStyle().GetList());
        AddAsgnStyles(m_hub.GetAsgnStyle().GetInfoList(), m_hub.GetAsgnStyle().GetDataList());
        AddHeaders(m_hub.GetHdr());
        AddLayouts(m_hub.GetBlkAdrs());
        AddBoards(m_hub.GetPlugInBoardBlk());
        // Gives 64 lower-case hex digits, the form in which the known digest is written.
        return m_hash.result().toHex();
    }

private:
    // Puts the lowest byte first by shifting, so the result does not depend on the machine's byte
    // order: 258 goes in as 02 01 and six zero bytes.
    void Number(qint64 n)
    {
        // Shifts are done on the unsigned value; a negative number keeps its two's complement
        // form, so -1 goes in as eight FF bytes.
        const quint64 u = quint64(n);
        char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = char(u >> (8 * i));
        m_hash.addData(QByteArrayView(bytes, 8));
    }
    void Bytes(const QByteArray& bytes)
    {
        // The length keeps neighbours apart: "AB", "C" and "A", "BC" would otherwise feed the same
        // three bytes.
        Number(bytes.size());
        m_hash.addData(bytes);
    }
    // A null pointer goes in as an array of length 0, whatever n says. A negative n must not get
    // here, as QByteArray would then read on to the next zero byte.
    void Bytes(const unsigned char* bytes, int n)
    {
        Bytes(bytes ? QByteArray(reinterpret_cast<const char*>(bytes), n) : QByteArray());
    }
    // The length that goes in counts UTF-8 bytes, not characters.
    void Text(const QString& text) { Bytes(text.toUtf8()); }
    void Texts(const QList<QString>& texts)
    {
        // The count marks where the list ends, so a text cannot pass from one list to the next
        // without changing the digest.
        Number(texts.size());
        for (const QString& text : texts)
            Text(text);
    }
    void Shorts(const QList<short>& numbers)
    {
        Number(numbers.size());
        for (const short n : numbers)
            Number(n);
    }

    // Serves the hub's own blocks as well as those of each board.
    void AddBlocks(const QList<BLK>& list)
    {
        Number(list.size());
        for (const BLK& blk : list)
            AddBlock(blk);
    }
    void AddBlock(const BLK& blk)
    {
        // The casts give the braced list a single element type, without which the loop would not
        // compile. The lists further down do the same.
        for (const qint64 n : {qint64(blk.memSize),
                               qint64(blk.type),
                               qint64(blk.sendType),
                               qint64(blk.rowCount),
                               qint64(blk.rangeCount),
                               qint64(blk.paramCount)})
            Number(n);
        Bytes(blk.name);
        Number(blk.ranges.size());
        for (const BLKADRINFO& range : blk.ranges) {
            // Goes over pointers to the four addresses, so none is copied and their order is fixed
            // here.
            for (const QByteArray* bytes : {&range.start, &range.end, &range.repeatFrom, &range.repeatTo})
                Bytes(*bytes);
            Number(range.step);
        }
        // The size went in above on its own, so a block without default data still shows how much
        // memory it has.
        Bytes(blk.defData, blk.memSize);
        Number(blk.params.size());
        for (const BLKPRM& prm : blk.params)
            AddParam(blk, prm);
    }
    void AddParam(const BLK& blk, const BLKPRM& prm)
    {
        Bytes(prm.address);
        for (const qint64 n :
             {qint64(prm.range), qint64(prm.offset), qint64(prm.size), qint64(prm.link), qint64(prm.oneMinMax)})
            Number(n);
        // The bytes in each limit array: the number of sets times the bytes of one value. A
        // two-byte parameter repeated 16 times has 32 bytes of minimum and 32 of maximum; with
        // oneMinMax it has 2 of each.
        const int limits = LimitSets(blk, prm) * prm.size;
        Bytes(prm.min, limits);
        Bytes(prm.max, limits);
        Texts(prm.names);
        Shorts(prm.asgnStyles);
        Shorts(prm.dispStyles);
    }
    // The limits are kept once, or once per repeat of the parameter's range.
    int LimitSets(const BLK& blk, const BLKPRM& prm)
    {
        // Asked first, because a single set of limits does not depend on the range.
        if (prm.oneMinMax)
            return 1;
        // Without a range there is no repeat to count; 0 sets make both limits go in as empty
        // arrays, and nothing is read from them.
        if (prm.range >= blk.ranges.size())
            return 0;
        const BLKADRINFO& range = blk.ranges.at(prm.range);
        // The repeat is counted on addresses, whose length depends on the message type of the
        // block.
        return m_hub.GetEditorBlk().GetRepeatCount(
            range.repeatFrom, range.repeatTo, m_hub.GetMidiFormat().GetAdrLen(blk.type));
    }

    void AddNameLists(const CEditorBlk& blocks)
    {
        int n = 0;
        // The null after the last list ends the loop and leaves n as the number of lists.
        for (; const CStrArray* names = blocks.GetNameList(n); ++n)
            Texts(*names);
        // The count is known only after the walk, so it follows the lists; the other walks of this
        // kind do likewise.
        Number(n);
    }

    void AddGeneral(CEditorBlk& blocks)
    {
        const CEditorBlk::ComInfo& com = blocks.GetComInfo();
        for (const qint64 n : {qint64(com.editMode),
                               qint64(com.voiceMode),
                               qint64(com.partMode),
                               qint64(com.libMode),
                               qint64(com.libModeNumber),
                               qint64(com.initialEdit[0]),
                               qint64(com.initialEdit[1]),
                               qint64(com.storeMode),
                               qint64(com.customMode),
                               qint64(com.saveMode)})
            Number(n);
        Text(com.initFile);
        const CEditorBlk::VoiceModeInfo& voice = blocks.GetVoiceModeInfo();
        Bytes(voice.message);
        for (const qint64 n : {qint64(voice.dataPos), qint64(voice.modeOn), qint64(voice.modeOff)})
            Number(n);
        AddPartMode(blocks.GetPartModeInfo());
        AddSoloMute(blocks.GetSoloMuteInfo());
        Number(blocks.GetVoiceNameTerminator());
        Bytes(blocks.GetInvalidChars());
        Bytes(blocks.GetInvalidHeadChars());
        // The rules come from a walk of their own and close the general settings.
        AddAssignRules(blocks);
    }
    void AddPartMode(const CEditorBlk::PartModeInfo& part)
    {
        for (const qint64 n : {qint64(part.partMax),
                               qint64(part.boardMax),
                               qint64(part.automaticMidiCh),
                               qint64(part.dataPos),
                               qint64(part.dataStatus),
                               qint64(part.waitTime)})
            Number(n);
        // Each assignment has two byte arrays of its own, so the count of rows goes ahead of them.
        Number(part.assigns.size());
        for (const PARTASSIGN_DATA& assign : part.assigns) {
            for (const qint64 n : {qint64(assign.rule), qint64(assign.type), qint64(assign.length)})
                Number(n);
            Bytes(assign.address);
            Bytes(assign.data);
        }
    }
    void AddSoloMute(const CEditorBlk::SoloMuteInfo& soloMute)
    {
        for (const qint64 n : {qint64(soloMute.soloMode), qint64(soloMute.muteMode), qint64(soloMute.volumeType)})
            Number(n);
        Number(soloMute.volumeAddresses.size());
        for (const QByteArray& address : soloMute.volumeAddresses)
            Bytes(address);
    }
    void AddAssignRules(const CEditorBlk& blocks)
    {
        int n = 0;
        // Ends at the first number without a rule, so rules must be numbered from 0 without a gap
        // to be reached.
        for (; const ASSIGN_RULE_DATA* rule = blocks.GetAssignRuleData(n); ++n) {
            Text(rule->name);
            Number(rule->rows.size());
            for (const ASSIGN_RULE_INFO& row : rule->rows) {
                Number(row.position);
                Number(row.selector);
            }
        }
        Number(n);
    }

    // Every template a message type names, in type order.
    void AddFormats(const CMidiFormat& formats)
    {
        Number(formats.GetMidiTypeSize());
        for (int type = 0; type < formats.GetMidiTypeSize(); ++type) {
            const MIDI_TYPE t = formats.GetMidiTypeInfo(type);
            // A template named by several types goes in once for each of them, and one that no
            // type names stays out.
            for (const unsigned char index : {t.paramChange, t.paramRequest, t.bulkRequest, t.bulkDump}) {
                // The index goes in beside the contents, so a type that moves to an equal template
                // at another index still changes the digest.
                Number(index);
                AddFormat(formats.GetMidiFrmtInfo(index));
            }
        }
    }
    void AddFormat(const MIDI_FRMT& f)
    {
        // The template's bytes go in before the positions that point into them, so a shifted
        // position shows even when the bytes are the same.
        Bytes(f.format);
        for (const qint64 n : {qint64(f.kind),
                               qint64(f.formatLen),
                               qint64(f.device_num_pos),
                               qint64(f.byte_count_pos),
                               qint64(f.adrs_pos),
                               qint64(f.checksumStart),
                               qint64(f.checksumEnd),
                               qint64(f.header),
                               qint64(f.adrsLen),
                               qint64(f.modify_flag),
                               qint64(f.data_pos),
                               qint64(f.data_len_status),
                               qint64(f.data_status),
                               qint64(f.data_offset)})
            Number(n);
    }

    // Links are numbered densely from 0; the value maps' keys are not
    // reachable, only the data tables each map can select.
    void AddLinks(const CinitLink& links)
    {
        INITADRS targets;
        short link = 0;
        // The call fills targets and tells whether the link exists; the first number without one
        // ends the walk.
        for (; links.GetLinkTargets(link, targets); ++link) {
            AddTargets(targets);
            // Ties each link to the numbers of its data tables; the tables' contents follow once,
            // further down.
            Shorts(links.GetLinkDataTables(link));
        }
        Number(link);
        int table = 0;
        // Walks the target tables by their own number, so that one which no link uses is covered
        // too.
        for (; links.GetInitAdrs(table, targets); ++table)
            AddTargets(targets);
        Number(table);
        INITDATA data;
        short n = 0;
        // The data tables are walked by number as well, each with its name ahead of its items.
        for (; links.GetInitData(n, data); ++n) {
            Bytes(links.GetInitDataName(n));
            AddData(data);
        }
        Number(n);
    }
    void AddTargets(const INITADRS& targets)
    {
        Number(targets.size());
        for (const INITADRS_DATA& target : targets) {
            Number(target.type);
            Bytes(target.base);
            Bytes(target.mask);
        }
    }
    void AddData(const INITDATA& data)
    {
        Number(data.send);
        Number(data.items.size());
        for (const INITDATAITEM& item : data.items) {
            for (const qint64 n : {qint64(item.size), qint64(item.asgnStyle), qint64(item.dispStyle)})
                Number(n);
            Text(item.name);
            // Minimum, maximum and initial value each carry their length, so bytes cannot pass
            // from one to the other unseen.
            for (const QByteArray* bytes : {&item.min, &item.max, &item.init})
                Bytes(*bytes);
        }
    }

    void AddDispStyles(const QList<DSOBJ>& list)
    {
        Number(list.size());
        for (const DSOBJ& style : list) {
            Bytes(style.name);
            Number(style.szPrm);
            Number(style.table.size());
            // Key and text both go in, in the order the table gives them. That order must be the
            // same in each run, or the digest would vary for an equal model.
            for (auto it = style.table.cbegin(); it != style.table.cend(); ++it) {
                Text(it.key());
                Text(it.value());
            }
        }
    }
    void AddAsgnStyles(const QList<AS_INFO>& info, const QList<AS_DATA>& data)
    {
        // The two lists have a count each: first the rows with their limits and table number, then
        // the tables.
        Number(info.size());
        for (const AS_INFO& row : info) {
            for (const qint64 n : {qint64(row.min), qint64(row.max), qint64(row.table)})
                Number(n);
        }
        Number(data.size());
        for (const AS_DATA& table : data) {
            Number(table.count);
            Number(table.prmSize);
            Bytes(table.rows);
        }
    }

    // Neither reader tells its number of templates or layouts: they are
    // taken up to the first empty one.
    void AddHeaders(const CHdr& headers)
    {
        int tpl = 0;
        // The number of entries serves as the end mark, and i below stays under it, so no entry
        // past the end is asked for.
        for (; headers.GetHdrNum(tpl) > 0; ++tpl) {
            Number(headers.GetHdrNum(tpl));
            for (int i = 0; i < headers.GetHdrNum(tpl); ++i)
                AddHeader(headers.GetHdrData(tpl, i));
        }
        Number(tpl);
    }
    void AddHeader(const LIBHDRDATA& item)
    {
        for (const qint64 n : {qint64(item.textFlag),
                               qint64(item.adrLen),
                               qint64(item.type),
                               qint64(item.valueSize),
                               qint64(item.dispStyle)})
            Number(n);
        Bytes(item.address);
        Bytes(item.address2);
        Text(item.name);
    }
    void AddLayouts(const CBlkAdrs& layouts)
    {
        Number(layouts.GetBankSize());
        int layout = 0;
        // Works like the walk over the templates: a size of 0 ends it, and the number of layouts
        // follows at the end.
        for (; layouts.GetBlkAdrsSize(layout) > 0; ++layout) {
            Number(layouts.GetBlkAdrsSize(layout));
            for (int i = 0; i < layouts.GetBlkAdrsSize(layout); ++i) {
                const LIBVCEDATA_ADRS blk = layouts.GetDizDataFileBlk(layout, i);
                Number(blk.type);
                Bytes(blk.address);
            }
        }
        Number(layout);
    }

    // A board position may hold no record.
    void AddBoards(const CPlugInBoardBlk& boards)
    {
        Number(boards.GetPlugInBoardNum());
        for (int i = 0; i < boards.GetPlugInBoardNum(); ++i) {
            const PLUGIN_BOARD_DATA* board = boards.GetPlugInBoardData(i);
            // A 0 or 1 goes in for each position, so an empty one keeps its place: records at
            // positions 0 and 2 of three give 1, 0, 1.
            Number(board != nullptr);
            if (board)
                AddBoard(*board);
        }
    }
    void AddBoard(const PLUGIN_BOARD_DATA& board)
    {
        // The file's folder is where the set lies, not what it describes.
        Text(QFileInfo(board.file).fileName());
        Text(board.Name);
        Text(board.VoiceFile);
        for (const qint64 n : {qint64(board.MSB), qint64(board.LSB), qint64(board.ProductNo)})
            Number(n);
        // The blocks and style tables of a board take the same path as the hub's. LimitSets
        // therefore counts their repeats with the hub's editor block and message formats.
        AddBlocks(board.blocks);
        AddDispStyles(board.dispStyles);
        AddAsgnStyles(board.asgnInfo, board.asgnData);
        Number(board.voices.size());
        for (const PLUG_VOICE_MSB& msb : board.voices) {
            Number(msb.MSB);
            // Each level of the voice list has its count ahead of it, so a voice that moves to
            // another bank changes the digest even if all names stay the same.
            Number(msb.lsbs.size());
            for (const PLUG_VOICE_LSB& lsb : msb.lsbs) {
                Number(lsb.LSB);
                Texts(lsb.names);
            }
        }
    }

    CPrmCtrl& m_hub;
    // Gathers the input of all methods above, which is why the order in which they run matters.
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

struct ModelDigestTest : ShippedHubSuite {};

TEST_F(ModelDigestTest, TheShippedSetBuildsTheKnownModel)
{
    // As a std::string the digest is compared by content, and a failure prints it as text that can
    // be copied into the constant.
    EXPECT_EQ(ModelDigest(*hub).Compute().toStdString(), kShippedDigest)
        << "after a deliberate change of the model, the digest built now is the new known one";
}

// A copy of the set elsewhere gives the same digest; one changed number or
// text of each kind of record gives another.
TEST_F(ModelDigestTest, AChangeOfAnyKindOfRecordChangesTheDigest)
{
    const QByteArray shipped = ModelDigest(*hub).Compute();
    QTemporaryDir same;
    // No replacements are given, so this copy differs from the shipped set only in its folder.
    const std::unique_ptr<CPrmCtrl> copy = shippedHub(same, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ModelDigest(*copy).Compute(), shipped);
    // Each pair holds a text of the set and its replacement, which differs in one number or one
    // letter. Some texts include the section heading and the line ends, which tie the row to its
    // section.
    const QList<QPair<QByteArray, QByteArray>> cases = {
        {"1=400001,0,1,1,00,7F,64,0,165,-1,Volume", "1=400001,0,1,1,00,7F,65,0,165,-1,Volume"},
        {"1=400001,0,1,1,00,7F,64,0,165,-1,Volume", "1=400001,0,1,1,00,7E,64,0,165,-1,Volume"},
        {"[LinkTargets0]\r\nsize=16\r\n0=0,400102,", "[LinkTargets0]\r\nsize=16\r\n0=0,400103,"},
        {"[LinkData9]\r\nprmSize=16,1\r\nsize=32\r\n0=02,00,00,00,4,138,",
         "[LinkData9]\r\nprmSize=16,1\r\nsize=32\r\n0=02,00,00,00,4,139,"},
        {"1=01,Just Major\r\n", "1=01,Just Majer\r\n"},
        {"0=1,3,0,407000,000000,10,0,Name", "0=1,3,0,407000,000000,9,0,Name"},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.second.toStdString());
        // Each case gets a fresh copy, so changes do not add up and each must alter the digest by
        // itself.
        QTemporaryDir folder;
        const std::unique_ptr<CPrmCtrl> changed = shippedHub(folder, {change});
        // The changed set must still build; the case is about another model, not about a refused
        // one.
        ASSERT_NE(changed, nullptr);
        EXPECT_NE(ModelDigest(*changed).Compute(), shipped);
    }
}

} // namespace
