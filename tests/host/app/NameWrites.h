#pragma once

#include "host/device/CDeviceFrame.h"
#include "host/device/CDeviceMap.h"

#include <QByteArray>
#include <QList>

// How many of the messages wrote a character of a voice name, of any kind.
inline int nameWrites(const CDeviceMap& map, const QList<QByteArray>& messages)
{
    int writes = 0;
    for (const QByteArray& message : messages) {
        const CDeviceFrame::Parsed change = CDeviceFrame::parse(message);
        if (change.kind != CDeviceFrame::kParameterChange)
            continue;
        for (const auto& [number, kind] : map.kinds()) {
            const DeviceAddress& name = kind.nameAddress;
            writes += change.address[0] == name[0] && change.address[1] == name[1] && change.address[2] >= name[2]
                      && change.address[2] < name[2] + kind.nameLength;
        }
    }
    return writes;
}
