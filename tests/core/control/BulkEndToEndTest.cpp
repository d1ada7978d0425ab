// The editor's facade against the simulated device on its own threads:
// requests go out through the device link, replies come back on the
// transport's delivery thread under the memory interface's lock, and the
// receiver sees the engine's signals in the GUI thread.
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CLibraryFile.h"
#include "host/device/CSimulatedDevice.h"
#include "memapi/TMemApiLocker.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/DeviceLink.h"
#include "tests/support/FakeBulkReceiver.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/HubImages.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/VsfcFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using devicetest::shippedMap;

constexpr short kNormalUser1 = 0;
constexpr short kNormalUser2 = 1;
constexpr short kDrumUser = 2;
constexpr short kNormalPreset = 5;
constexpr short kMulti = 17;
constexpr int kBankVoices = 128;

bool isVolume(const QByteArray& m)
{
    return m.size() == 9 && m.startsWith(bytes("F07D104B37")) && m.at(6) == char(0x0B);
}

// The facade as the memory interface holds it, its port the device link.
class EndToEnd {
public:
    explicit EndToEnd(const QString& folder = kShippedFolder)
        : api(new FakeMemAPI),
          memory(std::make_unique<CSynthMemory>(api, folder)),
          link(device, *api, *memory),
          receiver(*memory)
    {
        linked = link.open();
        associateFacade(*memory, &link, prefs);
    }
    ~EndToEnd()
    {
        link.close();
        memory.reset();
        api->Release();
    }

    CPrmCtrl& hub() { return *memory->GetMainPrmCtrl(); }
    QByteArray voice(short category, short number) { return lockedVoiceImage(api, hub(), category, number); }
    QByteArray editBuffer(short layout) { return lockedEditBuffer(api, hub(), layout); }
    int firstDifferent(short category, int count)
    {
        return firstVoiceDifferentFromDevice(api, hub(), device, category, count);
    }
    bool download(const std::function<int()>& start)
    {
        receiver.clear();
        receiver.watchReceive();
        if (start() != 1)
            return false;
        receiver.waitReceive();
        return true;
    }
    bool send(const std::function<int()>& start)
    {
        if (start() != 1)
            return false;
        receiver.startSending();
        receiver.waitSend();
        return link.settle();
    }

    FakeMemAPI* api;
    std::unique_ptr<CSynthMemory> memory;
    CSimulatedDevice device{shippedMap()};
    DeviceLink link;
    FakeBulkReceiver receiver;
    FakePrefs prefs;
    bool linked = false;
};

std::vector<int> none()
{
    return {};
}

using BulkEndToEnd = HubTest;

TEST_F(BulkEndToEnd, DownloadsAndSendsBanksTheEditBufferAndTheMulti)
{
    EndToEnd e;
    ASSERT_TRUE(e.linked);
    CSynthMemory& memory = *e.memory;

    // A bank, then the edit buffer of the device's current kind.
    ASSERT_TRUE(e.download([&] { return memory.requestUserVoiceBulk(1, &e.receiver); }));
    EXPECT_EQ(e.receiver.errors(), none());
    const std::vector<int> progress = e.receiver.rcvProgress();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 100), 1);
    EXPECT_EQ(e.firstDifferent(kNormalUser1, kBankVoices), -1);

    // The device's edit buffer came from no slot of the library, whichever
    // the edit before it came from.
    e.device.setCurrentKind(devicetest::kDrum);
    e.hub().GetBulk().SetEditBuffVoice(kNormalUser1, 5);
    ASSERT_TRUE(e.download([&] { return memory.requestEditBuffBulk(&e.receiver); }));
    EXPECT_EQ(e.receiver.errors(), none());
    EXPECT_EQ(e.editBuffer(kDrumUser), e.device.editBuffer(devicetest::kDrum));
    EXPECT_EQ(e.hub().GetBulk().GetEditBuffKind(), 1);
    EXPECT_EQ(e.hub().GetBulk().GetEditBuffCategory(), -1);

    // One voice initialised, the bank sent back.
    ASSERT_TRUE(memory.InitVoice(kNormalUser1, 5));
    ASSERT_NE(e.voice(kNormalUser1, 5), e.device.voice(kNormalUser1, 5));
    ASSERT_TRUE(e.send([&] { return memory.sendUserVoiceBulk(1, &e.receiver); }));
    EXPECT_EQ(e.receiver.sendProgress().back(), std::make_pair(100, 0));
    EXPECT_EQ(e.firstDifferent(kNormalUser1, kBankVoices), -1);

    // The multi fetched into its own category and the edit buffer, then
    // edited and sent back.
    const QByteArray userVoice0 = e.voice(kNormalUser1, 0);
    ASSERT_TRUE(e.download([&] { return memory.requestMultiBulk(&e.receiver); }));
    EXPECT_EQ(e.receiver.errors(), none());
    EXPECT_EQ(e.voice(kMulti, 0), e.device.multi());
    EXPECT_EQ(e.editBuffer(kMulti), e.device.multi());
    EXPECT_EQ(e.voice(kNormalUser1, 0), userVoice0);
    ASSERT_TRUE(e.link.settle());
    {
        TMemApiLocker locker(e.api);
        const QByteArray volume = storedBytes(e.hub(), "37030B");
        ASSERT_EQ(volume.size(), 1);
        poke(e.hub(), "37030B", volume == bytes("20") ? "21" : "20");
    }
    const QByteArray edited = e.editBuffer(kMulti);
    ASSERT_NE(edited, e.device.multi());
    const qsizetype before = e.device.messageLog().size();
    ASSERT_TRUE(e.send([&] { return memory.sendMultiBulk(&e.receiver); }));
    EXPECT_EQ(e.device.multi(), edited);
    EXPECT_EQ(e.voice(kMulti, 0), edited);
    EXPECT_EQ(e.voice(kNormalUser1, 0), userVoice0);
    const QList<DeviceLogEntry> sent = e.device.messageLog().mid(before);
    EXPECT_EQ(
        std::count_if(sent.begin(),
                      sent.end(),
                      [](const DeviceLogEntry& m) { return m.direction == DeviceLogEntry::In && isVolume(m.bytes); }),
        16);

    EXPECT_TRUE(e.device.rejectLog().isEmpty());
}

// Only four preset voices are requested: the store holds what came, and a
// new build reads it back.
TEST_F(BulkEndToEnd, PresetVoicesAreStoredForTheNextBuild)
{
    QTemporaryDir folder;
    const QString path = shippedWith(folder,
                                     {{"name=Preset Voices\r\nsize=9", "name=Preset Voices\r\nsize=1"},
                                      {"0=0,0E0500,000000,00007F,1", "0=0,0E0500,000000,000003,1"}});
    ASSERT_FALSE(path.isEmpty());
    QFile::remove(CDizMem::PresetStorePath());
    EndToEnd e(path);
    ASSERT_TRUE(e.linked);
    EXPECT_EQ(e.hub().GetPresetDataLoaded(), 0);
    const QByteArray editBuffer = e.editBuffer(16);
    ASSERT_TRUE(e.download([&] { return e.memory->requestPresetVoiceBulk(&e.receiver); }));
    EXPECT_EQ(e.receiver.errors(), none());
    EXPECT_EQ(e.firstDifferent(kNormalPreset, 4), -1);
    EXPECT_EQ(e.editBuffer(16), editBuffer);

    CSynthMemory next(nullptr, path);
    ASSERT_NE(next.GetMainPrmCtrl(), nullptr);
    EXPECT_EQ(next.GetMainPrmCtrl()->GetPresetDataLoaded(), 1);
    for (short v = 0; v < 4; ++v) {
        int size = 0;
        const unsigned char* image = next.GetMainPrmCtrl()->GetVoiceMem(kNormalPreset, v, &size);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image), size), e.device.voice(kNormalPreset, v));
    }
    EXPECT_TRUE(e.device.rejectLog().isEmpty());
}

// A voice of a container document opened for import reaches the device's
// edit buffer as the document holds it, not as voice memory has it now.
TEST_F(BulkEndToEnd, AVoiceOfAContainerDocumentReachesTheDevice)
{
    constexpr short kVoice = 1;
    QTemporaryDir set;
    QString description;
    {
        CSynthMemory shipped(nullptr, kShippedFolder);
        ASSERT_NE(shipped.GetMainPrmCtrl(), nullptr);
        const VsfcFixture fixture(*shipped.GetMainPrmCtrl());
        description = shippedWith(set,
                                  {{"fileSize=409088\r\n", "fileSize=409088\r\nfileFormat=VSFC\r\n"},
                                   {"[library_Voice_Data]\r\n", fixture.Sections() + "[library_Voice_Data]\r\n"}});
        ASSERT_FALSE(description.isEmpty());
        ASSERT_TRUE(fixture.WriteTemplates(set.path()));
    }
    EndToEnd e(description);
    ASSERT_TRUE(e.linked);
    CSynthMemory& memory = *e.memory;
    // The device's own stored voice: values it takes, unlike its edit buffer.
    const QByteArray saved = e.device.voice(kNormalUser1, kVoice);
    ASSERT_NE(saved, e.device.editBuffer(devicetest::kNormal));
    {
        TMemApiLocker locker(e.api);
        int size = 0;
        unsigned char* image = e.hub().GetVoiceMem(kNormalUser1, kVoice, &size);
        ASSERT_EQ(size, saved.size());
        std::memcpy(image, saved.constData(), size_t(size));
    }
    const QString path = set.filePath(QStringLiteral("voices.vxr"));
    ASSERT_EQ(memory.saveFile(path), 1);
    ASSERT_TRUE(memory.InitVoice(kNormalUser1, kVoice));
    ASSERT_NE(e.voice(kNormalUser1, kVoice), saved);
    std::unique_ptr<CLibraryFile> document(memory.GetVoiceImportLibrary(path));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->IsVSFCFormat());

    ASSERT_TRUE(
        e.send([&] { return memory.BulkDumpImportLibraryVoice(document.get(), kNormalUser1, kVoice, &e.receiver); }));
    EXPECT_EQ(e.receiver.sendProgress().back(), std::make_pair(100, 0));
    EXPECT_EQ(e.device.editBuffer(devicetest::kNormal), saved);
    EXPECT_TRUE(e.device.rejectLog().isEmpty());
}

// Starts and stops from the GUI thread while replies of the stopped
// requests still arrive; a full download afterwards is whole.
TEST_F(BulkEndToEnd, StartsAndStopsWhileRepliesArrive)
{
    EndToEnd e;
    ASSERT_TRUE(e.linked);
    for (int round = 0; round < 20; ++round) {
        e.memory->requestUserVoiceBulk(1 + round % 5, &e.receiver);
        QCoreApplication::processEvents();
        e.memory->stopBulkRequest();
    }
    ASSERT_TRUE(e.link.settle());
    EXPECT_EQ(e.hub().GetBulk().GetState(), CBulk::kIdle);
    ASSERT_TRUE(e.download([&] { return e.memory->requestUserVoiceBulk(2, &e.receiver); }));
    EXPECT_EQ(e.receiver.errors(), none());
    EXPECT_EQ(e.firstDifferent(kNormalUser2, kBankVoices), -1);
    EXPECT_TRUE(e.device.rejectLog().isEmpty());
}

// Voice operations in the GUI thread while a bank arrives: the bank ends
// whole, and every voice the operations touched is one of the voices that
// were there (never a mix of two).
TEST_F(BulkEndToEnd, VoiceOperationsDuringADownload)
{
    EndToEnd e;
    ASSERT_TRUE(e.linked);
    CSynthMemory& memory = *e.memory;
    QSet<QByteArray> originals;
    {
        TMemApiLocker locker(e.api);
        for (short v = 0; v < kBankVoices; ++v) {
            int size = 0;
            unsigned char* image = e.hub().GetVoiceMem(kNormalUser1, v, &size);
            for (int i = 0; i < size; ++i)
                image[i] = static_cast<unsigned char>((i * 3 + v * 11) & 0x7F);
            originals.insert(QByteArray(reinterpret_cast<const char*>(image), size));
        }
    }
    e.receiver.clear();
    e.receiver.watchReceive();
    ASSERT_EQ(memory.requestUserVoiceBulk(2, &e.receiver), 1);
    int rounds = 0;
    QByteArray data;
    while (e.hub().GetBulk().GetState() != CBulk::kIdle || rounds == 0) {
        ASSERT_TRUE(memory.GetDataForClipboard(kNormalUser1, 5, 7, data));
        ASSERT_EQ(data.size(), 2758);
        ASSERT_TRUE(memory.MoveVoicesInBank(kNormalUser1, 10, 12, 20));
        ASSERT_TRUE(memory.CopyVoiceToEditBuffer(kNormalUser1, short(rounds % kBankVoices)));
        ASSERT_TRUE(memory.CopyEditBufferToVoice(kNormalUser1, 40));
        memory.getVoiceParameterData();
        memory.resetVoiceParameterData();
        QCoreApplication::processEvents();
        ++rounds;
    }
    e.receiver.waitReceive();
    EXPECT_EQ(e.receiver.errors(), none());
    EXPECT_EQ(e.receiver.rcvProgress().back(), 100);
    EXPECT_EQ(e.firstDifferent(kNormalUser2, kBankVoices), -1);
    for (short v = 0; v < kBankVoices; ++v)
        EXPECT_TRUE(originals.contains(e.voice(kNormalUser1, v))) << "voice " << v;
    EXPECT_TRUE(e.device.rejectLog().isEmpty());
}

// One fault in the replies to voice 3 of Normal User 2, at its third block
// or at the whole set (its header first): the outcome the receiver sees,
// voice 3 as it was, and voices 0-2 stored. A truncated dump fails its
// checksum first; a header that is not this device's is ignored, so the
// set's blocks miscount at its footer.
struct FaultCase {
    CDeviceFault::Kind kind;
    bool atBlock;
    std::vector<int> errors;
    bool timeOut;
};

class BulkFaults : public HubTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BulkFaults, LeaveTheVoiceInProgressAsItWas)
{
    const FaultCase& c = GetParam();
    EndToEnd e;
    ASSERT_TRUE(e.linked);
    e.receiver.setReceiveTimeouts(2000, FakeBulkReceiver::kLaterProgressTimeout);
    CDeviceFault fault;
    fault.kind = c.kind;
    fault.set = QStringLiteral("bank 1 voice 3");
    if (c.atBlock)
        fault.block = shippedMap().kind(devicetest::kNormal)->blocks.at(2).name;
    e.device.injectFault(fault);
    const QByteArray voice3 = e.voice(kNormalUser2, 3);
    ASSERT_NE(voice3, e.device.voice(kNormalUser2, 3));

    ASSERT_TRUE(e.download([&] { return e.memory->requestUserVoiceBulk(2, &e.receiver); }));
    EXPECT_EQ(e.receiver.errors(), c.errors);
    EXPECT_EQ(e.receiver.timedOut(), c.timeOut);
    const std::vector<int> progress = e.receiver.rcvProgress();
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 100), c.errors.empty() && !c.timeOut ? 1 : 0);
    e.memory->stopBulkRequest();
    EXPECT_EQ(e.hub().GetBulk().GetState(), CBulk::kIdle);
    if (c.errors.empty() && !c.timeOut) {
        EXPECT_EQ(e.firstDifferent(kNormalUser2, kBankVoices), -1);
    } else {
        EXPECT_EQ(e.voice(kNormalUser2, 3), voice3);
        EXPECT_EQ(e.firstDifferent(kNormalUser2, 3), -1);
    }
    EXPECT_TRUE(e.device.rejectLog().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BulkFaults,
    ::testing::Values(
        FaultCase{CDeviceFault::WrongChecksum, true, {1}, false},
        FaultCase{CDeviceFault::WrongByteCount, true, {2}, false},
        FaultCase{CDeviceFault::LeaveOutBlock, true, {3}, false}, FaultCase{CDeviceFault::ExtraBlock, true, {3}, false},
        FaultCase{CDeviceFault::InsideBlock, true, {3}, false}, FaultCase{CDeviceFault::WrongLength, true, {3}, false},
        FaultCase{CDeviceFault::Truncated, true, {1}, false}, FaultCase{CDeviceFault::NoF7, true, {3}, false},
        FaultCase{CDeviceFault::HighByte, true, {3}, false}, FaultCase{CDeviceFault::Silence, false, {}, true},
        FaultCase{CDeviceFault::OtherDevice, false, {3}, false},
        FaultCase{CDeviceFault::DeviceByte7F, false, {3}, false},
        FaultCase{CDeviceFault::HeaderElsewhere, false, {}, true},
        FaultCase{CDeviceFault::RepeatSet, false, {}, false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        return QString(CDeviceFault::names().at(info.param.kind)).remove(QLatin1Char('-')).toStdString();
    });

} // namespace
