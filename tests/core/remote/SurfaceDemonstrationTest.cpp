// The control surface run against the simulated device with the remote
// switch on: the surface's description beside the shipped set, the device on
// port 0, the surface on port 1. The LCD's two rows as painted from the row
// copy and a hex transcript of every message are saved into the folder
// VORN_DEMO_SHOTS names, or into a folder under the temporary folder.
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/description/ScopedRemoteCtrlMode.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "host/device/CSimulatedDevice.h"
#include "memapi/TMemApiLocker.h"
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

// The LCD as the surface shows it: one line of characters per row.
QImage paintLcd(const LcdRows& rows)
{
    constexpr int kCell = 12, kLine = 22, kMargin = 10;
    QImage image(2 * kMargin + CRemoteCtrlMng::kLcdRowLength * kCell,
                 2 * kMargin + CRemoteCtrlMng::kLcdRows * kLine,
                 QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x38, 0x20));
    QPainter painter(&image);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(QColor(0xB8, 0xF0, 0x90));
    for (int row = 0; row < CRemoteCtrlMng::kLcdRows; ++row) {
        for (int column = 0; column < CRemoteCtrlMng::kLcdRowLength; ++column) {
            const QRect cell(kMargin + column * kCell, kMargin + row * kLine, kCell, kLine);
            painter.drawText(cell, Qt::AlignCenter, QString(QChar::fromLatin1(char(rows[row][column]))));
        }
    }
    return image;
}

// The memory interface on the described set with both ports attached.
struct SurfaceDemonstration : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        api = TalvoIMemAPI::Create(folder.path());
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

    // The device's edit buffer byte of a parameter address.
    int deviceByte(const DeviceAddress& address)
    {
        const DeviceKind* kind = device.map().kindOf(address);
        if (!kind)
            return -1;
        const auto [block, param] = kind->paramAt(address);
        const QByteArray buffer = device.editBuffer(kind->templateNumber);
        const int offset = block && param ? block->offset + param->offset : -1;
        return offset >= 0 && offset < buffer.size() ? uchar(buffer.at(offset)) : -1;
    }

    void saveTranscript(const QDir& out)
    {
        QFile file(out.filePath(QStringLiteral("remote-surface-transcript.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream text(&file);
        text << "# to the surface (port 1)\n";
        for (const QByteArray& message : surface.messages())
            text << "out  " << spaced(message) << '\n';
        text << "# device (port 0)\n";
        for (const DeviceLogEntry& entry : device.messageLog()) {
            text << (entry.direction == DeviceLogEntry::In ? "in   " : "out  ") << spaced(entry.bytes);
            if (!entry.verdict.text.isEmpty())
                text << "  " << entry.verdict.text;
            text << '\n';
        }
    }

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

TEST_F(SurfaceDemonstration, TheSurfaceFollowsAVolumeChangeMadeOnIt)
{
    // Building the memory interface read the surface's description; the
    // attached surface got its initial messages.
    RemoteCtrlMngPeer peer{manager()};
    ASSERT_EQ(peer.active(), 1);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    const QList<QByteArray> attached = surface.messages();
    ASSERT_GE(attached.size(), 2);
    EXPECT_EQ(attached.mid(0, 2), kSurfaceInitMessages);

    // The common volume, four steps up through parameter access.
    const DeviceAddress volumeAddress{0x40, 0x00, 0x01};
    ASSERT_NE(deviceByte(volumeAddress), 0x68);
    QByteArray volume = hex("400001");
    _RCPARAM_INFO info{};
    info.address = reinterpret_cast<unsigned char*>(volume.data());
    info.value = 4;
    QString shortText;
    {
        TMemApiLocker locker(api);
        ASSERT_EQ(manager().ChangeDocumentParam(&info, shortText, 0, CRemoteCtrlMng::kChangeRelative), 1);
    }
    EXPECT_EQ(info.value, 104);
    ASSERT_TRUE(link->settle());
    const QByteArray change = hex("F07D104B40000168F7");
    const QList<DeviceLogEntry> log = device.messageLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const DeviceLogEntry& entry) {
        return entry.direction == DeviceLogEntry::In && entry.bytes == change
               && entry.verdict.kind == DeviceVerdict::Accepted;
    }));
    EXPECT_EQ(deviceByte(volumeAddress), 0x68);

    // Its short text shown in the lower row's first field, one cell wide.
    EXPECT_EQ(shortText, QStringLiteral("104"));
    QByteArray lcd;
    ASSERT_GT(manager().MakeLcdMsg(lcd, 0, false, shortText.toLatin1(), 1), 0);
    manager().SendLongMessage(lcd);
    const QByteArray shown = hex("F07D103E0E6038313034202020F7");
    EXPECT_EQ(surface.messages().last(), shown);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(peer.lcdShadow()[1].data()), 6), QByteArray("104   "));

    EXPECT_TRUE(device.rejectLog().isEmpty());

    const QDir out = shotsFolder();
    const QImage image = paintLcd(peer.lcdShadow());
    EXPECT_TRUE(image.save(out.filePath(QStringLiteral("remote-surface-lcd.png"))));
    saveTranscript(out);
}
