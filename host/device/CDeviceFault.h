#pragma once

#include "host/device/CDeviceEngine.h"
#include "host/device/device_global.h"

#include <QString>

#include <vector>

// A deterministic fault aimed at the device's replies: the n-th reply, the
// dump of a named block or the messages of a named set, once or always.
class DEVICE_EXPORT CDeviceFault {
public:
    enum Kind {
        None,
        WrongChecksum,
        WrongByteCount,
        LeaveOutBlock,
        ExtraBlock,
        InsideBlock, // a block addressed one byte into itself
        WrongLength, // a block one byte short, count and checksum fitting
        Truncated,   // cut in the middle, F7 after the cut
        NoF7,
        HighByte, // a data byte of 0x80 or more
        Silence,  // no reply to the request
        OtherDevice,
        DeviceByte7F,
        HeaderElsewhere, // the set's header at another voice's address
        RepeatSet,       // the set sent twice
    };

    Kind kind = None;
    int reply = 0; // 1-based number of the reply since the fault was set; 0 any
    QString block; // empty: any
    QString set;   // "bank <category> voice <n>", "edit <template>", "multi"; empty: any
    bool always = false;

    // "KIND[:reply=N][:block=NAME][:set=NAME][:always]", KIND one of names().
    static bool parse(const QString& text, CDeviceFault& out);
    static QStringList names();
    QString text() const;

    // Applies the fault to the replies of one request when it hits one of
    // them; `replyCount` counts the replies formed so far and is advanced.
    // Answers whether the fault struck.
    bool apply(std::vector<DeviceReply>& replies, int& replyCount);

private:
    bool matches(const DeviceReply& r, int number) const;
    void strike(std::vector<DeviceReply>& replies, size_t at) const;
    static void corrupt(Kind kind, QByteArray& bytes);
    bool m_spent = false;
};
