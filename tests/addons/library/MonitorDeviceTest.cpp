// The monitor dialog on the real document and the simulated device: the
// monitored voice reaches the device's edit buffer, and a send stopped on
// the way still ends the dialog.
#include "addons/library/MonitorIEditorExtensions.h"

#include "addons/library/VoiceLibraryAddOn.h"
#include "memapi/PreferenceIds.h"
#include "tests/core/memapi/TransferRig.h"

#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>

namespace {

constexpr short kDrumUser = 2;

class MonitorDeviceTest : public TransferTest {
protected:
    MonitorDeviceTest() { m_addOn->GP_initialize(rig.api, nullptr); }
    ~MonitorDeviceTest() override { m_addOn->Release(); }

    // Runs the monitor dialog as the window server does, with `during` called once the
    // window shows; answers whether it showed. The window is gone afterwards.
    bool run(const std::function<void()>& during)
    {
        auto* dialog = new MonitorIEditorExtensions(m_addOn, nullptr, nullptr, nullptr, Qt::Dialog, QString(), 0);
        QPointer<QDialog> guard(dialog);
        bool shown = false;
        QTimer::singleShot(0, dialog, [&] {
            shown = guard->isVisible();
            during();
        });
        dialog->EX_postInitialize(rig.api);
        dialog->EX_execute();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
        return shown;
    }

    TransferRig rig{{}};
    VoiceLibraryAddOn* m_addOn = new VoiceLibraryAddOn;
};

TEST_F(MonitorDeviceTest, TheMonitoredVoiceReachesTheDevicesEditBufferAndTheDialogClosesAtTheEnd)
{
    ASSERT_TRUE(rig.linked);
    rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 1);
    ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 5));
    const QByteArray voice = lockedVoiceImage(rig.api, *rig.hub, kDrumUser, 5);
    ASSERT_NE(voice, rig.device.editBuffer(devicetest::kDrum));
    ASSERT_TRUE(rig.doc->setMonitorVoice(kDrumUser, 5, nullptr, true));
    QSignalSpy progress(rig.doc, &TalvoIMemAPIQObject::bulkProgressChanged);
    QSignalSpy ended(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded);

    EXPECT_TRUE(run([] {}));
    ASSERT_TRUE(rig.link.settle());

    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0), QVariant(true));
    EXPECT_EQ(rig.device.editBuffer(devicetest::kDrum), voice);
    EXPECT_NE(rig.device.voice(kDrumUser, 5), voice);
    EXPECT_TRUE(rig.device.rejectLog().isEmpty());
}

TEST_F(MonitorDeviceTest, ASendStoppedOnTheWayEndsTheDialog)
{
    ASSERT_TRUE(rig.linked);
    // Slow enough that the stop comes before the first voice message.
    rig.prefs.setProperty(NS_Preferences::kTransmitInterval, 1000);
    ASSERT_TRUE(rig.doc->setMonitorVoice(kDrumUser, 5, nullptr, true));
    QSignalSpy ended(rig.doc, &TalvoIMemAPIQObject::bulkSendEnded);

    EXPECT_TRUE(run([this] { rig.doc->stopBulkRequest(); }));

    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0), QVariant(false));
}

} // namespace
