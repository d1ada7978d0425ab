// The device's log lines, shared by the device program and the host, and the
// log a running device writes them to.
#include "host/device/CDeviceLog.h"

#include "host/device/CSimulatedDevice.h"
#include "tests/host/device/DeviceFixtures.h"

#include <QFile>
#include <QTemporaryDir>

using namespace devicetest;

// Each entry goes through the static line() and is compared with the whole expected string, so
// column widths, spacing and separators are part of the format here and cannot shift unnoticed.
TEST(CDeviceLog, ALineHoldsTheTimeTheDirectionTheBytesAndTheVerdict)
{
    const QByteArray change = bytes({0xF0, 0x7D, 0x10, 0x4B, 0x40, 0x00, 0x01, 0x40, 0xF7});
    const struct {
        DeviceLogEntry entry;
        // Right-aligned in eight columns: 152 gets five spaces in front and 0 gets seven. The nine
        // digits of 123456789 are written in full and push the rest of the line one column right.
        qint64 ms;
        const char* line;
    } cases[] = {
        {{DeviceLogEntry::In, change, {DeviceVerdict::Accepted, QStringLiteral("parameter change at 40 00 01 stored")}},
         152,
         "     152 ms  in   F0 7D 10 4B 40 00 01 40 F7  accepted: parameter change at 40 00 01 stored"},
        {{DeviceLogEntry::In, bytes({0xB0, 0x07}), {DeviceVerdict::Ignored, QStringLiteral("control change")}},
         0,
         "       0 ms  in   B0 07  ignored: control change"},
        {{DeviceLogEntry::In, bytes({0xF0, 0xF7}), {DeviceVerdict::Rejected, QStringLiteral("too short")}},
         123456789,
         "123456789 ms  in   F0 F7  rejected: too short"},
        // A reply carries what it holds instead of a verdict.
        {{DeviceLogEntry::Out, change, {DeviceVerdict::Accepted, QStringLiteral("edit 0 common")}},
         7,
         "       7 ms  out  F0 7D 10 4B 40 00 01 40 F7  edit 0 common"},
        {{DeviceLogEntry::Out, change, {}}, 8, "       8 ms  out  F0 7D 10 4B 40 00 01 40 F7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDeviceLog::line(c.entry, c.ms), QLatin1String(c.line));
}

// Two messages go in and one reply comes out, so with the line already in the file four lines are
// expected.
TEST(CDeviceLog, ARunningDeviceAppendsWhatItReceivesAndSends)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("device.log"));
    {
        // The inner scope closes this file, which puts its text on disk before the log opens the
        // same path. A log that truncated instead of appending would lose the line.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\n");
    }
    CDeviceLog log;
    QString error;
    ASSERT_TRUE(log.open(path, &error)) << error.toStdString();
    CSimulatedDevice device(shippedMap());
    log.attach(device);
    device.start();
    device.receive(bytes({0xF0, 0x7D, 0x10, 0x4B, 0x40, 0x00, 0x01, 0x40, 0xF7}));
    device.receive(CDeviceFrame::request(CDeviceFrame::kParameterRequest, 0, address(0x40, 0x00, 0x01)));
    ASSERT_TRUE(device.waitIdle());
    // The file is read after the device is idle and stopped, yet while the log still has it open,
    // so each line must have reached the file by then and not wait for the log to close.
    device.stop();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("earlier run"));
    // The time at the start of a line differs from run to run, so the lines are matched from the
    // direction onwards.
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("in   F0 7D 10 4B 40 00 01 40 F7  accepted: parameter change at 40 "
                                                "00 01 stored")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QLatin1String("in   F0 7D 30 4B 40 00 01 F7  accepted: "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(QLatin1String("out  F0 7D 10 4B 40 00 01 40 F7"))) << lines[3].toStdString();
}

TEST(CDeviceLog, AFileThatCannotBeOpenedIsNamed)
{
    QTemporaryDir folder;
    // The folder "missing" is never created, so the open fails, and the error has to quote the
    // full path.
    const QString path = folder.filePath(QStringLiteral("missing/device.log"));
    CDeviceLog log;
    QString error;
    EXPECT_FALSE(log.open(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}
