// What reached the embedded device, as a user who asked the host for the
// device log reads it: the host kit and an editor session made from a copy of
// the bundle, a project loaded and one parameter set through the memory
// interface the editor's add-ons are handed.
#include "host/app/CEditorSession.h"
#include "host/device/CDeviceLog.h"
#include "host/device/CSimulatedDevice.h"
#include "host/kit/CHostKit.h"
#include "memapi/IMemAPI.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "tests/support/addons/TestAddOnHook.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kBundle = QStringLiteral(VORN_TEST_BUNDLE_COPY);

IMemAPI* editorMemApi()
{
    const auto received = reinterpret_cast<TestAddOnHook>(
        QLibrary(QDir(kBundle).filePath(QStringLiteral("Contents/PlugIns/") + QLatin1String(kTestAddOnFileName)))
            .resolve(kTestAddOnHookSymbol));
    return received ? received().memApi : nullptr;
}

} // namespace

TEST(HostDeviceLog, AParameterSetThroughTheMemoryInterfaceIsLoggedAsStored)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("device.log"));
    CDeviceLog log;
    QString error;
    ASSERT_TRUE(log.open(path, &error)) << error.toStdString();
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start()) << kit.errorString().toStdString();
    log.attach(*kit.device());

    QByteArray project;
    CFUUIDBytes classId{};
    {
        CEditorSession first(kit, false);
        ASSERT_TRUE(first.open(nullptr)) << first.errorString().toStdString();
        ASSERT_TRUE(first.save(project, true));
        classId = first.classId();
    }
    CEditorSession session(kit, false);
    ASSERT_TRUE(session.open(&project, &classId)) << session.errorString().toStdString();
    IMemAPI* api = editorMemApi();
    ASSERT_NE(api, nullptr);
    // The common volume of the edit buffer, as a knob turned to 64 sets it.
    // The MIDI services deliver from their own thread, so the device may be
    // idle before the change reaches it: wait for its arrival first.
    const int before = kit.device()->counters().received;
    ASSERT_EQ(api->MAPI_setIndParam(0x40, 0x01, 0, 0x40, 0, IMemAPI::kUserEdit), S_OK);
    ASSERT_TRUE(kit.device()->waitReceived(before + 1));
    ASSERT_TRUE(kit.device()->waitIdle());
    EXPECT_TRUE(session.close()) << session.errorString().toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression stored(
        QStringLiteral("^ *\\d+ ms  in   F0 7D 10 4B 40 00 01 40 F7  accepted: parameter change at 40 00 01 stored$"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(stored.match(text).hasMatch()) << text.toStdString();
}

// The test programs start the editor on a seeded preset store, as after the
// device's presets were received once; without it each would meet the preset
// receive dialog.
TEST(HostDeviceLog, ASessionOnTheSeededPresetStoreHasThePresetsLoaded)
{
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start()) << kit.errorString().toStdString();
    CEditorSession session(kit, false);
    ASSERT_TRUE(session.open(nullptr)) << session.errorString().toStdString();
    IMemAPI* api = editorMemApi();
    ASSERT_NE(api, nullptr);
    ASSERT_NE(api->MAPI_prefs(), nullptr);
    EXPECT_EQ(api->MAPI_prefs()->getProperty(NS_Preferences::kPresetLoaded).toInt(), 1);
    EXPECT_TRUE(session.close()) << session.errorString().toStdString();
}
