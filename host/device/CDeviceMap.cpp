/*
 * Reads the device's map, a text of one record per line, and answers questions about addresses in
 * it. A kind or board line opens a list through m_blocks, the block lines after it add to that
 * list, and parameter lines add to its last block, so the order of lines matters. References
 * between records are settled in parse once the whole text is read. Each failure goes through
 * fail, which keeps the reason and makes parsing stop. The lookups return pointers into the map,
 * valid until it is loaded again.
 */
#include "host/device/CDeviceMap.h"

#include <QFile>

#include <algorithm>

namespace {

bool readAddress(const QByteArray& text, DeviceAddress& out)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    // fromHex skips characters that are not hex digits, so the length of the text is tested too:
    // "40 00 01" would decode to three bytes but is refused.
    if (text.size() != 6 || bytes.size() != 3)
        return false;
    std::copy(bytes.cbegin(), bytes.cend(), out.begin());
    return true;
}

bool readNumber(const QByteArray& text, int& out, int base = 10)
{
    bool ok = false;
    out = text.toInt(&ok, base);
    return ok;
}

// The pieces of text between separators, as views of text, which outlives
// them: a map has thousands of lines, and copying each field would cost
// the device's start more than reading them.
QList<QByteArray> pieces(const QByteArray& text, char separator)
{
    // There is one piece more than there are separators, so the result is never empty and a caller
    // may take its first field. Two spaces in a row give an empty piece between them.
    QList<QByteArray> out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; from = at + 1, at = text.indexOf(separator, from))
        out.append(QByteArray::fromRawData(text.constData() + from, at - from));
    out.append(QByteArray::fromRawData(text.constData() + from, text.size() - from));
    return out;
}

// The rest of the line from field `first` on: names may hold spaces.
QString tail(const QByteArray& line, int first)
{
    return QString::fromLatin1(pieces(line, ' ').mid(first).join(' '));
}

} // namespace

bool DeviceParam::accepts(const unsigned char* bytes) const
{
    switch (check) {
    case Check::Value: {
        // The bytes are digits to base 128, highest first: 01 00 reads as 128. The caller must
        // supply size bytes.
        int value = 0;
        for (int k = 0; k < size; ++k)
            value = (value << 7) | bytes[k];
        return value >= lo && value <= hi;
    }
    case Check::Bytes:
        // Here lo and hi bound each byte by itself, not the number the bytes form.
        return std::all_of(bytes, bytes + size, [this](unsigned char b) { return b >= lo && b <= hi; });
    case Check::Set:
        return std::any_of(allowed.cbegin(), allowed.cend(), [&](const QByteArray& a) {
            return a.size() == size && std::equal(a.cbegin(), a.cend(), reinterpret_cast<const char*>(bytes));
        });
    }
    return false;
}

const DeviceBlock* DeviceKind::blockAt(const DeviceAddress& first) const
{
    // Matches the first address alone; an address inside a block finds nothing.
    const auto it =
        std::find_if(blocks.cbegin(), blocks.cend(), [&](const DeviceBlock& b) { return b.first == first; });
    return it == blocks.cend() ? nullptr : &*it;
}

const DeviceParam* DeviceBlock::paramAt(const DeviceAddress& address) const
{
    const auto it =
        std::find_if(params.cbegin(), params.cend(), [&](const DeviceParam& p) { return p.address == address; });
    return it == params.cend() ? nullptr : &*it;
}

std::pair<const DeviceBlock*, const DeviceParam*> DeviceKind::paramAt(const DeviceAddress& address) const
{
    // The block is returned with the parameter because the parameter's offset counts from the
    // start of its block, not of the record.
    for (const DeviceBlock& b : blocks)
        if (const DeviceParam* p = b.paramAt(address))
            return {&b, p};
    return {nullptr, nullptr};
}

DeviceAddress DeviceBank::numbered(const DeviceAddress& base, int voice) const
{
    DeviceAddress out = base;
    // No range check here: voice is expected below voices, and parse has made sure that
    // numberPosition is 0 to 2.
    out[numberPosition] = static_cast<unsigned char>(out[numberPosition] + voice);
    return out;
}

int DeviceBank::voiceOf(const DeviceAddress& base, const DeviceAddress& address) const
{
    // The reverse of numbered. With base 0E 00 00 and numberPosition 1, the address 0E 05 00 is
    // voice 5; a difference in another byte, or a number outside the bank, gives -1.
    for (int i = 0; i < 3; ++i)
        if (i != numberPosition && address[i] != base[i])
            return -1;
    const int voice = address[numberPosition] - base[numberPosition];
    return voice >= 0 && voice < voices ? voice : -1;
}

bool CDeviceMap::load(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the records held so far in place, since the reset
    // happens in parse.
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    return parse(file.readAll());
}

bool CDeviceMap::parse(const QByteArray& text)
{
    *this = CDeviceMap();
    for (const QByteArray& raw : pieces(text, '\n')) {
        // Counted before blank lines and comments are skipped, so that an error names the line as
        // an editor shows it.
        ++m_lineNumber;
        // This copy holds the bytes that the field views point to and must live until parseLine
        // returns.
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (!parseLine(pieces(line, ' '), line))
            return false;
    }
    // Boards wait until here because the kind they belong to may come later in the text, and its
    // blocks need their final offsets.
    for (DeviceBoard& board : m_boards)
        if (!placeBoard(board))
            return false;
    // The lookups for edit buffers and the multi rely on these records. An error from here on
    // carries the number of the last line, not of a faulty one.
    if (m_kinds.empty() || m_banks.empty() || m_editBuffers.size() != 3 || m_multi.templateNumber < 0
        || !kind(m_multi.templateNumber) || m_parts <= 0 || m_pairs.empty())
        return fail(
            QStringLiteral("incomplete map: kinds, banks, three edit buffers, the multi, part banks and pairs"));
    // numberPosition indexes a three-byte address in numbered and voiceOf, so a value outside 0 to
    // 2 would reach past it.
    for (const DeviceBank& b : m_banks)
        if (!kind(b.templateNumber) || b.numberPosition < 0 || b.numberPosition > 2)
            return fail(QStringLiteral("bank %1 names no kind").arg(b.category));
    for (const DeviceFramedSet& e : m_editBuffers)
        if (!kind(e.templateNumber))
            return fail(QStringLiteral("edit buffer %1 names no kind").arg(e.templateNumber));
    return true;
}

bool CDeviceMap::parseLine(const QList<QByteArray>& f, const QByteArray& line)
{
    const QByteArray& tag = f.at(0);
    if (tag == "p")
        return parseParam(f);
    if (tag == "kind" || tag == "name")
        return parseLayout(f, line);
    if (tag == "block")
        return parseBlock(f, line);
    if (tag == "board")
        return parseBoard(f, line);
    if (tag == "bank")
        return parseBank(f, line);
    if (tag == "edit" || tag == "multi")
        return parseFramedSet(f);
    // Takes the remaining tags and also reports the unknown ones.
    return parseParts(f);
}

bool CDeviceMap::parseLayout(const QList<QByteArray>& f, const QByteArray& line)
{
    const QByteArray& tag = f.at(0);
    if (tag == "kind" && f.size() >= 3) {
        DeviceKind k;
        // A repeated number is refused, as it would overwrite the blocks read for the first.
        if (!readNumber(f.at(1), k.templateNumber) || m_kinds.count(k.templateNumber))
            return fail(QStringLiteral("bad or repeated kind"));
        k.name = tail(line, 2);
        // Both pointers aim at the stored kind, not at the local k, so the lines that follow fill
        // the map itself.
        m_kind = &(m_kinds[k.templateNumber] = k);
        m_blocks = &m_kind->blocks;
        return true;
    }
    // A board line moves m_blocks away from the kind, so a name record must come before any board
    // that follows its kind.
    if (!m_kind || m_blocks != &m_kind->blocks)
        return fail(QStringLiteral("%1 outside a kind").arg(QString::fromLatin1(tag)));
    return (f.size() == 3 && readAddress(f.at(1), m_kind->nameAddress) && readNumber(f.at(2), m_kind->nameLength)
            && m_kind->nameLength > 0)
           || fail(QStringLiteral("bad name record"));
}

bool CDeviceMap::parseBlock(const QList<QByteArray>& f, const QByteArray& line)
{
    if (!m_blocks)
        return fail(QStringLiteral("block outside a kind"));
    DeviceBlock b;
    if (f.size() < 4 || !readAddress(f.at(1), b.first) || !readNumber(f.at(2), b.size) || b.size <= 0 || b.size > 127)
        return fail(QStringLiteral("bad block"));
    b.name = tail(line, 3);
    // A board's block takes the place of its kind's block, found once the map is read.
    if (m_kind && m_blocks == &m_kind->blocks) {
        // Blocks lie in the record in the order of their lines: after a first block of 10 bytes at
        // offset 0, the next starts at 10.
        b.offset = m_kind->recordSize;
        m_kind->recordSize += b.size;
    }
    m_blocks->push_back(b);
    return true;
}

bool CDeviceMap::parseBoard(const QList<QByteArray>& f, const QByteArray& line)
{
    DeviceBoard board;
    // value gives an empty array when the field is absent, so this may run before the field count
    // is tested.
    board.identification = QByteArray::fromHex(f.value(2));
    if (f.size() < 4 || !readAddress(f.at(1), board.named) || board.identification.isEmpty()
        || f.at(2).size() != 2 * board.identification.size()
        || std::any_of(
            board.identification.cbegin(), board.identification.cend(), [](char c) { return uchar(c) > 0x7F; }))
        return fail(QStringLiteral("bad board"));
    board.name = tail(line, 3);
    m_boards.push_back(board);
    // Set anew for each board, because push_back may move the boards stored earlier. m_kind is
    // left alone, which is how parseBlock tells the two cases apart.
    m_blocks = &m_boards.back().blocks;
    return true;
}

// A board is named by a parameter of one kind, whose blocks its own replace.
bool CDeviceMap::placeBoard(DeviceBoard& board)
{
    const DeviceKind* kind = kindOf(board.named);
    const auto [block, named] = kind ? kind->paramAt(board.named) : std::pair<const DeviceBlock*, const DeviceParam*>{};
    // The sizes must agree because boardOf compares the whole identification with the bytes of
    // this parameter.
    if (!named || named->size != board.identification.size())
        return fail(
            QStringLiteral("board %1: no voice names a board at %2").arg(board.name, DeviceAddressText(board.named)));
    if (board.blocks.empty())
        return fail(QStringLiteral("board %1 has no blocks").arg(board.name));
    // With two boards named alike, boardOf would find the first and the other could not be
    // reached.
    for (const DeviceBoard& other : m_boards)
        if (&other != &board && other.named == board.named && other.identification == board.identification)
            return fail(QStringLiteral("boards %1 and %2 are named alike").arg(other.name, board.name));
    board.templateNumber = kind->templateNumber;
    // The place in the whole record: a block at offset 10 with the parameter at 4 gives 14.
    board.namedOffset = block->offset + named->offset;
    for (DeviceBlock& b : board.blocks) {
        const auto slot = std::find_if(
            kind->blocks.cbegin(), kind->blocks.cend(), [&](const DeviceBlock& k) { return k.name == b.name; });
        // Name, first address and size must all agree, so that a board changes the parameters
        // inside a block but not the layout of the record.
        if (slot == kind->blocks.cend() || slot->first != b.first || slot->size != b.size)
            return fail(
                QStringLiteral("board %1: block %2 replaces no block of %3").arg(board.name, b.name, kind->name));
        b.offset = slot->offset;
    }
    return true;
}

bool CDeviceMap::parseBank(const QList<QByteArray>& f, const QByteArray& line)
{
    DeviceBank b;
    // Fields 1 to 8 are fixed and the name starts at 9. The kind is not looked up yet, since it
    // may be defined further down; parse does that at the end.
    if (f.size() < 10 || !readNumber(f.at(1), b.category) || !readNumber(f.at(2), b.templateNumber)
        || !readNumber(f.at(3), b.voices) || b.voices <= 0 || b.voices > 128 || (f.at(4) != "rw" && f.at(4) != "ro")
        || !readAddress(f.at(5), b.request) || !readAddress(f.at(6), b.header) || !readAddress(f.at(7), b.footer)
        || !readNumber(f.at(8), b.numberPosition))
        return fail(QStringLiteral("bad bank"));
    b.readOnly = f.at(4) == "ro";
    b.name = tail(line, 9);
    m_banks.push_back(b);
    return true;
}

bool CDeviceMap::parseFramedSet(const QList<QByteArray>& f)
{
    const bool multi = f.at(0) == "multi";
    // A multi record has its category in front, which shifts the other fields by one: six fields
    // in all against five for an edit buffer.
    const int at = multi ? 2 : 1;
    DeviceFramedSet s;
    if (f.size() != at + 4 || (multi && !readNumber(f.at(1), s.category)) || !readNumber(f.at(at), s.templateNumber)
        || !readAddress(f.at(at + 1), s.request) || !readAddress(f.at(at + 2), s.header)
        || !readAddress(f.at(at + 3), s.footer))
        return fail(QStringLiteral("bad framed set"));
    // A later multi record replaces an earlier one, while edit buffers add up and parse insists on
    // three.
    if (multi)
        m_multi = s;
    else
        m_editBuffers.push_back(s);
    return true;
}

bool CDeviceMap::parseParts(const QList<QByteArray>& f)
{
    const QByteArray& tag = f.at(0);
    if (tag == "multibulk" && f.size() == 3)
        return (readAddress(f.at(1), m_multipleHeader) && readAddress(f.at(2), m_multipleFooter))
               || fail(QStringLiteral("bad multiple-bulk record"));
    if (tag == "partbank" && f.size() == 5)
        return (readAddress(f.at(1), m_partMsb) && readAddress(f.at(2), m_partLsb) && readAddress(f.at(3), m_partStep)
                && readNumber(f.at(4), m_parts) && m_parts > 0 && m_parts <= 16)
               || fail(QStringLiteral("bad part bank record"));
    if (tag == "pair" && f.size() == 3) {
        int msb = 0, lsb = 0;
        // Pairs are written in hex, unlike the other numbers here; both halves must fit in 7 bits.
        if (!readNumber(f.at(1), msb, 16) || !readNumber(f.at(2), lsb, 16) || msb > 127 || lsb > 127 || msb < 0
            || lsb < 0)
            return fail(QStringLiteral("bad pair"));
        m_pairs.emplace_back(msb, lsb);
        return true;
    }
    // Also reached by a known tag with the wrong number of fields.
    return fail(QStringLiteral("unknown or misplaced record"));
}

bool CDeviceMap::parseParam(const QList<QByteArray>& f)
{
    // A parameter belongs to the block read last, so a kind or board without a block yet cannot
    // take one.
    if (!m_blocks || m_blocks->empty() || f.size() < 5)
        return fail(QStringLiteral("parameter outside a block"));
    DeviceBlock& block = m_blocks->back();
    DeviceParam p;
    if (!readAddress(f.at(1), p.address) || !readNumber(f.at(2), p.size) || p.size < 1 || p.size > 3)
        return fail(QStringLiteral("bad parameter"));
    // Offsets follow the order of the lines, not the addresses: sizes 1, 2 and 1 give offsets 0, 1
    // and 3.
    p.offset = block.params.empty() ? 0 : block.params.back().offset + block.params.back().size;
    if (f.at(3) == "s") {
        p.check = DeviceParam::Check::Set;
        for (const QByteArray& a : f.mid(4)) {
            // Every listed value is a whole parameter of 7-bit bytes.
            const QByteArray value = QByteArray::fromHex(a);
            if (a.size() != 2 * p.size || value.size() != p.size
                || std::any_of(value.cbegin(), value.cend(), [](char c) { return uchar(c) > 0x7F; }))
                return fail(QStringLiteral("bad parameter value list"));
            p.allowed.push_back(value);
        }
        if (p.allowed.empty())
            return fail(QStringLiteral("bad parameter value list"));
    } else if ((f.at(3) == "v" || f.at(3) == "b") && f.size() == 6) {
        p.check = f.at(3) == "v" ? DeviceParam::Check::Value : DeviceParam::Check::Bytes;
        // The highest value that the parameter's 7-bit bytes hold.
        const int most = p.check == DeviceParam::Check::Bytes ? 0x7F : (1 << (7 * p.size)) - 1;
        if (!readNumber(f.at(4), p.lo) || !readNumber(f.at(5), p.hi) || p.lo < 0 || p.lo > p.hi || p.hi > most)
            return fail(QStringLiteral("bad parameter range"));
    } else {
        return fail(QStringLiteral("bad parameter check"));
    }
    // Parameters may fill less than the block but not more, so reading one at its offset stays
    // inside the block's data.
    if (p.offset + p.size > block.size)
        return fail(QStringLiteral("parameters overrun block %1").arg(block.name));
    block.params.push_back(p);
    return true;
}

bool CDeviceMap::fail(const QString& why)
{
    // Returns false so that callers can report and leave in one statement, or put it after a
    // condition with ||.
    m_error = QStringLiteral("device map line %1: %2").arg(m_lineNumber).arg(why);
    qCWarning(deviceLog).noquote() << m_error;
    return false;
}

const DeviceKind* CDeviceMap::kind(int templateNumber) const
{
    const auto it = m_kinds.find(templateNumber);
    return it == m_kinds.cend() ? nullptr : &it->second;
}

const DeviceBank* CDeviceMap::bank(int category) const
{
    // Null when no bank has the category; of several with the same one, the first is found.
    const auto it =
        std::find_if(m_banks.cbegin(), m_banks.cend(), [&](const DeviceBank& b) { return b.category == category; });
    return it == m_banks.cend() ? nullptr : &*it;
}

const DeviceFramedSet* CDeviceMap::editBuffer(int templateNumber) const
{
    const auto it = std::find_if(m_editBuffers.cbegin(), m_editBuffers.cend(), [&](const DeviceFramedSet& e) {
        return e.templateNumber == templateNumber;
    });
    return it == m_editBuffers.cend() ? nullptr : &*it;
}

DeviceAddress CDeviceMap::partAddress(const DeviceAddress& base, int part) const
{
    DeviceAddress out = base;
    // Each byte is stepped by itself without a carry. With a step of 00 01 00, part 3 turns 28 02
    // 00 into 28 05 00; part 0 is the base.
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<unsigned char>(out[i] + part * m_partStep[i]);
    return out;
}

const DeviceKind* CDeviceMap::kindOf(const DeviceAddress& address) const
{
    // An address counts as a kind's when one of its parameters starts there, not when it falls
    // inside one.
    for (const auto& [number, k] : m_kinds)
        if (k.paramAt(address).first)
            return &k;
    return nullptr;
}

const DeviceBoard* CDeviceMap::boardOf(const DeviceKind& kind, const QByteArray& record) const
{
    // A record too short to hold the identification gives fewer bytes from mid and so matches no
    // board. Null means that the kind's own blocks apply.
    for (const DeviceBoard& b : m_boards)
        if (b.templateNumber == kind.templateNumber
            && record.mid(b.namedOffset, b.identification.size()) == b.identification)
            return &b;
    return nullptr;
}

std::pair<const DeviceBlock*, const DeviceParam*> CDeviceMap::paramAt(const DeviceKind& kind, const QByteArray& record,
                                                                      const DeviceAddress& address) const
{
    // The kind is asked first: an address it does not know is not looked up in a board.
    const auto found = kind.paramAt(address);
    const DeviceBoard* board = found.first ? boardOf(kind, record) : nullptr;
    if (!board)
        return found;
    // Where the board replaces the block, its parameters alone count, and an address it lacks
    // gives a null pair. A block it does not replace keeps the kind's answer.
    for (const DeviceBlock& b : board->blocks)
        if (b.name == found.first->name) {
            const DeviceParam* p = b.paramAt(address);
            return p ? std::pair{&b, p} : std::pair<const DeviceBlock*, const DeviceParam*>{};
        }
    return found;
}

QString DeviceAddressText(const DeviceAddress& address)
{
    // Three upper-case hex pairs with spaces, such as 40 00 01, not the unspaced form that
    // readAddress takes.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(address.data()), 3).toHex(' ').toUpper());
}
