#pragma once

#include "core/control/CPrmCtrl.h"
#include "host/device/CSimulatedDevice.h"
#include "memapi/TMemApiLocker.h"

#include <QByteArray>

// Voice images and edit buffers read from a hub while bulk data may be stored
// from the delivery thread, so under the memory-API lock.
inline QByteArray lockedVoiceImage(IMemAPI* api, CPrmCtrl& hub, short category, short number)
{
    TMemApiLocker locker(api);
    int size = 0;
    const unsigned char* image = hub.GetVoiceMem(category, number, &size);
    return image ? QByteArray(reinterpret_cast<const char*>(image), size) : QByteArray();
}

inline QByteArray lockedEditBuffer(IMemAPI* api, CPrmCtrl& hub, short layout)
{
    TMemApiLocker locker(api);
    QByteArray out;
    hub.GetDizMem().CopyTempBuff(layout, out);
    return out;
}

// The first of the category's first count voices that differs from the
// device's, or -1.
inline int firstVoiceDifferentFromDevice(IMemAPI* api, CPrmCtrl& hub, const CSimulatedDevice& device, short category,
                                         int count)
{
    for (int v = 0; v < count; ++v)
        if (lockedVoiceImage(api, hub, category, short(v)) != device.voice(category, v))
            return v;
    return -1;
}
