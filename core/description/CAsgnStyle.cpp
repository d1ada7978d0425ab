/*
 * Converts parameter bytes between the device's form and the value's form, in both directions.
 * Styles below 100 go through bit packings written out in code. Styles from 100 use two lists read
 * from ini sections: the style's row names a table, and the value is the number of a row of bytes
 * in that table. A file style therefore needs both lists loaded first; with no table or no fitting
 * row a conversion returns 0 and leaves dst as it was. The fixed packings work in local buffers of
 * 256 bytes, enough for every len an unsigned char can hold.
 */
#include "core/description/CAsgnStyle.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CPlugInBoardBlk.h"

#include <algorithm>
#include <cstring>

namespace {

// The row as a parameter of len bytes sees it: zeros in front of a shorter
// row, the last len bytes of a longer one.
void midiImage(const AS_DATA& table, int r, unsigned char* out, unsigned char len)
{
    // Rows lie end to end, so row 2 of a table with prmSize 3 starts at byte 6. r must be below
    // count, which both callers ensure.
    const unsigned char* row = reinterpret_cast<const unsigned char*>(table.rows.constData()) + r * table.prmSize;
    // For a two-byte parameter, the one-byte row 05 becomes 00 05 and the three-byte row 01 02 03
    // becomes 02 03.
    if (table.prmSize < len) {
        memset(out, 0, size_t(len - table.prmSize));
        memcpy(out + len - table.prmSize, row, table.prmSize);
    } else {
        memcpy(out, row + table.prmSize - len, len);
    }
}

// The bytes a conversion's work buffers must hold zeroed: the parameter's,
// or the four the widest fixed packing reads. Zeroing only these keeps a
// conversion's cost to the parameter's size.
size_t workBytes(unsigned char len)
{
    return std::max<size_t>(len, 4);
}

} // namespace

CAsgnStyle::CAsgnStyle() = default;

CAsgnStyle::~CAsgnStyle()
{
    DeleteList();
}

// The data tables are read only if the style rows could be; the result is 1 when both succeeded.
int CAsgnStyle::MakeList(const QString& path, CPlugInBoardBlk* boards)
{
    return MakeAsgnList(path) && MakeAsgnDataList(path, boards) ? 1 : 0;
}

int CAsgnStyle::MakeAsgnList(const QString& path)
{
    m_path = path;
    CIniFileJob job(path);
    return job.Run("CAsgnStyle::MakeAsgnList", [&] { return job.Opened() && ReadAsgnList(job, m_info); });
}

int CAsgnStyle::MakeAsgnDataList(const QString& path, CPlugInBoardBlk* boards)
{
    m_path = path;
    CIniFileJob job(path);
    return job.Run("CAsgnStyle::MakeAsgnDataList",
                   [&] { return job.Opened() && ReadAsgnDataList(job, m_data, boards, false); });
}

// The list is emptied before its rows are read, so a failure halfway leaves it at the new size,
// with zeros from the failing row on. A failure at the section or its size keeps the old list.
int CAsgnStyle::ReadAsgnList(CIniFileJob& job, QList<AS_INFO>& list)
{
    int size = 0;
    if (!job.GetSection("AssignStyleList") || !job.GetListSize("size", size))
        return job.FileJobErr();
    list.clear();
    list.resize(std::max(0, size));
    char buffer[kIniValueSize];
    for (int i = 0; i < size; ++i) {
        if (!job.GetItem(RowKey(i), buffer))
            return job.FileJobErr();
        AS_INFO& info = list[i];
        // The first call hands over the buffer and the next two go on from there, so their order
        // decides the fields: 0, 127 and 4 give min 0, max 127 and table 4.
        info.min = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
        info.max = static_cast<short>(job.Get2ndNumToken());
        info.table = static_cast<short>(job.Get2ndNumToken());
    }
    return 1;
}

// Fills one table per listed section and keeps the list's order, because a style row refers to its
// table by position. boards may be null, which counts as no boards.
int CAsgnStyle::ReadAsgnDataList(CIniFileJob& job, QList<AS_DATA>& list, const CPlugInBoardBlk* boards, bool boardFile)
{
    QList<QByteArray> names;
    if (!job.GetListNames("AssignStyleDataList", nullptr, names))
        return job.FileJobErr();
    list.clear();
    list.resize(names.size());
    const int boardCount = boards ? boards->GetPlugInBoardNum() : 0;
    CMem mem;
    char buffer[kIniValueSize];
    char field[kIniValueSize];
    for (qsizetype j = 0; j < names.size(); ++j) {
        int prmSize = 0;
        int size = 0;
        if (!job.GetSection(names.at(j).constData(), boardFile ? nullptr : "AssignStyleDataList")
            || !job.GetItem("prmSize", prmSize) || !job.GetListSize("size", size))
            return job.FileJobErr();
        const bool boardTypes = !boardFile && names.at(j) == "PlugInBoardType";
        AS_DATA& table = list[j];
        table.prmSize = static_cast<unsigned char>(prmSize);
        table.boards = boardTypes;
        // Row 0 comes from the file and each board has a row after it, even
        // when the file lists no rows of its own.
        const int fileRows = boardTypes && boardCount > 0 ? std::max(1, size) : size;
        // With no rows in the file and two boards, fileRows is 1 and the count 3: row 0 from the
        // file, rows 1 and 2 for the boards.
        table.count = static_cast<short>(boardTypes ? fileRows + boardCount : size);
        // The total was narrowed to a short, so it is raised to 0 here before it becomes a buffer
        // size.
        const int count = std::max<int>(0, table.count);
        table.rows = QByteArray(qsizetype(count) * table.prmSize, '\0');
        auto row = [&table](int r) { return reinterpret_cast<unsigned char*>(table.rows.data()) + r * table.prmSize; };
        for (int r = 0; r < count; ++r) {
            if (!job.GetItem(RowKey(r), buffer))
                return job.FileJobErr();
            job.Get1stStrToken(buffer, kIniFieldDelimiters, field);
            mem.SetByte(field, row(r), table.prmSize);
            if (boardTypes) {
                // The bound on k + 1 keeps the board rows inside the buffer allocated above,
                // whatever the narrowing made of the count.
                for (int k = 0; k < boardCount && k + 1 < count; ++k) {
                    const PLUGIN_BOARD_DATA* board = boards->GetPlugInBoardData(k);
                    const QByteArray id =
                        QString::asprintf("%02X%02X%02X", board->MSB, board->LSB, board->ProductNo).toLatin1();
                    mem.SetByte(id.constData(), row(k + 1), table.prmSize);
                }
                // The rows after row 0 belong to the boards; another pass would overwrite them
                // with what the file holds.
                break;
            }
        }
    }
    return 1;
}

int CAsgnStyle::MidiToData(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const
{
    return IsFileStyle(style) ? MIDIToDataUser(style - 100, src, dst, len) : MIDIToDataSys(style, src, dst, len);
}

int CAsgnStyle::MidiToDataMin(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const
{
    return RangeLimit(style, false, src, dst, len);
}

int CAsgnStyle::MidiToDataMax(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const
{
    return RangeLimit(style, true, src, dst, len);
}

// For a file style src is ignored and the limit comes from the style's own row, so no data table
// is needed. A fixed packing has no stored range, so both limits are simply src converted.
int CAsgnStyle::RangeLimit(short style, bool maximum, const unsigned char* src, unsigned char* dst,
                           unsigned char len) const
{
    if (!IsFileStyle(style))
        return MIDIToDataSys(style, src, dst, len);
    const int i = style - 100;
    if (i >= m_info.size())
        return 0;
    const AS_INFO& info = m_info.at(i);
    // A negative limit is sign-extended before it is cut to len: -1 gives FF FF in a two-byte
    // parameter, while 127 gives 00 7F.
    IntToByte(static_cast<unsigned int>(int(maximum ? info.max : info.min)), dst, len);
    return 1;
}

int CAsgnStyle::DataToMidi(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const
{
    return IsFileStyle(style) ? DataToMIDIUser(style - 100, src, dst, len) : DataToMIDISys(style, src, dst, len);
}

bool CAsgnStyle::ListsBoards(short style) const
{
    const AS_DATA* table = IsFileStyle(style) ? TableOf(style - 100) : nullptr;
    return table && table->boards;
}

// Unpacks into d and copies at most len bytes to dst at the end. Where the packing yields fewer
// than len, the rest of dst keeps its old content: style 1 with len 4 sets only the first two
// bytes.
int CAsgnStyle::MIDIToDataSys(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const
{
    // Read everything first: several styles read more bytes than they write.
    unsigned char m[256];
    memset(m, 0, workBytes(len));
    // Input bytes per style, capped at len; bytes beyond the cap stay zero. Style 1 on the
    // two-byte input 01 02 thus gives 12 00.
    const int reads[] = {len, 4, 2, 2, 2, len, len, 3, 4};
    const int read = std::min<int>(style >= 1 && style <= 8 ? reads[style] : len, len);
    memcpy(m, src, size_t(read));
    unsigned char d[256];
    memset(d, 0, workBytes(len));
    int written = len;
    switch (style) {
    case 1:
        // Each pair of nibbles makes one byte, high half first: 01 02 03 04 gives 12 34.
        d[0] = static_cast<unsigned char>((m[0] << 4) | (m[1] & 0x0F));
        d[1] = static_cast<unsigned char>((m[2] << 4) | (m[3] & 0x0F));
        written = 2;
        break;
    case 2:
        d[0] = static_cast<unsigned char>((m[0] << 4) | (m[1] & 0x0F));
        written = 1;
        break;
    case 3: {
        // Only the low three bits of the first byte count: 0D 23 gives 05 23.
        const int t = ((m[0] & 7) << 7) | m[1];
        d[0] = static_cast<unsigned char>(t >> 7);
        d[1] = static_cast<unsigned char>(t & 0x7F);
        written = 2;
        break;
    }
    case 4: {
        // Joins two seven-bit bytes into a plain 16-bit number: 02 05 is 2 × 128 + 5 = 261, stored
        // as 01 05.
        const int t = (m[0] << 7) | m[1];
        d[0] = static_cast<unsigned char>((t >> 8) & 0x3F);
        d[1] = static_cast<unsigned char>(t & 0xFF);
        written = 2;
        break;
    }
    case 5:
        for (int i = 0; i < len; ++i)
            d[i] = m[i] & 0x7F;
        break;
    case 6:
        // An odd last byte has no partner and is left out: 01 02 03 gives the single byte 12.
        written = len / 2;
        for (int i = 0; i < written; ++i)
            d[i] = static_cast<unsigned char>((m[2 * i] << 4) | (m[2 * i + 1] & 0x0F));
        break;
    case 7: {
        // 01 02 03 is 16384 + 256 + 3 = 16643, hex 4103, stored as 00 41 03.
        const unsigned t = (unsigned(m[0] & 0x7F) << 14) | (unsigned(m[1] & 0x7F) << 7) | (m[2] & 0x7F);
        d[0] = static_cast<unsigned char>(t >> 16);
        d[1] = static_cast<unsigned char>(t >> 8);
        d[2] = static_cast<unsigned char>(t);
        written = 3;
        break;
    }
    case 8: {
        const unsigned t = (unsigned(m[0] & 0x7F) << 21) | (unsigned(m[1] & 0x7F) << 14) | (unsigned(m[2] & 0x7F) << 7)
                           | (m[3] & 0x7F);
        IntToByte(t, d, 4);
        written = 4;
        break;
    }
    default:
        memcpy(d, m, len);
    }
    // A packing wider than the parameter writes only the bytes it has.
    memmove(dst, d, size_t(std::min<int>(written, len)));
    return 1;
}

// Mirrors MIDIToDataSys case by case, so a change to one packing has to be made in both. Here too,
// bytes of dst past the written count keep their content.
int CAsgnStyle::DataToMIDISys(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const
{
    // Styles 1, 2 and 6 write more bytes than they read: the input is copied
    // out first, so the output never overwrites bytes still to be read.
    unsigned char d[256];
    memset(d, 0, workBytes(len));
    const int reads[] = {len, 2, 1, 2, 2, len, len / 2, 3, 4};
    const int read = std::min<int>(style >= 1 && style <= 8 ? reads[style] : len, len);
    memcpy(d, src, size_t(read));
    unsigned char m[256];
    memset(m, 0, workBytes(len));
    int written = len;
    switch (style) {
    case 1:
        m[0] = d[0] >> 4;
        m[1] = d[0] & 0x0F;
        m[2] = d[1] >> 4;
        m[3] = d[1] & 0x0F;
        written = 4;
        break;
    case 2:
        m[0] = d[0] >> 4;
        m[1] = d[0] & 0x0F;
        written = 2;
        break;
    case 3: {
        const int t = ((d[0] & 7) << 7) | d[1];
        m[0] = static_cast<unsigned char>(t >> 7);
        m[1] = static_cast<unsigned char>(t & 0x7F);
        written = 2;
        break;
    }
    case 4: {
        const int t = (d[0] << 8) | d[1];
        // 01 05 is 261 and goes out as 02 05. The masks keep bit 7 clear in both bytes, which MIDI
        // data bytes require.
        m[0] = static_cast<unsigned char>((t >> 7) & 0x7F);
        m[1] = static_cast<unsigned char>(t & 0x7F);
        written = 2;
        break;
    }
    case 5:
        for (int i = 0; i < len; ++i)
            m[i] = d[i] & 0x7F;
        break;
    case 6:
        // The inverse of the nibble packing: each value byte becomes two.
        for (int i = 0; i < len / 2; ++i) {
            m[2 * i] = d[i] >> 4;
            m[2 * i + 1] = d[i] & 0x0F;
        }
        // Rounded down to whole pairs: with len 5, two value bytes become four and the fifth byte
        // of dst is not written.
        written = len / 2 * 2;
        break;
    case 7: {
        // 00 41 03 goes out as 01 02 03. Three groups of seven carry 21 bits; higher ones are
        // dropped.
        const unsigned t = (unsigned(d[0]) << 16) | (unsigned(d[1]) << 8) | d[2];
        m[0] = (t >> 14) & 0x7F;
        m[1] = (t >> 7) & 0x7F;
        m[2] = t & 0x7F;
        written = 3;
        break;
    }
    case 8: {
        // Four groups of seven carry 28 bits, so the top four bits of the value are lost.
        const unsigned t = ByteToUInt(d, 4);
        m[0] = (t >> 21) & 0x7F;
        m[1] = (t >> 14) & 0x7F;
        m[2] = (t >> 7) & 0x7F;
        m[3] = t & 0x7F;
        written = 4;
        break;
    }
    default:
        memcpy(m, d, len);
    }
    memmove(dst, m, size_t(std::min<int>(written, len)));
    return 1;
}

int CAsgnStyle::SysStyleWidth(short style)
{
    // The bytes the fixed packings read or write, in either direction.
    const int widths[] = {0, 4, 2, 2, 2, 0, 0, 3, 4};
    return style >= 1 && style <= 8 ? widths[style] : 0;
}

// Goes from style index to style row to table and checks both steps, since the file may name a
// table that does not exist. The pointer leads into m_data and must not be kept across a reload or
// DeleteList.
const AS_DATA* CAsgnStyle::TableOf(int index) const
{
    if (index < 0 || index >= m_info.size())
        return nullptr;
    const int table = m_info.at(index).table;
    return table >= 0 && table < m_data.size() ? &m_data.at(table) : nullptr;
}

// Searches the rows from the top, so of two equal rows the lower number wins. If row 3 matches, a
// two-byte parameter gets 00 03.
int CAsgnStyle::MIDIToDataUser(int index, const unsigned char* src, unsigned char* dst, unsigned char len) const
{
    const AS_DATA* table = TableOf(index);
    if (!table)
        return 0;
    unsigned char image[256];
    for (int r = 0; r < table->count; ++r) {
        midiImage(*table, r, image, len);
        if (memcmp(image, src, len) == 0) {
            IntToByte(static_cast<unsigned int>(r), dst, len);
            return 1;
        }
    }
    return 0;
}

// The row number is taken from src before dst is written, which is what lets both be one buffer. A
// number at or past the count returns 0.
int CAsgnStyle::DataToMIDIUser(int index, const unsigned char* src, unsigned char* dst, unsigned char len) const
{
    const AS_DATA* table = TableOf(index);
    if (!table)
        return 0;
    const unsigned int r = ByteToUInt(src, len);
    if (r >= unsigned(std::max<int>(0, table->count)))
        return 0;
    midiImage(*table, int(r), dst, len);
    return 1;
}

// Writes from the last byte backwards: 258 in three bytes is 00 01 02. Bytes beyond the fourth are
// set to 0, as shifting a 32-bit number by 32 or more is undefined.
void CAsgnStyle::IntToByte(unsigned int number, unsigned char* buffer, unsigned char len)
{
    for (int i = len - 1, shift = 0; i >= 0; --i, shift += 8)
        buffer[i] = shift < 32 ? static_cast<unsigned char>(number >> shift) : 0;
}

unsigned int CAsgnStyle::ByteToUInt(const unsigned char* bytes, unsigned char len)
{
    // Only values up to 32 bits mean anything: the low four bytes count.
    unsigned int v = 0;
    // With five bytes the loop starts at index 1, so 01 00 00 00 05 reads as 5.
    for (int i = std::max(0, len - 4); i < len; ++i)
        v = (v << 8) | bytes[i];
    return v;
}

// Afterwards file styles return 0 until the lists are read again; the fixed packings need no list
// and go on working.
void CAsgnStyle::DeleteList()
{
    m_info.clear();
    m_data.clear();
}
