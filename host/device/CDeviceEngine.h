#pragma once

#include "host/device/CDeviceFrame.h"
#include "host/device/CDeviceMap.h"
#include "host/device/CDeviceMemory.h"
#include "host/device/device_global.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One message the device answers with, and what it carries, so that a
// fault can be aimed at it.
struct DeviceReply {
    enum Role { Single, Header, Block, Footer };
    QByteArray bytes;
    Role role = Single;
    QString block; // the block a dump carries
    QString set;   // "bank <category> voice <n>", "edit <template>", "multi"
    QString fault; // the fault that changed or added this reply
};

struct DeviceVerdict {
    enum Kind { Accepted, Ignored, Rejected };
    Kind kind = Accepted;
    QString text;
};

// The device's protocol, without threads or timing: takes one message,
// stores what it carries and forms the replies. Not thread-safe; its owner
// serialises the calls.
class DEVICE_EXPORT CDeviceEngine {
public:
    CDeviceEngine(const CDeviceMap& map, CDeviceMemory& memory);

    DeviceVerdict handle(const QByteArray& message, std::vector<DeviceReply>& replies);

    int deviceNumber() const { return m_device; }
    void setDeviceNumber(int number) { m_device = number & 0x0F; }
    // The kind (template) the edit buffer holds; requests of the other two are ignored.
    int currentKind() const { return m_currentKind; }
    void setCurrentKind(int templateNumber) { m_currentKind = templateNumber; }

private:
    // A header-to-footer set being received; applied only when complete.
    struct OpenSet {
        enum Target { Bank, Edit, Multi };
        Target target = Bank;
        int category = -1;
        int voice = -1;
        const DeviceKind* kind = nullptr;
        DeviceAddress footer{};
        QString name;
        std::vector<std::pair<const DeviceBlock*, QByteArray>> blocks;
    };

    DeviceVerdict channelMessage(const QByteArray& message);
    DeviceVerdict parameterChange(const CDeviceFrame::Parsed& m);
    DeviceVerdict parameterRequest(const CDeviceFrame::Parsed& m, std::vector<DeviceReply>& replies);
    DeviceVerdict bulkRequest(const CDeviceFrame::Parsed& m, std::vector<DeviceReply>& replies);
    DeviceVerdict dump(const CDeviceFrame::Parsed& m);
    DeviceVerdict frame(const CDeviceFrame::Parsed& m);
    DeviceVerdict block(const CDeviceFrame::Parsed& m);
    DeviceVerdict closeSet();
    std::optional<OpenSet> setOpenedBy(const DeviceAddress& header) const;
    bool isFooter(const DeviceAddress& address) const;
    void replySet(const DeviceKind& kind, const QByteArray& record, const DeviceAddress& header,
                  const DeviceAddress& footer, const QString& set, std::vector<DeviceReply>& replies) const;
    static DeviceVerdict check(const DeviceBlock& block, const QByteArray& data);

    const CDeviceMap& m_map;
    CDeviceMemory& m_memory;
    int m_device = 0;
    int m_currentKind = 0;
    bool m_multipleBulk = false;
    std::optional<OpenSet> m_open;
};
