/*
 * Turns a text such as "checksum:reply=3" into one fault and lets it spoil the device's outgoing
 * replies. The replies of one request go through apply, which numbers them, asks matches for the
 * first that fits the filters and hands it to strike; that edits the list itself or leaves the
 * bytes to corrupt. Where one detail alone is to be wrong, the checksum is refitted afterwards so
 * that the rest of the frame still holds. Without "always" the fault is spent after its first hit.
 */
#include "host/device/CDeviceFault.h"

#include "host/device/CDeviceFrame.h"

#include <QStringList>

namespace {

// Same order as the Kind enum: parse casts an index of this list to a Kind and text indexes it by
// one, so the two must change together.
const char* const kNames[] = {"none",
                              "checksum",
                              "byte-count",
                              "leave-out-block",
                              "extra-block",
                              "inside-block",
                              "wrong-length",
                              "truncated",
                              "no-f7",
                              "high-byte",
                              "silence",
                              "other-device",
                              "device-7f",
                              "header-elsewhere",
                              "repeat-set"};

// Needs a whole bulk dump. The sum runs from the count at index 4 through the last data byte, n -
// 6 bytes, leaving out the head, the checksum itself and F7.
void fixChecksum(QByteArray& m)
{
    const int n = int(m.size());
    m[n - 2] = char(CDeviceFrame::checksum(reinterpret_cast<const unsigned char*>(m.constData()) + 4, n - 6));
}

// The count bytes after the data changed.
void fixCount(QByteArray& m)
{
    // 200 data bytes give the count bytes 1 and 72, since 1 * 128 + 72 = 200. The checksum covers
    // them, so it is formed last.
    const int count = int(m.size()) - CDeviceFrame::kDumpOverhead;
    m[4] = char((count >> 7) & 0x7F);
    m[5] = char(count & 0x7F);
    fixChecksum(m);
}

bool isDump(const QByteArray& m)
{
    return m.size() >= CDeviceFrame::kDumpOverhead && (m.at(2) & 0x70) == CDeviceFrame::kBulkDump;
}

} // namespace

QStringList CDeviceFault::names()
{
    QStringList out;
    for (const char* n : kNames)
        out.append(QString::fromLatin1(n));
    return out;
}

bool CDeviceFault::parse(const QString& text, CDeviceFault& out)
{
    // A fresh fault also clears m_spent, so a fault parsed again can strike again. After a false
    // return, out may be partly filled.
    out = CDeviceFault();
    const QStringList parts = text.split(QLatin1Char(':'));
    const qsizetype kind = names().indexOf(parts.first());
    // Index 0 is "none" and -1 an unknown name; neither can be asked for.
    if (kind <= 0)
        return false;
    out.kind = Kind(kind);
    for (const QString& p : parts.mid(1)) {
        const QString key = p.section(QLatin1Char('='), 0, 0), value = p.section(QLatin1Char('='), 1);
        bool ok = true;
        if (key == QLatin1String("reply"))
            out.reply = value.toInt(&ok);
        else if (key == QLatin1String("block"))
            out.block = value;
        else if (key == QLatin1String("set"))
            out.set = value;
        else if (p == QLatin1String("always"))
            out.always = true;
        else
            ok = false;
        if (!ok || out.reply < 0)
            return false;
    }
    return true;
}

QString CDeviceFault::text() const
{
    QString out = QString::fromLatin1(kNames[kind]);
    if (reply)
        out += QStringLiteral(":reply=%1").arg(reply);
    if (!block.isEmpty())
        out += QStringLiteral(":block=") + block;
    if (!set.isEmpty())
        out += QStringLiteral(":set=") + set;
    return always ? out + QStringLiteral(":always") : out;
}

bool CDeviceFault::matches(const DeviceReply& r, int number) const
{
    // Filters left at 0 or empty let any reply through; those given must all fit.
    if ((reply && number != reply) || (!block.isEmpty() && r.block != block) || (!set.isEmpty() && r.set != set))
        return false;
    switch (kind) {
    case LeaveOutBlock:
    case ExtraBlock:
    case InsideBlock:
    case WrongLength:
        // These kinds reshape a dump, so a single reply of another sort is passed over.
        return r.role == DeviceReply::Block || (r.role == DeviceReply::Single && isDump(r.bytes));
    case HeaderElsewhere:
    case RepeatSet:
        return !r.set.isEmpty();
    default:
        return true;
    }
}

bool CDeviceFault::apply(std::vector<DeviceReply>& replies, int& replyCount)
{
    // The count advances even when no fault is set or it is spent. With 5 replies counted before,
    // the second of this request is number 7.
    const int first = replyCount;
    replyCount += int(replies.size());
    if (kind == None || m_spent)
        return false;
    for (size_t i = 0; i < replies.size(); ++i) {
        if (!matches(replies[i], first + int(i) + 1))
            continue;
        strike(replies, i);
        m_spent = !always;
        // Returns at once, as strike may have erased or added elements; even a lasting fault
        // strikes one reply per call.
        return true;
    }
    return false;
}

void CDeviceFault::strike(std::vector<DeviceReply>& replies, size_t at) const
{
    // A copy, because the branches below change the list it comes from.
    const QString setName = replies[at].set;
    switch (kind) {
    case LeaveOutBlock:
        replies.erase(replies.begin() + qsizetype(at));
        return;
    case ExtraBlock:
        replies.insert(replies.begin() + qsizetype(at) + 1, replies[at]);
        replies[at + 1].fault = QString::fromLatin1(kNames[kind]);
        return;
    case Silence:
        replies.clear();
        return;
    case HeaderElsewhere:
        for (DeviceReply& r : replies)
            if (r.set == setName && r.role == DeviceReply::Header) {
                // The third address byte moves on by one, 7F wrapping to 00; the footer keeps its
                // address.
                r.bytes[CDeviceFrame::kDumpAddressAt + 2] =
                    char((r.bytes.at(CDeviceFrame::kDumpAddressAt + 2) + 1) & 0x7F);
                fixChecksum(r.bytes);
            }
        return;
    case RepeatSet: {
        // Collected apart, since inserting into replies while looping over it would invalidate the
        // iterators.
        std::vector<DeviceReply> again;
        for (const DeviceReply& r : replies)
            if (r.set == setName) {
                again.push_back(r);
                again.back().fault = QString::fromLatin1(kNames[kind]);
            }
        replies.insert(replies.end(), again.cbegin(), again.cend());
        return;
    }
    default:
        corrupt(kind, replies[at].bytes);
        replies[at].fault = QString::fromLatin1(kNames[kind]);
    }
}

void CDeviceFault::corrupt(Kind kind, QByteArray& m)
{
    const int n = int(m.size());
    switch (kind) {
    case WrongChecksum:
        // Flipping the lowest bit gives a different value that still fits in 7 bits.
        m[n - 2] = char(m.at(n - 2) ^ 0x01);
        break;
    case WrongByteCount:
        // The checksum covers the count: made to fit, only the count is wrong.
        m[5] = char((m.at(5) + 1) & 0x7F);
        fixChecksum(m);
        break;
    case InsideBlock:
        m[CDeviceFrame::kDumpAddressAt + 2] = char((m.at(CDeviceFrame::kDumpAddressAt + 2) + 1) & 0x7F);
        fixChecksum(m);
        break;
    case WrongLength:
        // In a dump with data, n - 3 is the last data byte, before the checksum and F7.
        m.remove(n - 3, 1);
        fixCount(m);
        break;
    case Truncated:
        m.truncate(n / 2);
        m.append(char(0xF7));
        break;
    case NoF7:
        m.chop(1);
        break;
    case HighByte:
        m[n - 3] = char(m.at(n - 3) | 0x80);
        break;
    case OtherDevice:
        // The kind bits stay; device 15 wraps to 0.
        m[2] = char((m.at(2) & 0x70) | ((m.at(2) + 1) & 0x0F));
        break;
    case DeviceByte7F:
        m[2] = char(0x7F);
        break;
    default:
        break;
    }
}
