/*
 * Loads the plug-in board descriptions of a folder and answers queries about their blocks, styles
 * and voice names. MakeList reads each description file into its own board object and keeps it
 * only when its blocks, styles and voice list were all read. Boards are then addressed by
 * position, or through the selected position that several getters share. Voice lookups go from
 * board to MSB to LSB to program number. The pointers handed out lead into the loaded boards, so
 * they end with DeleteList or the next MakeList.
 */
#include "core/description/CPlugInBoardBlk.h"

#include "core/description/CIniFileJob.h"

#include <QDir>

#include <cstring>

namespace {

const int kPrograms = 128;
// Range rows may chain voice sections; a real list needs a few levels, a
// damaged one must not run the stack out.
const int kMaxVoiceSectionDepth = 64;

QString silence()
{
    return QStringLiteral("Silence");
}

} // namespace

// Runs for refused boards too: MakeList drops its unique_ptr, and the blocks read up to the
// failure are freed here.
PLUGIN_BOARD_DATA::~PLUGIN_BOARD_DATA()
{
    for (BLK& blk : blocks)
        CEditorBlk::FreeBlk(blk);
}

CPlugInBoardBlk::CPlugInBoardBlk() = default;

CPlugInBoardBlk::~CPlugInBoardBlk()
{
    DeleteList();
}

// The blocks pointer is kept, not owned, and ReadPlugInBlk needs it: with null, every board is
// refused. A repeated call replaces the boards of the one before.
int CPlugInBoardBlk::MakeList(const QString& descriptionFolder, CEditorBlk* blocks)
{
    m_blocks = blocks;
    m_folder = descriptionFolder + QStringLiteral("PlugIn");
    DeleteList();
    const QDir folder(m_folder);
    // The files come sorted by size, and that order decides the board positions.
    const QFileInfoList entries =
        folder.entryInfoList({QStringLiteral("*.tpm")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Size);
    for (const QFileInfo& entry : entries) {
        const QString path = m_folder + QLatin1Char('/') + entry.fileName();
        auto board = std::make_unique<PLUGIN_BOARD_DATA>();
        // A refused board takes no position: when the second of three files fails, the third
        // becomes position 1.
        if (ReadBoard(path, board.get()))
            m_boards.push_back(std::move(board));
        else
            qCWarning(
                descriptionLog, "Plug-in board description %s dropped: %s", qPrintable(path), qPrintable(m_failure));
    }
    // Refused boards do not make the load fail; the caller learns how many were kept from
    // GetPlugInBoardNum.
    return 1;
}

// Turns an allocation failure into an ordinary refusal, so one board cannot end the whole load.
// The chain is cleared because an exception skips the removeLast of LoadVoiceSection, and names
// left behind would make the next board's sections look circular.
int CPlugInBoardBlk::ReadBoard(const QString& path, PLUGIN_BOARD_DATA* board)
{
    m_failure.clear();
    m_sectionChain.clear();
    try {
        // This general reason is kept only when no deeper step has recorded its own.
        return ReadPlugBoardData(path, board) ? 1 : Refuse(QStringLiteral("unreadable"));
    } catch (const std::bad_alloc&) {
        return Refuse(QStringLiteral("out of memory"));
    }
}

int CPlugInBoardBlk::Refuse(const QString& reason)
{
    // The first reason is the one that tells; the callers' failures follow from it.
    if (m_failure.isEmpty())
        m_failure = reason;
    return 0;
}

int CPlugInBoardBlk::ReadPlugBoardData(const QString& path, PLUGIN_BOARD_DATA* board)
{
    CIniFileJob job(path);
    char buffer[kIniValueSize];
    int msb = 0;
    int lsb = 0;
    int product = 0;
    if (!job.GetSection("PlugInBorad") || !job.GetItem("Name", buffer))
        return Refuse(job.Position());
    board->Name = QString::fromLatin1(buffer);
    if (!job.GetItem("MSB", msb) || !job.GetItem("LSB", lsb) || !job.GetItem("ProductNo", product)
        || !job.GetItem("VoiceFile", buffer))
        return Refuse(job.Position());
    // Only the low 8 bits of each number are kept, which boardIdentifier2RTIdx relies on when it
    // packs the three into one int.
    board->MSB = static_cast<unsigned char>(msb);
    board->LSB = static_cast<unsigned char>(lsb);
    board->ProductNo = static_cast<unsigned char>(product);
    board->VoiceFile = QString::fromLatin1(buffer);
    // The voice file lies in the boards folder; a name that leads elsewhere is refused.
    if (board->VoiceFile.contains(QLatin1Char('/')) || board->VoiceFile == QStringLiteral(".."))
        return Refuse(QStringLiteral("voice file \"%1\" lies outside the boards folder").arg(board->VoiceFile));
    board->file = path;
    if (!ReadPlugInBlk(path, board) || !ReadDispStyle(path, board) || !ReadAssignStyle(path, board))
        return job.FileJobErr();
    return ReadVoiceList(m_folder + QLatin1Char('/') + board->VoiceFile, board);
}

int CPlugInBoardBlk::ReadPlugInBlk(const QString& path, PLUGIN_BOARD_DATA* board)
{
    CIniFileJob job(path);
    QList<QByteArray> sections;
    if (!m_blocks || !job.GetListNames("block_list", nullptr, sections))
        return Refuse(QStringLiteral("block list: ") + job.Position());
    for (const QByteArray& section : sections) {
        BLK blk;
        if (!m_blocks->ReadBlock(job, section.constData(), blk, nullptr, true))
            return Refuse(QStringLiteral("block: ") + job.Position());
        // Appended only after a successful read, so the board's list holds complete blocks.
        board->blocks.append(blk);
    }
    return 1;
}

int CPlugInBoardBlk::ReadDispStyle(const QString& path, PLUGIN_BOARD_DATA* board)
{
    CIniFileJob job(path);
    if (!CDispStyle::ReadList(job, board->dispStyles, nullptr, true))
        return Refuse(QStringLiteral("display styles: ") + job.Position());
    return 1;
}

int CPlugInBoardBlk::ReadAssignStyle(const QString& path, PLUGIN_BOARD_DATA* board)
{
    CIniFileJob job(path);
    if (!CAsgnStyle::ReadAsgnList(job, board->asgnInfo)
        || !CAsgnStyle::ReadAsgnDataList(job, board->asgnData, nullptr, true))
        return Refuse(QStringLiteral("assign styles: ") + job.Position());
    return 1;
}

// Each row of the list names an MSB and the section with its voices. Rows with the same MSB add to
// one node, so a bank may be spread over several sections.
int CPlugInBoardBlk::ReadVoiceList(const QString& path, PLUGIN_BOARD_DATA* board)
{
    CIniFileJob job(path);
    int size = 0;
    if (!job.GetSection("diz_list") || !job.GetListSize("size", size))
        return Refuse(QStringLiteral("voice list %1: %2").arg(path, job.Position()));
    char buffer[kIniValueSize];
    for (int i = 0; i < size; ++i) {
        if (!job.GetItem(RowKey(i), buffer))
            return Refuse(QStringLiteral("voice list %1: %2").arg(path, job.Position()));
        const int msb = job.Get1stNumToken(buffer, kIniFieldDelimiters);
        QString section;
        job.Get2ndStrToken(section);
        auto it = std::find_if(
            board->voices.begin(), board->voices.end(), [msb](const PLUG_VOICE_MSB& node) { return node.MSB == msb; });
        if (it == board->voices.end()) {
            board->voices.append(PLUG_VOICE_MSB{msb, {}});
            // The append may move the list's storage, so the iterator is taken again.
            // LoadVoiceSection then gets a reference into the list, which stays valid because it
            // adds to the node's lsbs and never to voices.
            it = board->voices.end() - 1;
        }
        // The outermost section may fill all programs, 0 to 127.
        if (LoadVoiceSection(path, *it, section, 0, kPrograms - 1) != 1)
            return job.FileJobErr();
    }
    return 1;
}

// Reads one section into node. In type 0 a row holds a first program, a last program and the
// section to read for them; in type 2 it holds a program, an LSB and a voice name. For example, a
// type 0 row with 0, 63 and A reads section A for programs 0 to 63; there a type 2 row for program
// 5 is stored, and one for program 70 is passed over. A nested row's range replaces from and to.
int CPlugInBoardBlk::LoadVoiceSection(const QString& path, PLUG_VOICE_MSB& node, const QString& section, int from,
                                      int to)
{
    // The chain holds just the sections being read at this moment, so two rows may name the same
    // section one after the other, but a section cannot lead back into itself.
    if (m_sectionChain.contains(section))
        return Refuse(QStringLiteral("voice section [%1] refers back to itself").arg(section));
    // Checked before the append, so at most 64 sections are open at once.
    if (m_sectionChain.size() >= kMaxVoiceSectionDepth)
        return Refuse(QStringLiteral("voice sections nested deeper than %1").arg(kMaxVoiceSectionDepth));
    // Each section has its own reader: a range row reads another section
    // before this one's rows are done.
    CIniFileJob job(path);
    int type = 0;
    int size = 0;
    if (!job.GetSection(section.toLatin1().constData()) || !job.GetItem("type", type) || !job.GetListSize("size", size))
        return Refuse(QStringLiteral("voice list %1: %2").arg(path, job.Position()));
    // Checked before the section joins the chain, so this return has nothing to take off it.
    if (type != 0 && type != 2)
        return Refuse(QStringLiteral("voice section [%1] has the unknown type %2").arg(section).arg(type));
    m_sectionChain.append(section);
    char buffer[kIniValueSize];
    int result = 1;
    for (int r = 0; r < size && result == 1; ++r) {
        if (!job.GetItem(RowKey(r), buffer)) {
            result = Refuse(QStringLiteral("voice list %1: %2").arg(path, job.Position()));
            // Leaves the loop instead of returning, so that the section is still taken off the
            // chain below.
            break;
        }
        const int first = job.Get1stNumToken(buffer, kIniFieldDelimiters);
        const int second = job.Get2ndNumToken();
        QString name;
        job.Get2ndStrToken(name);
        if (type == 0) {
            result = LoadVoiceSection(path, node, name, first, second);
            continue;
        }
        auto it = std::find_if(
            node.lsbs.begin(), node.lsbs.end(), [second](const PLUG_VOICE_LSB& entry) { return entry.LSB == second; });
        // An LSB entry is made even when the row's program lies outside the range. It starts with
        // 128 names of "Silence", so programs without a row keep that name.
        if (it == node.lsbs.end()) {
            node.lsbs.append(PLUG_VOICE_LSB{second, QList<QString>(kPrograms, silence())});
            it = node.lsbs.end() - 1;
        }
        // The second half guards the index itself: from and to may come from a range row, and
        // nothing there limits them to 0 to 127.
        if (first >= from && first <= to && first >= 0 && first < kPrograms)
            it->names[first] = name;
    }
    // Reached after failing rows as well, which keeps the chain equal to the sections still open.
    m_sectionChain.removeLast();
    return result;
}

int CPlugInBoardBlk::GetPlugInBoardNum() const
{
    return int(m_boards.size());
}

int CPlugInBoardBlk::GetPlugInBoardInfo(int position, PLUGIN_BOARD_INFO* info) const
{
    const PLUGIN_BOARD_DATA* board = GetPlugInBoardData(position);
    if (!board || !info)
        return 0;
    *info = *board;
    return 1;
}

// The other position lookups go through here; a negative or too large position gives null, which
// they turn into their own empty answer.
PLUGIN_BOARD_DATA* CPlugInBoardBlk::GetPlugInBoardData(int position) const
{
    return position >= 0 && size_t(position) < m_boards.size() ? m_boards[size_t(position)].get() : nullptr;
}

QList<BLK>* CPlugInBoardBlk::GetPlugInBoardBlk(int position) const
{
    PLUGIN_BOARD_DATA* board = GetPlugInBoardData(position);
    return board ? &board->blocks : nullptr;
}

int CPlugInBoardBlk::GetSelectedPlugInBoardNo() const
{
    return m_selected;
}

// Stored without a check: a position that matches no board, such as -1, makes the getters for the
// selected board answer null or 0. MakeList and DeleteList leave the selection as it is.
void CPlugInBoardBlk::SetSelectedPlugInBoardNo(int position)
{
    m_selected = position;
}

// MSB 1, LSB 2 and product 3 make the identifier 0x010203. The answer is the position plus one, so
// that 0 can mean no such board.
int CPlugInBoardBlk::boardIdentifier2RTIdx(int identifier) const
{
    for (size_t i = 0; i < m_boards.size(); ++i) {
        const PLUGIN_BOARD_DATA& b = *m_boards[i];
        if ((b.MSB << 16 | b.LSB << 8 | b.ProductNo) == identifier)
            return int(i) + 1;
    }
    return 0;
}

BLK* CPlugInBoardBlk::SelectedNativeBlk(const QByteArray& name) const
{
    PLUGIN_BOARD_DATA* board = GetPlugInBoardData(m_selected);
    if (!board)
        return nullptr;
    for (BLK& blk : board->blocks) {
        if (blk.name == name)
            return &blk;
    }
    return nullptr;
}

// Replaces blk by the selected board's block of the same name; without a selected board or a
// match, blk stays as it was.
void CPlugInBoardBlk::CheckPlugInBoardBlk(BLK& blk) const
{
    if (const BLK* native = SelectedNativeBlk(blk.name))
        blk = *native;
}

int CPlugInBoardBlk::GetPlugInBoardDispStyle(int j, DSOBJ& out) const
{
    const PLUGIN_BOARD_DATA* board = GetPlugInBoardData(m_selected);
    if (!board || j < 0 || j >= board->dispStyles.size())
        return 0;
    out = board->dispStyles.at(j);
    return 1;
}

QList<BLK>* CPlugInBoardBlk::GetPlugInBoardBlkList() const
{
    PLUGIN_BOARD_DATA* board = GetPlugInBoardData(m_selected);
    return board ? &board->blocks : nullptr;
}

QList<DSOBJ>* CPlugInBoardBlk::GetPlugInBoardDispStyleList() const
{
    PLUGIN_BOARD_DATA* board = GetPlugInBoardData(m_selected);
    return board ? &board->dispStyles : nullptr;
}

QList<AS_INFO>* CPlugInBoardBlk::GetPlugInBoardAssignStyleList() const
{
    PLUGIN_BOARD_DATA* board = GetPlugInBoardData(m_selected);
    return board ? &board->asgnInfo : nullptr;
}

QList<AS_DATA>* CPlugInBoardBlk::GetPlugInBoardAssignDataList() const
{
    PLUGIN_BOARD_DATA* board = GetPlugInBoardData(m_selected);
    return board ? &board->asgnData : nullptr;
}

// Sums over every loaded board, not just the selected one. The total is the exact length of the
// buffer that cacheEditBuffer fills and restoreEditBuffer accepts.
int CPlugInBoardBlk::GetTotalBlkSize() const
{
    int total = 0;
    for (const auto& board : m_boards) {
        for (const BLK& blk : std::as_const(board->blocks))
            total += blk.memSize;
    }
    return total;
}

// Packs the current data end to end, without names or lengths: blocks of 10 and 6 bytes make a
// 16-byte buffer with the second at offset 10.
int CPlugInBoardBlk::cacheEditBuffer(QByteArray* buffer) const
{
    const int total = GetTotalBlkSize();
    if (total <= 0 || !buffer)
        return 0;
    buffer->resize(total);
    char* at = buffer->data();
    for (const auto& board : m_boards) {
        for (const BLK& blk : std::as_const(board->blocks)) {
            memcpy(at, blk.curData, size_t(blk.memSize));
            at += blk.memSize;
        }
    }
    return 1;
}

// Walks boards and blocks in the same order as cacheEditBuffer. Only the total size is compared,
// so the buffer must come from the same set of boards in the same order.
int CPlugInBoardBlk::restoreEditBuffer(const QByteArray* buffer)
{
    const int total = GetTotalBlkSize();
    if (total == 0 || !buffer || buffer->size() != total)
        return 0;
    const char* at = buffer->constData();
    for (const auto& board : m_boards) {
        // as_const keeps the loop from detaching the list; the bytes curData points to can still
        // be written.
        for (const BLK& blk : std::as_const(board->blocks)) {
            memcpy(blk.curData, at, size_t(blk.memSize));
            at += blk.memSize;
        }
    }
    return 1;
}

void CPlugInBoardBlk::DeleteList()
{
    m_boards.clear();
}

// The first match is the only one, because ReadVoiceList makes one node per MSB.
const PLUG_VOICE_MSB* CPlugInBoardBlk::FindMSB(int board, int msb) const
{
    const PLUGIN_BOARD_DATA* data = GetPlugInBoardData(board);
    if (!data)
        return nullptr;
    for (const PLUG_VOICE_MSB& node : data->voices) {
        if (node.MSB == msb)
            return &node;
    }
    return nullptr;
}

int CPlugInBoardBlk::GetMSBCount(int board) const
{
    const PLUGIN_BOARD_DATA* data = GetPlugInBoardData(board);
    return data ? int(data->voices.size()) : 0;
}

// An n out of range answers 0, which can also be a real MSB, so callers take the limit from
// GetMSBCount.
int CPlugInBoardBlk::GetMSB(int board, int n) const
{
    const PLUGIN_BOARD_DATA* data = GetPlugInBoardData(board);
    return data && n >= 0 && n < data->voices.size() ? data->voices.at(n).MSB : 0;
}

int CPlugInBoardBlk::GetLSBCount(int board, int msb) const
{
    const PLUG_VOICE_MSB* node = FindMSB(board, msb);
    return node ? int(node->lsbs.size()) : 0;
}

int CPlugInBoardBlk::GetLSB(int board, int msb, int n) const
{
    const PLUG_VOICE_MSB* node = FindMSB(board, msb);
    return node && n >= 0 && n < node->lsbs.size() ? node->lsbs.at(n).LSB : 0;
}

// An unknown board or MSB answers 0, the same as the first entry; FindMSB tells the two apart.
int CPlugInBoardBlk::GetMSBIndex(int board, int msb) const
{
    const PLUGIN_BOARD_DATA* data = GetPlugInBoardData(board);
    if (!data)
        return 0;
    for (qsizetype i = 0; i < data->voices.size(); ++i) {
        if (data->voices.at(i).MSB == msb)
            return int(i);
    }
    return 0;
}

int CPlugInBoardBlk::GetLSBIndex(int board, int msb, int lsb) const
{
    const PLUG_VOICE_MSB* node = FindMSB(board, msb);
    if (!node)
        return 0;
    for (qsizetype i = 0; i < node->lsbs.size(); ++i) {
        if (node->lsbs.at(i).LSB == lsb)
            return int(i);
    }
    return 0;
}

// "Silent" stands for a board, MSB, LSB or program that is not there, while a program that a
// loaded LSB gives no name answers "Silence". The range check comes first because names holds
// exactly 128 entries.
QString CPlugInBoardBlk::GetVoiceName(int board, int msb, int lsb, int program) const
{
    const PLUG_VOICE_MSB* node = FindMSB(board, msb);
    if (node && program >= 0 && program < kPrograms) {
        for (const PLUG_VOICE_LSB& entry : node->lsbs) {
            if (entry.LSB == lsb)
                return entry.names.at(program);
        }
    }
    return QStringLiteral("Silent");
}
