/*
 * Builds and keeps the simulated device's records from the layouts in CDeviceMap. fill() makes the
 * edit buffers and the multi at once but leaves the bank slots empty; voice() computes a bank
 * voice on each read until setVoice() stores one. A single parameter is found in two steps: its
 * address gives the kind, then the current record of that kind decides the layout, so bytes
 * already stored affect where the next read or write lands. The whole-record setters refuse a
 * wrong size, which keeps block and parameter offsets inside the record.
 */
#include "host/device/CDeviceMemory.h"

#include <QStringList>

namespace {

// A small integer hash: the same inputs give the same byte on every run.
quint32 mix(quint32 a, quint32 b, quint32 c, quint32 d)
{
    quint32 h = 0x9E3779B9u;
    for (quint32 v : {a, b, c, d}) {
        // The running h is shifted into each round, so the order of the inputs counts: (1, 2, 0,
        // 0) and (2, 1, 0, 0) go through different states.
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    return h;
}

// Picks from h a value that the parameter's check allows and writes it at out. The modulus needs
// hi >= lo, and Check::Set needs at least one entry in allowed.
void fillParam(const DeviceParam& p, unsigned char* out, quint32 h)
{
    switch (p.check) {
    case DeviceParam::Check::Value: {
        const int value = p.lo + int(h % quint32(p.hi - p.lo + 1));
        // Splits the value into 7-bit bytes, highest first, working back from the last byte: 200
        // in two bytes becomes 1, then 72.
        for (int k = p.size - 1, v = value; k >= 0; --k, v >>= 7)
            out[k] = static_cast<unsigned char>(v & 0x7F);
        break;
    }
    case DeviceParam::Check::Bytes:
        // Hashing k together with h gives each byte its own draw between lo and hi; h alone would
        // repeat one byte throughout.
        for (int k = 0; k < p.size; ++k)
            out[k] = static_cast<unsigned char>(p.lo + int(mix(h, k, 0, 0) % quint32(p.hi - p.lo + 1)));
        break;
    case DeviceParam::Check::Set: {
        const QByteArray& a = p.allowed.at(h % p.allowed.size());
        // Copies the entry's full length, not p.size, so the entries must be as long as the
        // parameter.
        std::copy(a.cbegin(), a.cend(), out);
        break;
    }
    }
}

} // namespace

// The map is kept by reference and the bank slots point into it, so it must be loaded beforehand
// and outlive this object unchanged.
CDeviceMemory::CDeviceMemory(const CDeviceMap& map) : m_map(map)
{
    fill();
}

QString CDeviceMemory::bankCode(const QString& bankName)
{
    const QStringList words = bankName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("??");
    if (words.first().contains(QLatin1Char('-')))
        return words.first().section(QLatin1Char('-'), -1).left(2);
    // Without a hyphen, the code is the first word's initial plus a closing digit, or else the
    // second word's initial: "Normal Preset" gives "NP" and a lone "Drum" gives "D?".
    const QChar last = bankName.back();
    const QChar second = last.isDigit() ? last : (words.size() > 1 ? words.at(1).front() : QLatin1Char('?'));
    return QString(words.first().front()) + second;
}

QByteArray CDeviceMemory::make(const DeviceKind& kind, int seed, int voice) const
{
    QByteArray record(kind.recordSize, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(record.data());
    for (int b = 0; b < int(kind.blocks.size()); ++b) {
        const DeviceBlock& block = kind.blocks[b];
        for (const DeviceParam& p : block.params)
            fillParam(
                p, bytes + block.offset + p.offset, mix(quint32(seed), quint32(voice), quint32(b), quint32(p.offset)));
    }
    return record;
}

void CDeviceMemory::writeName(const DeviceKind& kind, QByteArray& record, const QString& name) const
{
    const auto [block, param] = kind.paramAt(kind.nameAddress);
    if (!block || kind.nameLength <= 0 || block->offset + param->offset + kind.nameLength > record.size())
        return;
    // Pads with spaces or cuts to exactly nameLength, so the record keeps its size: with a length
    // of 4, "N1-005" is stored as "N1-0".
    const QByteArray text = name.toLatin1().leftJustified(kind.nameLength, ' ', true);
    record.replace(block->offset + param->offset, kind.nameLength, text);
}

void CDeviceMemory::fill()
{
    // Dropping the slots also drops the voices stored by setVoice().
    m_banks.clear();
    for (const DeviceBank& bank : m_map.banks()) {
        auto& voices = m_banks[bank.category];
        for (int v = 0; v < bank.voices; ++v)
            voices.push_back({&bank, v, QByteArray()});
    }
    for (const DeviceFramedSet& e : m_map.editBuffers()) {
        const DeviceKind& kind = *m_map.kind(e.templateNumber);
        m_editBuffers[e.templateNumber] = make(kind, kEditSeed + e.templateNumber, 0);
        writeName(kind, m_editBuffers[e.templateNumber], QStringLiteral("Edit %1").arg(kind.name));
    }
    m_multi = make(*m_map.kind(m_map.multi().templateNumber), kMultiSeed, 0);
    // Each part selects a bank the editor knows.
    const auto& pairs = m_map.partBankPairs();
    // Runs after m_multi is made, since setPartBank() writes into it. The list of pairs must not
    // be empty when the map has parts.
    for (int part = 0; part < m_map.parts(); ++part) {
        const auto& [msb, lsb] = pairs.at(mix(kMultiSeed, quint32(part), 0, 0) % pairs.size());
        setPartBank(part, msb, lsb);
    }
}

// The category serves as the seed and the slot number as the voice, so repeated calls give equal
// bytes. Slot 5 of "Normal User 1" is named "N1-005", as far as the kind's name length allows.
QByteArray CDeviceMemory::madeVoice(const VoiceSlot& slot) const
{
    const DeviceKind& kind = *m_map.kind(slot.bank->templateNumber);
    QByteArray record = make(kind, slot.bank->category, slot.number);
    writeName(
        kind, record, QStringLiteral("%1-%2").arg(bankCode(slot.bank->name)).arg(slot.number, 3, 10, QLatin1Char('0')));
    return record;
}

QByteArray CDeviceMemory::voice(int category, int voice) const
{
    const auto it = m_banks.find(category);
    if (it == m_banks.cend() || voice < 0 || voice >= int(it->second.size()))
        return QByteArray();
    const VoiceSlot& slot = it->second[voice];
    // Null marks a slot that was never written. The made record is not stored in the slot, so
    // reading leaves the memory unchanged.
    return slot.written.isNull() ? madeVoice(slot) : slot.written;
}

QByteArray CDeviceMemory::editBuffer(int templateNumber) const
{
    return m_editBuffers.count(templateNumber) ? m_editBuffers.at(templateNumber) : QByteArray();
}

QByteArray CDeviceMemory::multi() const
{
    return m_multi;
}

bool CDeviceMemory::setVoice(int category, int voice, const QByteArray& record)
{
    const auto it = m_banks.find(category);
    if (it == m_banks.end() || voice < 0 || voice >= int(it->second.size()))
        return false;
    VoiceSlot& slot = it->second[voice];
    if (record.size() != m_map.kind(slot.bank->templateNumber)->recordSize)
        return false;
    slot.written = record;
    return true;
}

bool CDeviceMemory::setEditBuffer(int templateNumber, const QByteArray& record)
{
    const auto it = m_editBuffers.find(templateNumber);
    // Only templates for which fill() made a buffer are accepted; a new one is not added.
    if (it == m_editBuffers.end() || it->second.size() != record.size())
        return false;
    it->second = record;
    return true;
}

bool CDeviceMemory::setMulti(const QByteArray& record)
{
    if (record.size() != m_multi.size())
        return false;
    m_multi = record;
    return true;
}

QByteArray CDeviceMemory::blockOf(const DeviceKind& kind, const QByteArray& record, const QString& blockName)
{
    for (const DeviceBlock& b : kind.blocks)
        if (b.name == blockName)
            return record.mid(b.offset, b.size);
    return QByteArray();
}

// The multi lives in its own member, so it is tested before the edit buffers. The pointer leads to
// the live record, letting writeAt() change it in place.
QByteArray* CDeviceMemory::recordHolding(const DeviceKind& kind)
{
    if (kind.templateNumber == m_map.multi().templateNumber)
        return &m_multi;
    const auto it = m_editBuffers.find(kind.templateNumber);
    return it == m_editBuffers.end() ? nullptr : &it->second;
}

QByteArray CDeviceMemory::recordOf(const DeviceKind& kind) const
{
    return kind.templateNumber == m_map.multi().templateNumber ? m_multi : editBuffer(kind.templateNumber);
}

bool CDeviceMemory::writeAt(QByteArray& record, const DeviceKind& kind, const DeviceAddress& address,
                            const QByteArray& value) const
{
    // The layout follows the record as it stands before this write. Only the length of the value
    // is checked here, not its range, and a refusal leaves the record as it was.
    const auto [block, param] = m_map.paramAt(kind, record, address);
    if (!param || value.size() != param->size)
        return false;
    record.replace(block->offset + param->offset, param->size, value);
    return true;
}

std::pair<const DeviceBlock*, const DeviceParam*> CDeviceMemory::paramAt(const DeviceAddress& address) const
{
    const DeviceKind* kind = m_map.kindOf(address);
    return kind ? m_map.paramAt(*kind, recordOf(*kind), address) : std::pair<const DeviceBlock*, const DeviceParam*>{};
}

bool CDeviceMemory::storeParameter(const DeviceAddress& address, const QByteArray& value)
{
    const DeviceKind* kind = m_map.kindOf(address);
    QByteArray* record = kind ? recordHolding(*kind) : nullptr;
    return record && writeAt(*record, *kind, address, value);
}

QByteArray CDeviceMemory::parameter(const DeviceAddress& address) const
{
    const DeviceKind* kind = m_map.kindOf(address);
    // One copy serves both the lookup and the read, so the layout matches the bytes returned.
    const QByteArray record = kind ? recordOf(*kind) : QByteArray();
    const auto [block, param] =
        kind ? m_map.paramAt(*kind, record, address) : std::pair<const DeviceBlock*, const DeviceParam*>{};
    return param ? record.mid(block->offset + param->offset, param->size) : QByteArray();
}

// Each byte is stored separately through the multi's layout. If an address does not lead to a
// one-byte parameter, that write changes nothing and the caller is not told.
void CDeviceMemory::setPartBank(int part, int msb, int lsb)
{
    const DeviceKind* multi = m_map.kind(m_map.multi().templateNumber);
    writeAt(m_multi, *multi, m_map.partBankMsb(part), QByteArray(1, char(msb)));
    writeAt(m_multi, *multi, m_map.partBankLsb(part), QByteArray(1, char(lsb)));
}
