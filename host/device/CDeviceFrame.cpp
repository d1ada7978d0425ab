/*
 * Builds and takes apart the device's messages. The builders share one four-byte head and append
 * address, data and F7, a bulk dump adding its count and checksum. In the other direction, parse
 * checks the framing common to all kinds before it reads fields, then leaves dumps to parseDump;
 * the result carries an error text instead of throwing. Channel messages take a separate path,
 * where splitChannelMessages cuts a byte run into messages by the length their status implies.
 */
#include "host/device/CDeviceFrame.h"

#include <algorithm>

namespace {

// Kind and device number share the third byte: a parameter change for device 2 gives 12 hex. The
// mask keeps the number out of the kind bits.
QByteArray head(int kind, int device)
{
    QByteArray out;
    out.append(char(0xF0)).append(char(CDeviceFrame::kMaker)).append(char(kind | (device & 0x0F)));
    return out.append(char(CDeviceFrame::kModel));
}

QByteArray addressBytes(const DeviceAddress& address)
{
    return QByteArray(reinterpret_cast<const char*>(address.data()), 3);
}

} // namespace

unsigned char CDeviceFrame::checksum(const unsigned char* bytes, int count)
{
    unsigned sum = 0;
    for (int i = 0; i < count; ++i)
        sum += bytes[i];
    // The outer mask is for a sum whose low bits are 0: 0x80 becomes 0 instead of a byte with the
    // high bit set. A sum of 0x81 gives 0x7F.
    return static_cast<unsigned char>((0x80 - (sum & 0x7F)) & 0x7F);
}

QByteArray CDeviceFrame::bulkDump(int device, const DeviceAddress& address, const QByteArray& data)
{
    // Built apart from the head, so the checksum covers exactly count, address and data. Two 7-bit
    // count bytes describe at most 16383 data bytes, which the caller must keep to.
    QByteArray body;
    body.append(char((data.size() >> 7) & 0x7F)).append(char(data.size() & 0x7F));
    body.append(addressBytes(address)).append(data);
    body.append(char(checksum(reinterpret_cast<const unsigned char*>(body.constData()), int(body.size()))));
    return head(kBulkDump, device).append(body).append(char(0xF7));
}

QByteArray CDeviceFrame::parameterChange(int device, const DeviceAddress& address, const QByteArray& data)
{
    return head(kParameterChange, device).append(addressBytes(address)).append(data).append(char(0xF7));
}

QByteArray CDeviceFrame::request(int kind, int device, const DeviceAddress& address)
{
    return head(kind, device).append(addressBytes(address)).append(char(0xF7));
}

CDeviceFrame::Parsed CDeviceFrame::parse(const QByteArray& message)
{
    Parsed out;
    const auto* b = reinterpret_cast<const unsigned char*>(message.constData());
    const int n = int(message.size());
    // The length test comes first, so an empty message is not indexed.
    if (n < 2 || b[0] != 0xF0 || b[n - 1] != 0xF7) {
        out.error = QStringLiteral("framing: not F0 ... F7");
        return out;
    }
    if (std::any_of(b + 1, b + n - 1, [](unsigned char c) { return c >= 0x80; })) {
        out.error = QStringLiteral("framing: a byte of 0x80 or more inside");
        return out;
    }
    // Eight bytes are the least: four of head, three of address and F7. Past this test the head
    // and address can be read.
    if (n < kAddressAt + 4) {
        out.error = QStringLiteral("framing: shorter than a request");
        return out;
    }
    // Another maker or model sets no error here; the caller has to look at ours.
    out.ours = b[1] == kMaker && b[3] == kModel;
    out.kind = b[2] & 0x70;
    out.device = b[2] & 0x0F;
    if (out.kind == kBulkDump)
        return parseDump(message, out);
    std::copy(b + kAddressAt, b + kAddressAt + 3, out.address.begin());
    // Drops the seven bytes before the data and the closing F7, so a message of 9 bytes holds one
    // data byte.
    out.data = message.mid(kAddressAt + 3, n - kAddressAt - 4);
    if (out.kind != kParameterChange && !out.data.isEmpty())
        out.error = QStringLiteral("length: a request carries no data");
    else if (out.kind != kParameterChange && out.kind != kBulkRequest && out.kind != kParameterRequest)
        out.error = QStringLiteral("unknown message kind");
    return out;
}

// Takes the result by value, with ours, kind and device already filled in; on an error these stay,
// while address and data are left empty.
CDeviceFrame::Parsed CDeviceFrame::parseDump(const QByteArray& message, Parsed out)
{
    const auto* b = reinterpret_cast<const unsigned char*>(message.constData());
    const int n = int(message.size());
    if (n < kDumpOverhead) {
        out.error = QStringLiteral("framing: shorter than a bulk dump");
        return out;
    }
    // The count is compared before the checksum and the copy, so the later mid takes exactly the
    // bytes present.
    const int count = (b[4] << 7) | b[5];
    if (count != n - kDumpOverhead) {
        out.error = QStringLiteral("byte count %1 for %2 data bytes").arg(count).arg(n - kDumpOverhead);
        return out;
    }
    if (checksum(b + 4, n - 6) != b[n - 2]) {
        out.error = QStringLiteral("checksum");
        return out;
    }
    std::copy(b + kDumpAddressAt, b + kDumpAddressAt + 3, out.address.begin());
    out.data = message.mid(kDumpAddressAt + 3, count);
    return out;
}

int CDeviceFrame::channelMessageLength(unsigned char status)
{
    if (!isChannelStatus(status))
        return 0;
    const unsigned char kind = status & 0xF0;
    // Program change and channel pressure have one data byte, the other channel messages two.
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

QList<QByteArray> CDeviceFrame::splitChannelMessages(const QByteArray& bytes)
{
    QList<QByteArray> out;
    // The last status stays in force after a message is complete: 90 3C 40 3E 40 comes out as 90
    // 3C 40 and 90 3E 40.
    unsigned char status = 0;
    QByteArray current;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xF0) {
            // A system message ends the run and travels whole.
            if (!current.isEmpty())
                out.append(current);
            out.append(bytes.mid(i));
            return out;
        }
        if (isChannelStatus(byte)) {
            if (!current.isEmpty())
                out.append(current);
            status = byte;
            current = QByteArray(1, c);
        } else {
            // Data bytes before any status have no length to reach, so they gather in one piece
            // until a status byte or the end.
            if (current.isEmpty())
                current = status ? QByteArray(1, char(status)) : QByteArray();
            current.append(c);
        }
        if (status && current.size() == channelMessageLength(status)) {
            out.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        out.append(current);
    return out;
}
