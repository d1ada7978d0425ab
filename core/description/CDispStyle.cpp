/*
 * Turns a parameter's value bytes into the text to show. Styles below 100 are computed by formula;
 * the others look the bytes up, as a hex key, in tables read from an ini file or supplied by a
 * plug-in board. A table's position in the list fixes its style number, counted from 100, so
 * MakeList must run before the main tables can be used. A false result means that no text was
 * found for the style and value.
 */
#include "core/description/CDispStyle.h"

#include "core/description/CEditorBlk.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CPlugInBoardBlk.h"

namespace {

// The key of a value: its bytes as upper-case hex, the last szPrm bytes when
// szPrm is set. Made in the caller's buffer, as every value shown asks for one.
QStringView hexKey(const unsigned char* data, unsigned char len, unsigned char szPrm, char16_t (&buffer)[2 * 255])
{
    // Bytes 01 02 0A with szPrm 2 give 020A; with szPrm 0 they give 01020A. A value shorter than
    // szPrm is not padded. The view points into the caller's buffer and is valid only as long as
    // that is.
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < len; ++i) {
        buffer[2 * i] = char16_t(digits[data[i] >> 4]);
        buffer[2 * i + 1] = char16_t(digits[data[i] & 0x0F]);
    }
    const qsizetype size = 2 * qsizetype(len);
    const qsizetype kept = szPrm != 0 && size > 2 * szPrm ? 2 * qsizetype(szPrm) : size;
    return QStringView(buffer + size - kept, kept);
}

} // namespace

CDispStyle::CDispStyle() = default;

CDispStyle::~CDispStyle()
{
    DeleteList();
}

int CDispStyle::MakeList(const QString& path, CPlugInBoardBlk* boards)
{
    CIniFileJob job(path);
    return job.Run("CDispStyle::MakeList", [&] { return job.Opened() && ReadList(job, m_list, boards, false); });
}

// Reads one table per listed section. In the main file, two sections are completed from the
// boards: one maps a board's id to its name, the other to its voice file.
int CDispStyle::ReadList(CIniFileJob& job, QList<DSOBJ>& list, const CPlugInBoardBlk* boards, bool boardFile)
{
    QList<QByteArray> names;
    if (!job.GetListNames("DispStyleList", nullptr, names))
        return job.FileJobErr();
    list.clear();
    list.resize(names.size());
    const int boardCount = boards ? boards->GetPlugInBoardNum() : 0;
    for (qsizetype j = 0; j < names.size(); ++j) {
        const QByteArray& name = names.at(j);
        int szPrm = 0;
        int size = 0;
        if (!job.GetSection(name.constData(), boardFile ? nullptr : "DispStyleList") || !job.GetItem("szPrm", szPrm)
            || !job.GetListSize("size", size))
            return job.FileJobErr();
        const bool boardNames = !boardFile && name == "PlugInBoardName";
        const bool voiceFileNames = !boardFile && name == "PlugInVoiceFileName";
        const int count = boardNames || voiceFileNames ? size + boardCount : size;
        DSOBJ& entry = list[j];
        // The empty entry stays in the list, so the tables after it keep their style numbers.
        if (count == 0 && !boardFile)
            continue;
        entry.name = name;
        entry.szPrm = static_cast<unsigned char>(szPrm);
        for (int n = 0; n < count; ++n) {
            if (!job.StartItemTokens(RowKey(n), kIniFieldDelimiters))
                return job.FileJobErr();
            const QByteArrayView key = job.NextToken();
            const QByteArrayView text = job.NextToken();
            // A board file keeps the first text of a key, the main file the last.
            entry.table.Add(QLatin1StringView(key), QLatin1StringView(text), !boardFile);
            if (boardNames || voiceFileNames) {
                for (int k = 0; k < boardCount; ++k) {
                    const PLUGIN_BOARD_DATA* board = boards->GetPlugInBoardData(k);
                    // The key is six hex digits, the form hexKey makes of three bytes: 1, 2 and 10
                    // give 01020A.
                    const QString id = QString::asprintf("%02X%02X%02X", board->MSB, board->LSB, board->ProductNo);
                    entry.table.Add(id, boardNames ? board->Name : board->VoiceFile, true);
                }
                // Only row 0 of these sections comes from the file; the boards were all added in
                // this one pass.
                break;
            }
        }
        entry.table.Finish();
    }
    return 1;
}

bool CDispStyle::GetDispStyle(short style, const unsigned char* data, unsigned char len, QString& text,
                              CEditorBlk* block) const
{
    return style < 100 ? DispStyleSys(style, data, len, text) : DispStyleUser(style, data, len, text, block);
}

bool CDispStyle::DispStyleUser(short style, const unsigned char* data, unsigned char len, QString& text,
                               CEditorBlk* block) const
{
    // Style 102 is entry 2 of the main list. Only a style outside that list is looked up on the
    // block's board, where numbering starts at 500. The board's table is received in a local
    // object, which lives just long enough for the search below.
    const int i = style - 100;
    DSOBJ board;
    const DSOBJ* table = nullptr;
    if (i >= 0 && i < m_list.size()) {
        table = &m_list.at(i);
    } else if (block && block->GetPlugInBoardBlk()
               && block->GetPlugInBoardBlk()->GetPlugInBoardDispStyle(style - 500, board)) {
        table = &board;
    }
    if (!table)
        return false;
    char16_t key[2 * 255];
    return table->table.Find(hexKey(data, len, table->szPrm, key), text);
}

bool CDispStyle::DispStyleSys(short style, const unsigned char* data, unsigned char len, QString& text) const
{
    // Styles 1 to 5 read a fixed number of bytes; those past len count as 0.
    auto d = [data, len](int i) { return i < len ? int(data[i]) : 0; };
    const qint64 v = BYTEToDWORD(data, len);
    // Only a value of four bytes can turn negative here: a single FF is 255, while FF FF FF FF is
    // -1.
    const qint64 sv = static_cast<qint32>(static_cast<quint32>(v));
    qint64 result = 0;
    switch (style) {
    case 1: {
        // Four nibbles form n and the text is its distance from 1024, without a sign: 03 FF and 04
        // 01, sent as nibbles, both show 1.
        const int n = ((d(0) * 16 + d(1)) * 16 + d(2)) * 16 + d(3);
        text = QString::number(n >= 1024 ? n - 1024 : 1024 - n);
        return true;
    }
    case 2: {
        // The same with two nibbles around 128: 07 0E is 126 and 08 02 is 130, and both show 2.
        const int n = d(0) * 16 + d(1);
        text = QString::number(n >= 128 ? n - 128 : 128 - n);
        return true;
    }
    case 3:
        // Padded with spaces to three characters, counting from 1: the byte 0 shows as two spaces
        // and a 1.
        text = QStringLiteral("%1").arg(d(0) + 1, 3);
        return true;
    case 4:
    case 5:
        text = QStringLiteral("%1").arg(d(0), 3);
        return true;
    case 6:
        // Uses the unsigned value, so 125 shows as 12.5.
        text = QString::number(double(float(v) / 10.0f), 'f', 1);
        return true;
    case 7:
        text = QString::number(double(float(v) / 100.0f), 'f', 2);
        return true;
    case 11:
        // Steps of three with zero at 64: 64 shows 0 and 65 shows 3.
        result = 3 * sv - 192;
        break;
    case 14:
        result = 2 * sv;
        break;
    case 15:
        result = 3 * sv;
        break;
    case 19:
        result = 3 * sv + 192;
        break;
    case 22:
        result = sv + 1;
        break;
    case 23:
        result = -sv;
        break;
    case 36:
        result = 10 * sv;
        break;
    case 37:
        result = 100 * sv;
        break;
    default: {
        // The offset styles: v plus or minus a constant.
        static const struct {
            short style;
            int offset;
        } offsets[] = {{8, -64},      {9, -128},     {10, -256},    {12, -100},   {13, -200},   {16, 64},
                       {17, 128},     {18, 256},     {20, 100},     {21, 200},    {24, -512},   {25, -1024},
                       {26, -2048},   {27, -4096},   {28, -8192},   {29, -16384}, {30, -32768}, {31, -65536},
                       {33, -262144}, {34, -524288}, {35, -1048576}};
        const auto* found =
            std::find_if(std::begin(offsets), std::end(offsets), [style](const auto& o) { return o.style == style; });
        // A number that has neither a case nor a row, such as 32, leaves text unchanged.
        if (found == std::end(offsets))
            return false;
        result = sv + found->offset;
    }
    }
    // The sums are made in 64 bits, where they cannot overflow, and then wrapped to 32: style 23
    // on -2147483648 shows -2147483648 again.
    text = QString::number(static_cast<qint32>(static_cast<quint32>(result)));
    return true;
}

// Reads big-endian, so 00 01 02 is 258; no more than the first four bytes are used.
unsigned int CDispStyle::BYTEToDWORD(const unsigned char* data, unsigned char len)
{
    unsigned int v = 0;
    for (int i = 0; i < std::min<int>(len, 4); ++i)
        v = (v << 8) | data[i];
    return v;
}

void CDispStyle::DeleteList()
{
    m_list.clear();
}
