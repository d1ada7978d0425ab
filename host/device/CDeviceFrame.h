#pragma once

#include "host/device/CDeviceMap.h"
#include "host/device/device_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The device's own message framing: it shares nothing with the editor's
// message code, so a framing fault on one side cannot hide in the other.
//   parameter change  F0 7D 1n 4B a a a data F7
//   parameter request F0 7D 3n 4B a a a F7
//   bulk request      F0 7D 2n 4B a a a F7
//   bulk dump         F0 7D 0n 4B cc cc a a a data checksum F7
// cc cc: data bytes, 7 bits each; the checksum makes the count, address,
// data and checksum add up to 0 in their low seven bits.
class DEVICE_EXPORT CDeviceFrame {
public:
    enum Kind { kBulkDump = 0x00, kParameterChange = 0x10, kBulkRequest = 0x20, kParameterRequest = 0x30 };
    static constexpr unsigned char kMaker = 0x7D;
    static constexpr unsigned char kModel = 0x4B;
    static constexpr int kAddressAt = 4;
    static constexpr int kDumpAddressAt = 6;
    static constexpr int kDumpOverhead = 11; // F0, maker, device, model, count, address, checksum, F7

    // A message taken apart; `error` names what is wrong, empty when nothing is.
    struct Parsed {
        bool ours = false; // maker and model are this device's
        int kind = -1;
        int device = -1;
        DeviceAddress address{};
        QByteArray data;
        QString error;
    };

    static unsigned char checksum(const unsigned char* bytes, int count);
    static QByteArray bulkDump(int device, const DeviceAddress& address, const QByteArray& data);
    static QByteArray parameterChange(int device, const DeviceAddress& address, const QByteArray& data);
    static QByteArray request(int kind, int device, const DeviceAddress& address);
    // Strict: framing, bytes of 0x80 or more, and for a bulk dump its count and checksum.
    static Parsed parse(const QByteArray& message);

    // Channel messages (status 0x80 to 0xEF) come from a keyboard beside the
    // editor's own traffic; the device logs them and does nothing else.
    static bool isChannelStatus(unsigned char byte) { return byte >= 0x80 && byte < 0xF0; }
    // Bytes of a whole message of that status, 0 for a byte that is none.
    static int channelMessageLength(unsigned char status);
    // A run of channel messages, running status written out, as messages of
    // their own; a piece that forms no whole message stays a piece, and a
    // system message after the run comes last, whole.
    static QList<QByteArray> splitChannelMessages(const QByteArray& bytes);

private:
    static Parsed parseDump(const QByteArray& message, Parsed out);
};
