/*
 * Parses a sectioned text description into a CEditorBlk: general settings, part assignments,
 * command and rule lists, then blocks with their ranges and parameters. ReadAll runs the general
 * sections first, because the mode flags found there decide whether later sections are read and
 * names are collected. The job's current section and token position are shared state, so a section
 * is selected before its items and a row's fields are taken strictly in order. ReadBlock fills one
 * record and releases its areas itself on failure. ReadLinkTables is a separate step that needs
 * the finished blocks to compare link items with their targets.
 */
#include "core/description/CEditorBlkReader.h"

#include "core/description/CAsgnStyle.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"

#include <algorithm>
#include <cstring>

namespace {

// A block's data areas and a parameter's minimum and maximum areas (kept per
// repeat) stay below this; a description asking for more is malformed, not a
// reason to exhaust memory.
constexpr qint64 kMaxRangeBytes = qint64(1) << 24;

// Converts one hex field to a byte; value starts at 0, which is the answer if SetByte stores
// nothing.
unsigned char ReadHexField(QByteArrayView field)
{
    unsigned char value = 0;
    CMem().SetByte(field, &value, 1);
    return value;
}

} // namespace

// The reader works on the caller's list and job, so both have to outlive it.
CEditorBlkReader::CEditorBlkReader(CEditorBlk& list, CIniFileJob& job) : m_list(list), m_job(job)
{
}

// Expects a list without name lists, since block j is paired with name list j. A failure returns
// at once and leaves what was read so far in the list, including the blocks already appended with
// their areas.
int CEditorBlkReader::ReadAll()
{
    if (!ReadGeneral() || !ReadPartMode() || !ReadLists())
        return m_job.FileJobErr();

    QList<QByteArray> sections;
    if (!m_job.GetListNames("block_list", nullptr, sections))
        return m_job.FileJobErr();
    if (m_list.m_comInfo.editMode) {
        for (qsizetype j = 0; j < sections.size(); ++j)
            m_list.m_nameLists.append(CStrArray());
    }
    m_list.m_blocks.reserve(m_list.m_blocks.size() + sections.size());
    for (qsizetype j = 0; j < sections.size(); ++j) {
        BLK blk;
        CStrArray* names = m_list.m_comInfo.editMode ? &m_list.m_nameLists[j] : nullptr;
        if (!ReadBlock(sections[j].constData(), blk, names, false))
            return m_job.FileJobErr();
        // The byte areas pass to the list with this copy: BLK holds them as plain pointers and has
        // no destructor, so the local record frees nothing when it goes out of scope.
        m_list.m_blocks.append(blk);
        m_list.IndexBlk(int(m_list.m_blocks.size() - 1));
    }

    // The section may be absent, but once it is there both of its keys are required.
    if (m_job.GetSection("save_info")) {
        int custom = 0;
        if (!m_job.GetItem("custom_mode", custom) || !m_job.GetItem("save_mode", m_list.m_comInfo.saveMode))
            return m_job.FileJobErr();
        m_list.m_comInfo.customMode = custom != 0;
    }
    return ReadSoloMute();
}

int CEditorBlkReader::ReadGeneral()
{
    return ReadCommonInfo() && ReadVoiceMode() && ReadVoiceNameInfo() ? 1 : 0;
}

// Only the section and edit_mode are required. The other items keep the defaults of ComInfo when
// absent, so initialEdit stays at -1, -1. The shared value is used only after a successful GetItem
// and never carries over from one key to the next.
int CEditorBlkReader::ReadCommonInfo()
{
    char buffer[kIniValueSize];
    int value = 0;
    CEditorBlk::ComInfo& com = m_list.m_comInfo;
    if (!m_job.GetSection("common_info") || !m_job.GetItem("edit_mode", value))
        return 0;
    com.editMode = value != 0;
    if (m_job.GetItem("init_file", buffer))
        com.initFile = QString::fromLatin1(buffer);
    if (m_job.GetItem("part_mode", value))
        com.partMode = value != 0;
    if (m_job.GetItem("lib_mode", buffer)) {
        // Get1stNumToken starts splitting the buffer and Get2ndNumToken goes on from there, so
        // these two calls can't be swapped or have another token read put between them.
        com.libMode = m_job.Get1stNumToken(buffer, kIniFieldDelimiters) != 0;
        com.libModeNumber = m_job.Get2ndNumToken();
    }
    if (m_job.GetItem("initial_edit", buffer)) {
        com.initialEdit[0] = m_job.Get1stNumToken(buffer, kIniFieldDelimiters);
        com.initialEdit[1] = m_job.Get2ndNumToken();
    }
    if (m_job.GetItem("store_mode", value))
        com.storeMode = value != 0;
    if (m_job.GetItem("voice_mode", value))
        com.voiceMode = value != 0;
    return 1;
}

// Depends on the voiceMode flag from ReadCommonInfo; without it the section isn't looked for and
// the read counts as successful.
int CEditorBlkReader::ReadVoiceMode()
{
    if (!m_list.m_comInfo.voiceMode)
        return 1;
    CEditorBlk::VoiceModeInfo& voice = m_list.m_voiceMode;
    char buffer[kIniValueSize];
    if (!m_job.GetSection("voice_mode") || !m_job.GetItem("midi_format", buffer))
        return 0;
    const int length = m_job.Get1stNumToken(buffer, kIniFieldDelimiters);
    char hex[kIniValueSize];
    m_job.Get2ndStrToken(hex);
    // The length comes from the text and sizes the message, so a negative or oversized one is
    // refused before HexBytes sees it.
    if (length < 0 || length > 0xFFFF)
        return 0;
    voice.message = HexBytes(hex, length);
    int on = 0;
    int off = 0;
    if (!m_job.GetItem("data_pos", voice.dataPos) || !m_job.GetItem("mode_on", on) || !m_job.GetItem("mode_off", off))
        return 0;
    voice.modeOn = static_cast<unsigned char>(on);
    voice.modeOff = static_cast<unsigned char>(off);
    return 1;
}

// An absent section is no error and leaves the terminator at its default of 0x20.
int CEditorBlkReader::ReadVoiceNameInfo()
{
    if (!m_job.GetSection("voice_name_info"))
        return 1;
    int value = 0;
    if (m_job.GetItem("terminator", value))
        m_list.m_terminator = static_cast<unsigned char>(value);
    struct {
        const char* countKey;
        const char* keyFormat;
        QByteArray* chars;
    } const lists[] = {{"invalid_num", "%1", &m_list.m_invalidChars},
                       {"invalid_head_num", "head%1", &m_list.m_invalidHeadChars}};
    // Both lists are read alike and differ only in their keys: with a count of 3 the first reads
    // keys 0, 1 and 2, the second head0, head1 and head2. A missing or non-positive count leaves
    // that list empty.
    for (const auto& list : lists) {
        int count = 0;
        if (!m_job.GetItem(list.countKey, count) || count <= 0)
            continue;
        // Each character has its own line, so a count above the number of lines can't be genuine;
        // refusing it also bounds the allocation below.
        if (count > m_job.LineCount())
            return 0;
        *list.chars = QByteArray(count, '\0');
        // An entry whose key is missing keeps the zero byte from the fill above, so later
        // characters stay at their own index.
        for (int i = 0; i < count; ++i) {
            if (m_job.GetItem(QString::fromLatin1(list.keyFormat).arg(i).toLatin1().constData(), value))
                (*list.chars)[i] = static_cast<char>(value);
        }
    }
    return 1;
}

int CEditorBlkReader::ReadPartMode()
{
    if (!m_list.m_comInfo.partMode)
        return 1;
    CEditorBlk::PartModeInfo& part = m_list.m_partMode;
    int partMax = 0;
    int boardMax = 0;
    int count = 0;
    int value = 0;
    if (!m_job.GetSection("part_mode") || !m_job.GetItem("part_max", partMax) || !m_job.GetItem("board_max", boardMax))
        return 0;
    part.partMax = static_cast<unsigned char>(partMax);
    part.boardMax = static_cast<unsigned char>(boardMax);
    if (m_job.GetItem("automatic_midi_ch", value))
        part.automaticMidiCh = value != 0;
    if (!m_job.GetItem("data_pos", part.dataPos) || !m_job.GetItem("data_status", part.dataStatus)
        || !m_job.GetItem("waitTime", part.waitTime) || !m_job.GetListSize("size", count))
        return 0;
    char buffer[kIniValueSize];
    char field[kIniValueSize];
    // A row holds type, address, length, data and an optional rule, in that order. The order
    // matters for decoding too: the type gives the number of address bytes and the length gives
    // the number of data bytes. An empty field among the first four fails the whole read.
    for (int i = 0; i < count; ++i) {
        if (!m_job.GetItem(RowKey(i), buffer))
            return 0;
        PARTASSIGN_DATA assign;
        m_job.Get1stStrToken(buffer, kIniFieldDelimiters, field);
        if (!*field)
            return 0;
        assign.type = static_cast<short>(strtol(field, nullptr, 10));
        const int adrLen = m_list.m_formats->GetAdrLen(assign.type);
        m_job.Get2ndStrToken(field);
        // Zero means the formats give no address length for this type, so the address field
        // couldn't be decoded.
        if (adrLen == 0 || !*field)
            return 0;
        assign.address = HexBytes(field, adrLen);
        m_job.Get2ndStrToken(field);
        if (!*field)
            return 0;
        assign.length = static_cast<unsigned char>(strtol(field, nullptr, 10));
        m_job.Get2ndStrToken(field);
        if (!*field)
            return 0;
        assign.data = HexBytes(field, assign.length);
        m_job.Get2ndStrToken(field);
        // The rule is the one field that may be left out; -1 then marks an assignment without a
        // rule.
        assign.rule = *field ? static_cast<short>(strtol(field, nullptr, 10)) : short(-1);
        part.assigns.append(assign);
    }
    return 1;
}

int CEditorBlkReader::ReadLists()
{
    char buffer[kIniValueSize];
    if (m_job.GetSection("disable_cmd")) {
        int count = 0;
        if (!m_job.GetListSize("size", count))
            return 0;
        for (int i = 0; i < count; ++i) {
            int key = 0;
            if (!m_job.GetItem(RowKey(i), key))
                return 0;
            m_list.m_disabledCmds.append(static_cast<unsigned int>(key));
        }
    }
    if (m_job.GetSection("AssignRule")) {
        QList<QByteArray> tables;
        if (!m_job.GetListNames("AssignRule", nullptr, tables))
            return 0;
        for (const QByteArray& table : tables) {
            ASSIGN_RULE_DATA rule;
            rule.name = QString::fromLatin1(table);
            int count = 0;
            // A table that is named but has no section of its own still yields a rule with a name
            // and no rows, so the rules after it keep their position in the list.
            if (m_job.GetSection(table.constData())) {
                if (!m_job.GetListSize("size", count))
                    return 0;
                // A missing row repeats the one before it. If row 0 gives 2 and 5, row 1 is absent
                // and row 2 gives 4 and 1, the result is (2,5), (2,5), (4,1). Missing rows at the
                // start get (0,0).
                ASSIGN_RULE_INFO previous;
                for (int r = 0; r < count; ++r) {
                    if (m_job.GetItem(RowKey(r), buffer)) {
                        previous.position = m_job.Get1stNumToken(buffer, kIniFieldDelimiters);
                        previous.selector = m_job.Get2ndNumToken();
                    }
                    rule.rows.append(previous);
                }
            }
            m_list.m_assignRules.append(rule);
        }
    }
    return 1;
}

int CEditorBlkReader::ReadSoloMute()
{
    if (!m_job.GetSection("solo_mute_info"))
        return 1;
    int solo = 0;
    int mute = 0;
    int type = 0;
    int count = 0;
    if (!m_job.GetItem("solo_mode", solo) || !m_job.GetItem("mute_mode", mute) || !m_job.GetItem("midi_format", type)
        || !m_job.GetListSize("size", count))
        return 0;
    const int adrLen = m_list.m_formats->GetAdrLen(type);
    if (adrLen == 0)
        return 0;
    CEditorBlk::SoloMuteInfo& soloMute = m_list.m_soloMute;
    soloMute.soloMode = solo != 0;
    soloMute.muteMode = mute != 0;
    soloMute.volumeType = static_cast<short>(type);
    // With no rows the modes and the volume type are still set, while the status bytes and
    // addresses stay empty.
    if (count <= 0)
        return 1;
    soloMute.soloStatus = QByteArray(count, '\0');
    soloMute.muteStatus = QByteArray(count, '\0');
    char buffer[kIniValueSize];
    char field[kIniValueSize];
    for (int i = 0; i < count; ++i) {
        if (!m_job.GetItem(RowKey(i), buffer))
            continue;
        m_job.Get1stStrToken(buffer, kIniFieldDelimiters, field);
        soloMute.volumeAddresses.append(HexBytes(field, adrLen));
    }
    return 1;
}

// Reads one section into blk, which must come in with null area pointers so that FreeBlk can clean
// up after a partial allocation. A names pointer of null means parameter names aren't collected;
// otherwise one name per parameter is appended.
int CEditorBlkReader::ReadBlock(const char* section, BLK& blk, CStrArray* names, bool oneMinMax)
{
    if (!m_job.GetSection(section) || !m_job.GetItem("MemSize", blk.memSize) || blk.memSize < 0
        || blk.memSize > kMaxRangeBytes)
        return 0;
    int adrLen = 0;
    int paramMax = 0;
    int rows = 0;
    // The order is fixed by what each step needs: the areas are sized by memSize, the head yields
    // adrLen, and the ranges need both to decode their addresses and bound their repeats.
    if (!AllocateAreas(blk) || !ReadBlockHead(blk, adrLen) || !ReadRanges(blk, adrLen)
        || !ReadBlockSizes(blk, paramMax, rows)) {
        CEditorBlk::FreeBlk(blk);
        return 0;
    }
    blk.params.reserve(paramMax);
    if (names)
        names->reserve(names->size() + paramMax);
    // rows comes from the text and may be negative, hence the lower bound of 0 for the
    // reservation.
    blk.paramAt.reserve(std::max(0, std::min(paramMax, rows)));
    blk.paramBytes = std::make_shared<CParamArena>();
    int row = 0;
    // Rows and parameters advance at different speeds, because a parameter takes one row per byte
    // and at least one. Sizes 1, 2 and 0 use row 0, rows 1 to 2 and row 3. The loop ends when
    // either limit is reached.
    while (blk.params.size() < paramMax && row < rows) {
        const int used = ReadParamRow(blk, row, adrLen, names, oneMinMax);
        if (used == 0) {
            CEditorBlk::FreeBlk(blk);
            return 0;
        }
        row += used;
    }
    // The count of parameters really read, which is below paramMax when the rows run out first.
    blk.paramCount = int(blk.params.size());
    return 1;
}

// Relies on memSize having been checked by ReadBlock. A failure part way leaves the earlier areas
// allocated for the caller to free.
int CEditorBlkReader::AllocateAreas(BLK& blk)
{
    CMem mem;
    if (!mem.NewByte(blk.defData, blk.memSize) || !mem.NewByte(blk.curData, blk.memSize)
        || !mem.NewByte(blk.refData, blk.memSize) || !mem.NewByte(blk.paramDirty, blk.memSize)
        || !mem.NewByte(blk.blkDirty, 1))
        return 0;
    // paramDirty is as long as the data areas, so one position addresses a value and its dirty
    // flag alike; the block as a whole has a single flag.
    for (unsigned char* area : {blk.defData, blk.curData, blk.refData, blk.paramDirty})
        memset(area, 0, size_t(blk.memSize));
    *blk.blkDirty = 0;
    return 1;
}

int CEditorBlkReader::ReadBlockHead(BLK& blk, int& adrLen)
{
    char buffer[kIniValueSize];
    int value = 0;
    if (!m_job.GetItem("midi", buffer))
        return 0;
    blk.type = static_cast<unsigned char>(m_job.Get1stNumToken(buffer, kIniFieldDelimiters));
    // Without formats the length is 0, which fails the read just like an unknown type.
    adrLen = m_list.m_formats ? m_list.m_formats->GetAdrLen(blk.type) : 0;
    if (adrLen == 0)
        return 0;
    // sendType falls back to the block's own type unless the section overrides it.
    blk.sendType = m_job.GetItem("midiformat", value) ? static_cast<short>(value) : blk.type;
    return 1;
}

int CEditorBlkReader::ReadRanges(BLK& blk, int adrLen)
{
    if (!m_job.StartItemTokens("adrsInfoSize", kIniFieldDelimiters))
        return 0;
    // StartItemTokens consumes no field, so Get2ndNumToken returns the first one here.
    blk.rangeCount = static_cast<unsigned char>(m_job.Get2ndNumToken());
    for (int k = 0; k < blk.rangeCount; ++k) {
        BLKADRINFO range;
        // A missing row leaves an empty range that still goes through the check and is appended if
        // it passes, because parameters refer to ranges by index.
        if (m_job.StartItemTokens(("info" + QByteArray::number(k)).constData(), kIniFieldDelimiters)) {
            for (QByteArray* f : {&range.start, &range.end, &range.repeatFrom, &range.repeatTo})
                *f = HexBytes(m_job.NextToken(), adrLen);
            range.step = static_cast<unsigned char>(m_job.Get2ndNumToken());
        }
        // Every repeat holds at least one byte of the block, so more repeats
        // than bytes (or a range running backwards) is a damaged description.
        const qint64 repeats = CEditorBlk::RepeatCount(range.repeatFrom, range.repeatTo, adrLen);
        // A single repeat passes even for a block of 0 bytes. With memSize 64, 64 repeats pass and
        // 65 fail.
        if (repeats < 0 || (repeats > 1 && repeats > blk.memSize))
            return 0;
        blk.ranges.append(range);
    }
    return 1;
}

int CEditorBlkReader::ReadBlockSizes(BLK& blk, int& paramMax, int& rows)
{
    char buffer[kIniValueSize];
    if (!m_job.GetItem("Name", buffer))
        return 0;
    blk.name = QByteArray(buffer);
    if (!m_job.GetItem("BlkPrmSize", buffer))
        return 0;
    // The cast keeps the limit within 0 to 255 parameters per block.
    paramMax = static_cast<unsigned char>(m_job.Get1stNumToken(buffer, kIniFieldDelimiters));
    if (!m_job.GetItem("size", buffer))
        return 0;
    // This counts text rows, not parameters: a 4-byte parameter accounts for four of them.
    rows = m_job.Get1stNumToken(buffer, kIniFieldDelimiters);
    blk.rowCount = static_cast<short>(rows);
    return 1;
}

// Reads the parameter that starts at the given row and returns how many rows it took, or 0 on
// failure. Success can't return 0, so the caller's loop always moves on.
int CEditorBlkReader::ReadParamRow(BLK& blk, int row, int adrLen, CStrArray* names, bool oneMinMax)
{
    if (!m_job.StartItemTokens(RowKey(row), kIniFieldDelimiters))
        return 0;
    BLKPRM prm;
    prm.address = HexBytes(m_job.NextToken(), adrLen);
    prm.range = static_cast<unsigned char>(m_job.Get2ndNumToken());
    prm.offset = static_cast<short>(m_job.Get2ndNumToken());
    prm.size = static_cast<unsigned char>(m_job.Get2ndNumToken());
    // The range index is used for the look-up just below and is stored with the parameter, so it
    // has to name a range already read.
    if (prm.range >= blk.ranges.size())
        return 0;
    const BLKADRINFO& range = blk.ranges.at(prm.range);
    const int repeats = m_list.GetRepeatCount(range.repeatFrom, range.repeatTo, adrLen);
    const int sets = oneMinMax ? 1 : repeats;
    // A size-0 parameter still keeps a name and both styles per repeat.
    if (qint64(sets) * std::max<int>(1, prm.size) > kMaxRangeBytes)
        return 0;
    prm.oneMinMax = oneMinMax;
    const size_t setBytes = size_t(sets) * prm.size;
    // One piece of the arena holds all minimum sets followed by all maximum sets. For size 2 and 3
    // repeats a half is 6 bytes, so 12 are taken and max starts at min + 6; with oneMinMax it is 4
    // bytes and min + 2.
    prm.min = blk.paramBytes->Take(2 * setBytes);
    if (!prm.min)
        return 0;
    prm.max = prm.min + setBytes;
    // The first parameter at an address keeps it; one look-up either way.
    const qsizetype known = blk.paramAt.size();
    // operator[] inserts a missing key, so a grown hash shows that the address is new. The index
    // is the size before the append below, which is where this parameter will land.
    int& at = blk.paramAt[prm.address];
    if (blk.paramAt.size() != known)
        at = int(blk.params.size());
    blk.params.append(prm);
    // From here on the list's record is filled in, not the local prm, whose copy was already
    // taken. The reference holds because nothing more is appended to params in this call.
    BLKPRM& stored = blk.params.last();

    // Row k of the parameter gives byte k of its minimum, maximum and initial
    // value, after the four fields the first row reads above.
    const int used = std::max<int>(1, stored.size);
    for (int k = 0; k < used; ++k) {
        if (k > 0) {
            if (!m_job.StartItemTokens(RowKey(row + k), kIniFieldDelimiters))
                return 0;
            for (int skip = 0; skip < 4; ++skip)
                m_job.NextToken();
        }
        // The three value fields are read even for a size-0 parameter, because the token position
        // must move past them to reach the styles and name.
        const unsigned char minByte = ReadHexField(m_job.NextToken());
        const unsigned char maxByte = ReadHexField(m_job.NextToken());
        const unsigned char initByte = ReadHexField(m_job.NextToken());
        if (k < stored.size) {
            for (int s = 0; s < sets; ++s) {
                // Sets lie one after another, so byte 1 of set 1 in a 2-byte parameter is at index
                // 1 * 2 + 1 = 3.
                stored.min[s * stored.size + k] = minByte;
                stored.max[s * stored.size + k] = maxByte;
            }
            FillInitialValues(blk, stored, range, k, initByte, repeats);
        }
        // Styles, link and name are taken from the first row only, and must be read now, while the
        // tokens stand right behind its initial value.
        if (k == 0 && !ReadParamNames(stored, repeats, names))
            return 0;
    }
    return used;
}

// Continues the row that ReadParamRow started, at the fields for both styles, the link and the
// name. names, when given, gets the name once, however many repeats there are.
int CEditorBlkReader::ReadParamNames(BLKPRM& prm, int repeats, CStrArray* names)
{
    const short asgn = static_cast<short>(m_job.Get2ndNumToken());
    const short disp = static_cast<short>(m_job.Get2ndNumToken());
    prm.link = static_cast<short>(m_job.Get2ndNumToken());
    const QByteArrayView nameText = m_job.NextToken();
    // A built-in packing wider than the parameter would convert bytes it does not have.
    if (CAsgnStyle::SysStyleWidth(asgn) > prm.size)
        return 0;
    // One entry per repeat, each list sized once.
    const int count = std::max(0, repeats);
    prm.asgnStyles = StyleList(asgn, count);
    prm.dispStyles = StyleList(disp, count);
    // The row was started in the parse's text, so the name's view stays valid.
    const SharedName& name = ParamName(nameText, count);
    prm.names = name.repeats;
    if (names)
        names->append(name.name);
    return 1;
}

// Returns one cached list per style and count, so parameters with the same pair share its storage
// through QList's implicit sharing instead of each filling their own.
const QList<short>& CEditorBlkReader::StyleList(short style, int count)
{
    // The style sits above bit 32 and the count in the low 32 bits. The cast through quint16 turns
    // a style of -1 into 0xFFFF, so its sign doesn't spread over the rest of the key.
    QList<short>& list = m_styleLists[(quint64(quint16(style)) << 32) | quint32(count)];
    // A new entry is empty and gets filled here. For a count of 0 it already has the right size.
    if (list.size() != count)
        list.fill(style, count);
    return list;
}

// Looks the name up by its raw text, so the conversion to QString happens once per distinct name.
const CEditorBlkReader::SharedName& CEditorBlkReader::ParamName(QByteArrayView text, int count)
{
    const qsizetype known = m_names.size();
    SharedName& shared = m_names[text];
    if (m_names.size() != known)
        shared.name = QString::fromLatin1(text);
    // The entry keeps the repeats for one count at a time, so the same name used with another
    // count is filled again.
    if (shared.repeats.size() != count)
        shared.repeats.fill(shared.name, count);
    return shared;
}

// Writes byte k of the initial value into the default, current and reference data of each repeat,
// so the three areas start out equal.
void CEditorBlkReader::FillInitialValues(BLK& blk, const BLKPRM& prm, const BLKADRINFO& range, int k,
                                         unsigned char value, int repeats)
{
    // Repeats the description places outside the block are never written.
    for (int r = 0; r < repeats; ++r) {
        // With offset 4, k 1 and step 16, the repeats land at 5, 21 and 37; in a block of 32 bytes
        // the last is skipped. The 64-bit arithmetic keeps the product from overflowing before the
        // bounds test.
        const qint64 at = qint64(prm.offset) + k + qint64(r) * range.step;
        if (at >= 0 && at < blk.memSize)
            blk.defData[at] = blk.curData[at] = blk.refData[at] = value;
    }
}

// Call it after the blocks are read: the check walks their parameters and resolves targets among
// them. MakeList has to come first, as it fills the link tables the check asks for.
int CEditorBlkReader::ReadLinkTables()
{
    return m_list.m_links.MakeList(m_list.m_path, m_list.m_formats) && CheckLinkItems() ? 1 : 0;
}

// Checks each parameter that has a link and stops at the first one that fails.
bool CEditorBlkReader::CheckLinkItems()
{
    for (const BLK& blk : std::as_const(m_list.m_blocks)) {
        for (const BLKPRM& source : blk.params) {
            if (source.link != -1 && !CheckLinkSource(source))
                return false;
        }
    }
    return true;
}

// Compares the size of each data item with the parameter it would redefine. A link without targets
// passes, as there is nothing to compare.
bool CEditorBlkReader::CheckLinkSource(const BLKPRM& source)
{
    INITADRS targets;
    if (!m_list.m_links.GetLinkTargets(source.link, targets))
        return true;
    // Every data table of the link meets the same targets: each is resolved once.
    const auto* sourceAddress = reinterpret_cast<const unsigned char*>(source.address.constData());
    // Both lists run parallel to targets: entry i holds the resolved address and the parameter
    // size, or -1 where no parameter was found.
    QList<QByteArray> addresses;
    QList<int> sizes;
    addresses.reserve(targets.size());
    sizes.reserve(targets.size());
    for (const INITADRS_DATA& target : std::as_const(targets)) {
        addresses.append(CEditorBlk::TargetAddress(target, sourceAddress, int(source.address.size())));
        CEditorBlk::Resolved res;
        // Only main blocks: no board is selected while the description is read.
        const bool found = m_list.ResolveRepeat(
            target.type, reinterpret_cast<const unsigned char*>(addresses.last().constData()), nullptr, res, false);
        sizes.append(found ? res.prm->size : -1);
    }
    for (const short n : m_list.m_links.GetLinkDataTables(source.link)) {
        INITDATA data;
        if (!m_list.m_links.GetInitData(n, data))
            continue;
        // Items pair with targets by index, so only the part both lists have is compared; surplus
        // entries on either side are ignored.
        const qsizetype count = std::min(targets.size(), data.items.size());
        for (qsizetype i = 0; i < count; ++i) {
            // A target that doesn't resolve is tolerated, a size mismatch isn't. With target sizes
            // 1, -1, 2 and item sizes 1, 4, 1, the first matches, the second is skipped and the
            // third fails the check.
            if (sizes.at(i) == -1 || sizes.at(i) == data.items.at(i).size)
                continue;
            qCWarning(descriptionLog,
                      "Link item %lld of [%s] has %d bytes, its target %s has %d",
                      qlonglong(i),
                      m_list.m_links.GetInitDataName(n).constData(),
                      data.items.at(i).size,
                      addresses.at(i).toHex().constData(),
                      sizes.at(i));
            return false;
        }
    }
    return true;
}
