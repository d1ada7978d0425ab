// The editor as a host runs it, headless: the component loaded from a copy
// of the bundle by the host kit, connected to the simulated device, an edit
// made through the memory interface the test add-on was handed, and the
// component released from a worker thread.
#include "host/device/CDeviceMap.h"
#include "host/device/CSimulatedDevice.h"
#include "host/kit/CComponentLoader.h"
#include "host/kit/CHostKit.h"
#include "host/kit/CRegistrationTable.h"
#include "memapi/IMemAPI.h"
#include "platform/zix/IMPInitialise.h"
#include "tests/support/addons/TestAddOnHook.h"
#include "utilities/EditorSettings.h"

#include <QDir>
#include <QEventLoop>
#include <QLibrary>
#include <QSettings>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const QString kBundle = QStringLiteral(VORN_TEST_BUNDLE_COPY);
constexpr auto kDeadline = std::chrono::seconds(10);
constexpr DeviceAddress kVolumeAddress{0x40, 0x00, 0x01};
const QByteArray kVolumeMessage = QByteArray::fromHex("f07d104b4000015af7");

QString bundleFile(const char* relative)
{
    return QDir(kBundle).filePath(QLatin1String(relative));
}

// The component library and the test add-on are already loaded from the
// copy; resolving through the same paths reaches those very copies.
template <class Function>
Function resolve(const char* library, const char* symbol)
{
    return reinterpret_cast<Function>(QLibrary(bundleFile(library)).resolve(symbol));
}

using LiveObjects = int32_t (*)();
constexpr char kLiveObjectsSymbol[] = "_ZN8TComHead11liveObjectsEv";
const std::string kTestAddOnPath = std::string("Contents/PlugIns/") + kTestAddOnFileName;

// The byte the device holds at a parameter address of its edit buffer.
int deviceByte(const CSimulatedDevice& device, const DeviceAddress& address)
{
    const DeviceKind* kind = device.map().kindOf(address);
    if (!kind)
        return -1;
    const auto [block, param] = kind->paramAt(address);
    if (!block || !param)
        return -1;
    const QByteArray record = device.editBuffer(kind->templateNumber);
    const int at = block->offset + param->offset;
    return at < record.size() ? int(uint8_t(record[at])) : -1;
}

bool accepted(const QList<DeviceLogEntry>& log, const QByteArray& message)
{
    for (const DeviceLogEntry& entry : log)
        if (entry.direction == DeviceLogEntry::In && entry.bytes == message)
            return entry.verdict.kind == DeviceVerdict::Accepted;
    return false;
}

bool registered(const CRegistrationTable& table, const QUuid& port, bool output)
{
    for (const CPortRegistration& use : table.registrations())
        if (use.port == port && use.output == output)
            return true;
    return false;
}

double milliseconds(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

} // namespace

TEST(ComponentDemonstration, EditReachesTheDeviceAndAWorkerReleaseTearsEverythingDown)
{
    // Each test process starts on an empty settings folder of its own.
    EXPECT_TRUE(NS_Utilities::editorSettings()->value(QStringLiteral("InGuid")).toString().isEmpty());
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start()) << kit.errorString().toStdString();
    {
        const auto settings = NS_Utilities::editorSettings();
        EXPECT_EQ(settings->value(QStringLiteral("InGuid")).toString(), CHostKit::deviceInputId().toString());
        EXPECT_EQ(settings->value(QStringLiteral("OutGuid")).toString(), CHostKit::deviceOutputId().toString());
    }

    IMPInitialise* component = kit.createComponent();
    ASSERT_NE(component, nullptr) << kit.errorString().toStdString();
    const auto liveObjects = resolve<LiveObjects>(CComponentLoader::kLibraryPath, kLiveObjectsSymbol);
    const auto received = resolve<TestAddOnHook>(kTestAddOnPath.c_str(), kTestAddOnHookSymbol);
    ASSERT_TRUE(liveObjects && received);

    ASSERT_EQ(kit.connect(component), S_OK);
    const TestAddOnReceived started = received();
    EXPECT_EQ(started.initializeCount, 1);
    EXPECT_EQ(started.liveAddOns, 1);
    ASSERT_NE(started.memApi, nullptr);
    EXPECT_TRUE(registered(kit.registrations(), CHostKit::deviceInputId(), false));
    EXPECT_TRUE(registered(kit.registrations(), CHostKit::deviceOutputId(), true));

    // The edit, once what the connection sent has settled.
    CSimulatedDevice& device = *kit.device();
    ASSERT_TRUE(device.waitIdle(kDeadline));
    const int before = device.counters().received;
    IMemAPI* api = started.memApi;
    const QString volume = QStringLiteral("00kNormalCommon/kNrmComVolume");
    IMemAPI::TCompleteAddress address{};
    ASSERT_EQ(api->MAPI_parse(address, &volume), S_OK);
    ASSERT_GE(address.count, 1);
    const IMemAPI::TSingleAddress at = address.addresses[0];
    delete[] address.addresses;
    const Clock::time_point edited = Clock::now();
    ASSERT_EQ(api->MAPI_setIndParam(at.element, at.param, at.channel, 90, 0, IMemAPI::kUserEdit), S_OK);
    ASSERT_TRUE(device.waitReceived(before + 1, kDeadline));
    ASSERT_TRUE(device.waitIdle(kDeadline));
    const Clock::duration editToMemory = Clock::now() - edited;
    EXPECT_TRUE(accepted(device.messageLog(), kVolumeMessage));
    EXPECT_EQ(deviceByte(device, kVolumeAddress), 0x5A);
    EXPECT_TRUE(device.rejectLog().isEmpty());

    ASSERT_EQ(kit.disconnect(component), S_OK);
    ASSERT_GT(liveObjects(), 0);
    // The worker's release waits for the GUI thread, which runs the teardown
    // here until the worker is back.
    QEventLoop gui;
    Clock::duration releaseToReturn{};
    int32_t objectsLeft = -1;
    int addOnsLeft = -1;
    std::thread worker([&] {
        const Clock::time_point released = Clock::now();
        component->Release();
        releaseToReturn = Clock::now() - released;
        objectsLeft = liveObjects();
        addOnsLeft = received().liveAddOns;
        QMetaObject::invokeMethod(&gui, &QEventLoop::quit, Qt::QueuedConnection);
    });
    gui.exec();
    worker.join();
    // Nothing left when the release returns: the teardown finished rather
    // than the wait timing out.
    EXPECT_EQ(objectsLeft, 0) << "the component and its sub-objects are gone";
    EXPECT_EQ(addOnsLeft, 0) << "the add-on objects are gone";

    std::printf("edit to device memory: %.3f ms\nworker release to return: %.3f ms\n",
                milliseconds(editToMemory),
                milliseconds(releaseToReturn));
}
