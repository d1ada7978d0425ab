// The control surface run against the simulated device with the remote
// switch on: the surface's description beside the shipped set, the device on
// port 0, the surface on port 1, its messages entering through the memory
// interface. After each step the LCD's two rows, as painted from the row
// copy, join one labelled picture, and the step's messages join a hex
// transcript; both are saved into the folder VORN_DEMO_SHOTS names, or into a
// folder under the temporary folder.
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/description/ScopedRemoteCtrlMode.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "host/device/CSimulatedDevice.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/core/remote/SurfaceFolder.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/DeviceLink.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QString spaced(const QByteArray& message)
{
    return QString::fromLatin1(message.toHex(' ').toUpper());
}

QDir shotsFolder()
{
    const QByteArray named = qgetenv("VORN_DEMO_SHOTS");
    const QString path =
        named.isEmpty() ? QDir::temp().filePath(QStringLiteral("vorn-remote-demo")) : QString::fromLocal8Bit(named);
    QDir().mkpath(path);
    return QDir(path);
}

using LcdRows = std::array<std::array<unsigned char, CRemoteCtrlMng::kLcdRowLength>, CRemoteCtrlMng::kLcdRows>;

// One step of the run: its label and the LCD after it.
struct Shot {
    QString label;
    LcdRows rows;
};

// The LCD as the surface shows it after each step, one line of characters
// per row, each pair under its step's label.
QImage paintStrip(const QList<Shot>& shots)
{
    constexpr int kCell = 12, kLine = 22, kLabel = 24, kMargin = 10;
    const int shotHeight = kLabel + CRemoteCtrlMng::kLcdRows * kLine + kMargin;
    QImage image(2 * kMargin + CRemoteCtrlMng::kLcdRowLength * kCell,
                 kMargin + int(shots.size()) * shotHeight,
                 QImage::Format_RGB32);
    image.fill(QColor(0x18, 0x18, 0x18));
    QPainter painter(&image);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(16);
    painter.setFont(font);
    for (int shot = 0; shot < int(shots.size()); ++shot) {
        const int top = kMargin + shot * shotHeight;
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        painter.drawText(QRect(kMargin, top, CRemoteCtrlMng::kLcdRowLength * kCell, kLabel),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         shots[shot].label);
        const QRect lcd(kMargin, top + kLabel, CRemoteCtrlMng::kLcdRowLength * kCell, CRemoteCtrlMng::kLcdRows * kLine);
        painter.fillRect(lcd, QColor(0x20, 0x38, 0x20));
        painter.setPen(QColor(0xB8, 0xF0, 0x90));
        for (int row = 0; row < CRemoteCtrlMng::kLcdRows; ++row) {
            for (int column = 0; column < CRemoteCtrlMng::kLcdRowLength; ++column) {
                const QRect cell(lcd.left() + column * kCell, lcd.top() + row * kLine, kCell, kLine);
                const char character = char(shots[shot].rows[size_t(row)][size_t(column)]);
                painter.drawText(cell, Qt::AlignCenter, QString(QChar::fromLatin1(character)));
            }
        }
    }
    return image;
}

QByteArray lcdRow(const LcdRows& rows, int row)
{
    return QByteArray(reinterpret_cast<const char*>(rows[size_t(row)].data()), CRemoteCtrlMng::kLcdRowLength);
}

// The memory interface on the described set with both ports attached.
struct SurfaceDemonstration : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        api = TalvoIMemAPITestAccess::Create(folder.path());
        ASSERT_NE(api, nullptr);
        link = std::make_unique<DeviceLink>(device, *api, *api->memory());
        ASSERT_TRUE(link->open());
        api->MAPI_associate(link.get(), &prefs, 0, &cs);
        api->MAPI_associate(&surface, &prefs, 1, &cs);
    }
    void TearDown() override
    {
        if (link)
            link->close();
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 1, nullptr);
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
    }

    CPrmCtrl& hub() { return *api->memory()->GetMainPrmCtrl(); }
    CRemoteCtrlMng& manager() { return hub().GetRemoteCtrlMng(); }

    // The byte of a parameter address in the device's edit buffer, or in its
    // multi for a part's parameter.
    int deviceByte(const DeviceAddress& address)
    {
        const DeviceKind* kind = device.map().kindOf(address);
        if (!kind)
            return -1;
        const auto [block, param] = kind->paramAt(address);
        const QByteArray buffer = kind->templateNumber == device.map().multi().templateNumber
                                      ? device.multi()
                                      : device.editBuffer(kind->templateNumber);
        const int offset = block && param ? block->offset + param->offset : -1;
        return offset >= 0 && offset < buffer.size() ? uchar(buffer.at(offset)) : -1;
    }

    // A message from the surface, as the MIDI input hands it on, and what it
    // started at the device settled.
    void fromSurface(const char* message)
    {
        const QByteArray bytes = hex(message);
        ASSERT_EQ(api->MAPI_readMIDIFromPort(1, bytes.constData(), int(bytes.size()), false, true), S_OK);
        ASSERT_TRUE(link->settle());
    }

    bool deviceAccepted(const QByteArray& message) const
    {
        const QList<DeviceLogEntry> log = device.messageLog();
        return std::any_of(log.begin(), log.end(), [&](const DeviceLogEntry& entry) {
            return entry.direction == DeviceLogEntry::In && entry.bytes == message
                   && entry.verdict.kind == DeviceVerdict::Accepted;
        });
    }

    // Ends a step: the LCD as it stands joins the picture, the messages of
    // the step join the transcript; answers the messages to the surface.
    QList<QByteArray> step(const QString& label)
    {
        const QList<QByteArray> sent = surface.messages();
        surface.clear();
        shots.append({label, RemoteCtrlMngPeer{manager()}.lcdShadow()});
        transcript << QStringLiteral("# ") + label;
        for (const QByteArray& message : sent)
            transcript << QStringLiteral("surface out  ") + spaced(message);
        const QList<DeviceLogEntry> log = device.messageLog();
        for (qsizetype i = deviceLogSeen; i < log.size(); ++i) {
            QString line = (log[i].direction == DeviceLogEntry::In ? QStringLiteral("device  in   ")
                                                                   : QStringLiteral("device  out  "))
                           + spaced(log[i].bytes);
            if (!log[i].verdict.text.isEmpty())
                line += QStringLiteral("  ") + log[i].verdict.text;
            transcript << line;
        }
        deviceLogSeen = log.size();
        return sent;
    }

    void save()
    {
        const QDir out = shotsFolder();
        EXPECT_TRUE(paintStrip(shots).save(out.filePath(QStringLiteral("remote-surface-lcd.png"))));
        QFile file(out.filePath(QStringLiteral("remote-surface-transcript.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream(&file) << transcript.join(QLatin1Char('\n')) << '\n';
    }

    QList<Shot> shots;
    QStringList transcript;
    qsizetype deviceLogSeen = 0;

    ScopedRemoteCtrlMode mode;
    RecordingDialogs dialogs;
    SurfaceFolder folder{true};
    CSimulatedDevice device{devicetest::shippedMap()};
    RecordingProxy surface;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPI* api = nullptr;
    std::unique_ptr<DeviceLink> link;
};

} // namespace

// The motor fader message that puts fader i at a part volume of 100.
QByteArray motorAt100(int fader)
{
    return QByteArray::fromHex(QByteArray::number(0xE0 + fader, 16) + "5C64");
}

TEST_F(SurfaceDemonstration, TheSurfaceDrivesTheDeviceAndFollowsTheEditor)
{
    RemoteCtrlMngPeer peer{manager()};
    ASSERT_EQ(peer.active(), 1);

    // Attached, the surface gets its initial messages, bank 0's motor faders
    // and the master at the volumes of 100, and "MIXER" with its entry
    // message; the lower row shows the eight part volumes.
    const QList<QByteArray> started = step(QStringLiteral("start-up: MIXER, bank 0"));
    ASSERT_GE(started.size(), 2);
    EXPECT_EQ(started.mid(0, 2), kSurfaceInitMessages);
    for (int fader = 0; fader <= 8; ++fader)
        EXPECT_TRUE(started.contains(motorAt100(fader))) << fader;
    EXPECT_TRUE(started.contains(hex("90267F")));
    // "MIXER" has no constant line; its lower row holds the part volumes.
    QByteArray volumes(CRemoteCtrlMng::kLcdRowLength, ' ');
    for (int field = 0; field < 8; ++field)
        volumes.replace(7 * field, 3, "100");
    EXPECT_TRUE(started.contains(hex("F07D103E0E6000") + QByteArray(CRemoteCtrlMng::kLcdRowLength, ' ') + hex("F7")));
    EXPECT_TRUE(started.contains(hex("F07D103E0E6038") + volumes + hex("F7")));
    EXPECT_EQ(lcdRow(shots.last().rows, 1), volumes);

    // Fader 0 to the middle: the device takes part 0's volume, and the
    // LCD shows the bank's fader values.
    fromSurface("E00040");
    step(QStringLiteral("E0 00 40: fader 0 to 64"));
    EXPECT_TRUE(deviceAccepted(hex("F07D104B37000B40F7")));
    EXPECT_EQ(deviceByte({0x37, 0x00, 0x0B}), 0x40);
    EXPECT_TRUE(lcdRow(shots.last().rows, 0).startsWith("FADER"));
    EXPECT_EQ(lcdRow(shots.last().rows, 1).mid(0, 3), "64 ");
    for (int field = 1; field < 8; ++field)
        EXPECT_EQ(lcdRow(shots.last().rows, 1).mid(7 * field, 3), "100") << field;

    // The editor sets part 1's volume to 90: its motor fader follows.
    ASSERT_EQ(api->MAPI_setIndParam(0x37, 0x0B, 1, 90, 0, IMemAPI::kUserEdit), S_OK);
    ASSERT_TRUE(link->settle());
    EXPECT_TRUE(step(QStringLiteral("editor: 37 01 0B (part 1 volume) to 90")).contains(hex("E14B5A")));
    EXPECT_TRUE(deviceAccepted(hex("F07D104B37010B5AF7")));
    EXPECT_EQ(lcdRow(shots.last().rows, 1).mid(7, 3), "90 ");

    // Bank up: the faders show parts 8 to 15.
    fromSurface("90307F");
    fromSurface("903000");
    const QList<QByteArray> banked = step(QStringLiteral("90 30 7F: bank up, parts 8-15"));
    for (int fader = 0; fader <= 8; ++fader)
        EXPECT_TRUE(banked.contains(motorAt100(fader))) << fader;
    EXPECT_EQ(peer.currentBank(), 1);

    // The key-on jump to "VOICE" leaves "MIXER" with its exit message.
    fromSurface("902E7F");
    fromSurface("902E00");
    EXPECT_TRUE(step(QStringLiteral("90 2E 7F: jump to VOICE")).contains(hex("902600")));

    // The first encoder four steps up: the device takes the common volume,
    // and the LCD's first lower field shows it.
    fromSurface("B01004");
    const QList<QByteArray> turned = step(QStringLiteral("B0 10 04: common volume up 4"));
    EXPECT_TRUE(deviceAccepted(hex("F07D104B40000168F7")));
    EXPECT_EQ(deviceByte({0x40, 0x00, 0x01}), 0x68);
    EXPECT_TRUE(turned.contains(hex("F07D103E0E6038313034202020F7")));
    EXPECT_TRUE(lcdRow(shots.last().rows, 1).startsWith("104   "));

    EXPECT_TRUE(device.rejectLog().isEmpty());
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    save();
}
