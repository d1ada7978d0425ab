/*
 * Answers raw device messages against a memory image: handle() parses one, checks it and returns a
 * verdict, adding the messages to send back when it was a request. Parameter changes, and block
 * dumps outside a set, are stored at once. A dump set spans several calls: its header opens it in
 * m_open, its blocks are staged there, and its footer makes closeSet() write the whole record or
 * drop it. The order of messages therefore matters. m_currentKind, which follows the last edit set
 * stored, decides which edit-buffer request gets an answer.
 */
#include "host/device/CDeviceEngine.h"

#include <algorithm>
#include <utility>

namespace {

DeviceVerdict accepted(const QString& text)
{
    return {DeviceVerdict::Accepted, text};
}

DeviceVerdict ignored(const QString& text)
{
    return {DeviceVerdict::Ignored, text};
}

DeviceVerdict rejected(const QString& text)
{
    return {DeviceVerdict::Rejected, text};
}

QString address(const DeviceAddress& a)
{
    return DeviceAddressText(a);
}

} // namespace

CDeviceEngine::CDeviceEngine(const CDeviceMap& map, CDeviceMemory& memory) : m_map(map), m_memory(memory)
{
}

DeviceVerdict CDeviceEngine::handle(const QByteArray& message, std::vector<DeviceReply>& replies)
{
    // Channel messages are told by their first byte and taken out here, before the frame parser;
    // an empty message goes on to the parser.
    if (!message.isEmpty() && CDeviceFrame::isChannelStatus(static_cast<unsigned char>(message[0])))
        return channelMessage(message);
    const CDeviceFrame::Parsed m = CDeviceFrame::parse(message);
    if (!m.error.isEmpty())
        return rejected(m.error);
    if (!m.ours)
        return ignored(QStringLiteral("another maker or model"));
    // Compared only once the frame is known to be for this model. A foreign number is ignored, not
    // rejected: the message may be well formed but meant for another unit.
    if (m.device != m_device)
        return ignored(QStringLiteral("device number %1").arg(m.device));
    switch (m.kind) {
    case CDeviceFrame::kParameterChange:
        return parameterChange(m);
    case CDeviceFrame::kParameterRequest:
        return parameterRequest(m, replies);
    case CDeviceFrame::kBulkRequest:
        return bulkRequest(m, replies);
    // Whatever is neither a change nor one of the two requests is handled as a bulk dump.
    default:
        return dump(m);
    }
}

// The tone generator would sound a note; this one only says what it got.
DeviceVerdict CDeviceEngine::channelMessage(const QByteArray& message)
{
    const auto* b = reinterpret_cast<const unsigned char*>(message.constData());
    const int n = int(message.size());
    // The length the status byte calls for is checked first, so the data bytes are examined only
    // in a message of the right size. A data byte has its top bit clear; 0x80 or more would be a
    // new status.
    if (n != CDeviceFrame::channelMessageLength(b[0])
        || std::any_of(b + 1, b + n, [](unsigned char c) { return c >= 0x80; }))
        return rejected(
            QStringLiteral("channel message: %1 is not a whole message").arg(QString::fromLatin1(message.toHex(' '))));
    // The low four bits count channels from 0, the text from 1: status 0x93 is a note on for
    // channel 4.
    const int channel = (b[0] & 0x0F) + 1;
    switch (b[0] & 0xF0) {
    case 0x90:
        return ignored(QStringLiteral("note on, channel %1, note %2, velocity %3").arg(channel).arg(b[1]).arg(b[2]));
    case 0x80:
        return ignored(QStringLiteral("note off, channel %1, note %2, velocity %3").arg(channel).arg(b[1]).arg(b[2]));
    default:
        return ignored(QStringLiteral("channel message %1").arg(QString::fromLatin1(message.toHex(' '))));
    }
}

DeviceVerdict CDeviceEngine::parameterChange(const CDeviceFrame::Parsed& m)
{
    // A plug-in voice's native parameters are those of the board its edit buffer names.
    const DeviceParam* p = m_memory.paramAt(m.address).second;
    if (!p)
        return rejected(QStringLiteral("parameter change: unknown address %1").arg(address(m.address)));
    // The size must match before accepts() runs, since that gets a bare pointer and cannot tell
    // how many bytes lie behind it.
    if (m.data.size() != p->size)
        return rejected(QStringLiteral("parameter change at %1: %2 bytes for a parameter of %3")
                            .arg(address(m.address))
                            .arg(m.data.size())
                            .arg(p->size));
    if (!p->accepts(reinterpret_cast<const unsigned char*>(m.data.constData())))
        return rejected(QStringLiteral("parameter change at %1: value out of range").arg(address(m.address)));
    m_memory.storeParameter(m.address, m.data);
    return accepted(QStringLiteral("parameter change at %1 stored").arg(address(m.address)));
}

DeviceVerdict CDeviceEngine::parameterRequest(const CDeviceFrame::Parsed& m, std::vector<DeviceReply>& replies)
{
    // An empty value stands for an address the memory does not know. A known one is answered in
    // the form of a parameter change, so the reply can be read like a change sent to the device.
    const QByteArray value = m_memory.parameter(m.address);
    if (value.isEmpty())
        return rejected(QStringLiteral("parameter request: unknown address %1").arg(address(m.address)));
    replies.push_back({CDeviceFrame::parameterChange(m_device, m.address, value), DeviceReply::Single, {}, {}, {}});
    return accepted(QStringLiteral("parameter request at %1 answered").arg(address(m.address)));
}

// Queues a set in the order dump() expects to receive one: an empty header, the blocks in the
// kind's order, an empty footer. A kind with three blocks gives five replies. Each block is cut
// from the record by its offset and size.
void CDeviceEngine::replySet(const DeviceKind& kind, const QByteArray& record, const DeviceAddress& header,
                             const DeviceAddress& footer, const QString& set, std::vector<DeviceReply>& replies) const
{
    replies.push_back({CDeviceFrame::bulkDump(m_device, header, {}), DeviceReply::Header, {}, set, {}});
    for (const DeviceBlock& b : kind.blocks)
        replies.push_back({CDeviceFrame::bulkDump(m_device, b.first, record.mid(b.offset, b.size)),
                           DeviceReply::Block,
                           b.name,
                           set,
                           {}});
    replies.push_back({CDeviceFrame::bulkDump(m_device, footer, {}), DeviceReply::Footer, {}, set, {}});
}

// Tries whole sets first (edit buffers, multi, bank voices) and single blocks last; the first
// match answers. Relies on the map having a kind for each template number that its sets and banks
// name, as the pointer from kind() is used directly.
DeviceVerdict CDeviceEngine::bulkRequest(const CDeviceFrame::Parsed& m, std::vector<DeviceReply>& replies)
{
    for (const DeviceFramedSet& e : m_map.editBuffers()) {
        if (e.request != m.address)
            continue;
        // Just the current kind's edit buffer is sent as a set: with kind 1 current, a request for
        // kind 2 is ignored and gets no reply.
        if (e.templateNumber != m_currentKind)
            return ignored(QStringLiteral("edit-buffer request of kind %1: the edit buffer holds kind %2")
                               .arg(e.templateNumber)
                               .arg(m_currentKind));
        replySet(*m_map.kind(e.templateNumber),
                 m_memory.editBuffer(e.templateNumber),
                 e.header,
                 e.footer,
                 QStringLiteral("edit %1").arg(e.templateNumber),
                 replies);
        return accepted(QStringLiteral("edit buffer of kind %1 sent").arg(e.templateNumber));
    }
    const DeviceFramedSet& multi = m_map.multi();
    if (multi.request == m.address) {
        replySet(*m_map.kind(multi.templateNumber),
                 m_memory.multi(),
                 multi.header,
                 multi.footer,
                 QStringLiteral("multi"),
                 replies);
        return accepted(QStringLiteral("multi sent"));
    }
    for (const DeviceBank& b : m_map.banks()) {
        // A negative result means the address lies outside this bank; 0 is a valid voice.
        // Read-only banks are answered as well, since the flag bars only the header of an incoming
        // set.
        const int voice = b.voiceOf(b.request, m.address);
        if (voice < 0)
            continue;
        replySet(*m_map.kind(b.templateNumber),
                 m_memory.voice(b.category, voice),
                 b.numbered(b.header, voice),
                 b.numbered(b.footer, voice),
                 QStringLiteral("bank %1 voice %2").arg(b.category).arg(voice),
                 replies);
        return accepted(QStringLiteral("%1 voice %2 sent").arg(b.name).arg(voice));
    }
    for (const auto& [number, kind] : m_map.kinds()) {
        const DeviceBlock* b = kind.blockAt(m.address);
        if (!b)
            continue;
        // The multi shares the list of kinds but has its own record; the other kinds are read from
        // their edit buffers, whichever kind is current.
        const QByteArray record = number == multi.templateNumber ? m_memory.multi() : m_memory.editBuffer(number);
        replies.push_back({CDeviceFrame::bulkDump(m_device, b->first, record.mid(b->offset, b->size)),
                           DeviceReply::Single,
                           b->name,
                           {},
                           {}});
        return accepted(QStringLiteral("block %1 sent").arg(b->name));
    }
    return rejected(QStringLiteral("bulk request: unknown address %1").arg(address(m.address)));
}

// Describes the set a header would open, with no blocks staged yet, or nothing if the address is
// no header. It changes no state, so dump() can use it as a plain test and frame() to open the
// set. Category and voice matter for bank sets alone; an edit set carries -1 and 0 there.
std::optional<CDeviceEngine::OpenSet> CDeviceEngine::setOpenedBy(const DeviceAddress& header) const
{
    OpenSet s;
    const DeviceFramedSet& multi = m_map.multi();
    if (multi.header == header) {
        s = {OpenSet::Multi,
             multi.category,
             0,
             m_map.kind(multi.templateNumber),
             multi.footer,
             QStringLiteral("multi"),
             {}};
        return s;
    }
    for (const DeviceFramedSet& e : m_map.editBuffers())
        if (e.header == header) {
            s = {OpenSet::Edit,
                 -1,
                 0,
                 m_map.kind(e.templateNumber),
                 e.footer,
                 QStringLiteral("edit %1").arg(e.templateNumber),
                 {}};
            return s;
        }
    for (const DeviceBank& b : m_map.banks()) {
        const int voice = b.voiceOf(b.header, header);
        if (voice >= 0) {
            s = {OpenSet::Bank,
                 b.category,
                 voice,
                 m_map.kind(b.templateNumber),
                 b.numbered(b.footer, voice),
                 QStringLiteral("bank %1 voice %2").arg(b.category).arg(voice),
                 {}};
            return s;
        }
    }
    return std::nullopt;
}

// True for the footer of any set in the map, open or not; frame() decides whether it fits the open
// one.
bool CDeviceEngine::isFooter(const DeviceAddress& a) const
{
    if (m_map.multi().footer == a)
        return true;
    if (std::any_of(m_map.editBuffers().cbegin(), m_map.editBuffers().cend(), [&](const DeviceFramedSet& e) {
            return e.footer == a;
        }))
        return true;
    return std::any_of(
        m_map.banks().cbegin(), m_map.banks().cend(), [&](const DeviceBank& b) { return b.voiceOf(b.footer, a) >= 0; });
}

DeviceVerdict CDeviceEngine::dump(const CDeviceFrame::Parsed& m)
{
    // Frame addresses are sorted out before blocks are looked up, because they mark the bounds of
    // a set and must come without data.
    const bool frameAddress = m.address == m_map.multipleBulkHeader() || m.address == m_map.multipleBulkFooter()
                              || isFooter(m.address) || setOpenedBy(m.address).has_value();
    if (!frameAddress)
        return block(m);
    if (!m.data.isEmpty())
        return rejected(
            QStringLiteral("header or footer at %1 with %2 data bytes").arg(address(m.address)).arg(m.data.size()));
    return frame(m);
}

DeviceVerdict CDeviceEngine::frame(const CDeviceFrame::Parsed& m)
{
    // The multiple-bulk pair is a bracket around sets: the flag only checks that a footer follows
    // a header, and sets are handled the same inside and outside it.
    if (m.address == m_map.multipleBulkHeader()) {
        m_multipleBulk = true;
        return accepted(QStringLiteral("multiple-bulk header"));
    }
    if (m.address == m_map.multipleBulkFooter()) {
        if (!m_multipleBulk)
            return rejected(QStringLiteral("multiple-bulk footer without header"));
        m_multipleBulk = false;
        return accepted(QStringLiteral("multiple-bulk footer"));
    }
    // The open set's own footer must be tried before isFooter(), which would match it too and
    // reject it. Any other footer is rejected and leaves the open set as it was.
    if (m_open && m_open->footer == m.address)
        return closeSet();
    if (isFooter(m.address))
        return rejected(QStringLiteral("footer at %1 without its header").arg(address(m.address)));
    // Holds a value here: dump() passes on frame addresses only, and the branches above have
    // returned for all but the set headers.
    std::optional<OpenSet> next = setOpenedBy(m.address);
    // Refused before m_open is touched, so a set that was already open stays open.
    if (next->target == OpenSet::Bank && m_map.bank(next->category)->readOnly)
        return rejected(QStringLiteral("header of read-only %1").arg(next->name));
    // The new set is open from here on even when the verdict is a rejection, which then reports
    // the loss of the earlier set. If "edit 1" is open and the multi's header arrives, edit 1's
    // staged blocks are gone and the multi's can follow.
    const std::optional<OpenSet> dropped = std::exchange(m_open, next);
    if (dropped)
        return rejected(QStringLiteral("header of %1 while %2 was open: %2 dropped").arg(next->name, dropped->name));
    return accepted(QStringLiteral("header of %1").arg(next->name));
}

// The size comes first: each parameter is then read at its offset within the data, which a shorter
// block would not reach.
DeviceVerdict CDeviceEngine::check(const DeviceBlock& block, const QByteArray& data)
{
    if (data.size() != block.size)
        return rejected(QStringLiteral("block %1: %2 bytes, not %3").arg(block.name).arg(data.size()).arg(block.size));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    for (const DeviceParam& p : block.params)
        if (!p.accepts(bytes + p.offset))
            return rejected(QStringLiteral("block %1: value out of range at %2").arg(block.name, address(p.address)));
    return accepted(QStringLiteral("block %1").arg(block.name));
}

// Inside an open set a block is staged and memory stays unchanged; outside one it is stored
// directly. A block that fails its check is not staged, but the set stays open, so it can be sent
// again before the footer.
DeviceVerdict CDeviceEngine::block(const CDeviceFrame::Parsed& m)
{
    if (m_open) {
        const DeviceBlock* b = m_open->kind->blockAt(m.address);
        if (!b)
            return rejected(QStringLiteral("block in %1: unknown address %2").arg(m_open->name, address(m.address)));
        DeviceVerdict v = check(*b, m.data);
        if (v.kind == DeviceVerdict::Accepted) {
            // The block's pointer serves as its identity: closeSet() counts the staged blocks by
            // comparing it.
            m_open->blocks.emplace_back(b, m.data);
            v.text += QStringLiteral(" staged for %1").arg(m_open->name);
        }
        return v;
    }
    for (const auto& [number, kind] : m_map.kinds()) {
        const DeviceBlock* b = kind.blockAt(m.address);
        if (!b)
            continue;
        DeviceVerdict v = check(*b, m.data);
        if (v.kind == DeviceVerdict::Accepted) {
            const bool multi = number == m_map.multi().templateNumber;
            QByteArray record = multi ? m_memory.multi() : m_memory.editBuffer(number);
            // Changes one block within the full record. As check() has matched the sizes, the
            // record keeps its length: a block of 4 bytes at offset 10 replaces bytes 10 to 13.
            // The current kind does not change.
            record.replace(b->offset, b->size, m.data);
            multi ? m_memory.setMulti(record) : m_memory.setEditBuffer(number, record);
            v.text += QStringLiteral(" stored");
        }
        return v;
    }
    return rejected(QStringLiteral("bulk dump: unknown address %1").arg(address(m.address)));
}

// Needs an open set, which frame() ensures. The set is taken out of m_open first, so it is closed
// whether it is stored or dropped.
DeviceVerdict CDeviceEngine::closeSet()
{
    const OpenSet set = *std::exchange(m_open, std::nullopt);
    const DeviceKind& kind = *set.kind;
    for (const DeviceBlock& b : kind.blocks) {
        // Blocks may arrive in any order, but each must be there exactly once: a count of 0 is
        // reported as missing, 2 or more as repeated. Nothing has been written yet, so a dropped
        // set leaves memory as it was.
        const auto n =
            std::count_if(set.blocks.cbegin(), set.blocks.cend(), [&](const auto& s) { return s.first == &b; });
        if (n != 1)
            return rejected(
                QStringLiteral("set %1 dropped: block %2 %3")
                    .arg(set.name, b.name, n == 0 ? QStringLiteral("missing") : QStringLiteral("repeated")));
    }
    // Built afresh rather than from the stored record: bytes that no block covers become zero.
    QByteArray record(kind.recordSize, '\0');
    for (const auto& [b, data] : set.blocks)
        record.replace(b->offset, b->size, data);
    switch (set.target) {
    case OpenSet::Bank:
        m_memory.setVoice(set.category, set.voice, record);
        break;
    case OpenSet::Edit:
        m_memory.setEditBuffer(kind.templateNumber, record);
        // A whole edit set also switches the current kind: after one of kind 2, bulkRequest()
        // sends the edit buffer of kind 2 and ignores a request for that of kind 1.
        m_currentKind = kind.templateNumber;
        break;
    case OpenSet::Multi:
        m_memory.setMulti(record);
        break;
    }
    return accepted(QStringLiteral("set %1 stored").arg(set.name));
}
