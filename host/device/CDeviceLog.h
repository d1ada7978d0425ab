#pragma once

#include "host/device/device_global.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdio>

class CSimulatedDevice;
struct DeviceLogEntry;

// The simulated device's message log, the same for the device program and
// the device the host embeds: one line per message in or out, with the
// milliseconds since the log began, the direction, the bytes in hex and the
// device's verdict, e.g.
//       152 ms  in   F0 7D 10 4B 40 00 01 40 F7  accepted: parameter change at 40 00 01 stored
class DEVICE_EXPORT CDeviceLog {
public:
    // The path "-" is standard error.
    static constexpr char kStandardError[] = "-";

    CDeviceLog();
    ~CDeviceLog();
    CDeviceLog(const CDeviceLog&) = delete;
    CDeviceLog& operator=(const CDeviceLog&) = delete;

    // A log grows while the device runs, so a file is appended to, not
    // saved whole. False with the reason in *error.
    bool open(const QString& path, QString* error);
    // Every line also goes to this stream (the device program's output).
    void echoTo(FILE* stream) { m_echo = stream; }
    // The device writes here from now on; the log must outlive its use.
    void attach(CSimulatedDevice& device);
    void write(const DeviceLogEntry& entry);

    static QString line(const DeviceLogEntry& entry, qint64 milliseconds);

private:
    QElapsedTimer m_clock;
    QFile m_file;
    FILE* m_stream = nullptr;
    FILE* m_echo = nullptr;
};
