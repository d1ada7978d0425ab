// The receive dialogs on the real document and the simulated device, which
// answers part of a bank and then nothing, or fails at once: the title names
// the bank while its voices come, the end says what was replaced, and only
// what came marks the library.
#include "addons/dialogs/BulkTimings.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/PresetReceiveDialog.h"
#include "addons/dialogs/ReceiveDialog.h"
#include "tests/core/memapi/TransferRig.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <type_traits>

namespace {

constexpr short kDrumUser = 2;
// The entry of the drum bank: the list names the request rows, the multi's first.
constexpr int kDrumUserEntry = kDrumUser + 1;

class ReceiveDialogDeviceTest : public TransferTest {
protected:
    // Short enough that the silence ends the test soon, long enough that a
    // loaded machine's slow voices are not taken for it.
    ReceiveDialogDeviceTest() { BulkTimings::set({4000, 2000, 30}); }
    ~ReceiveDialogDeviceTest() override { BulkTimings::set({}); }

    static QString title(const ReceiveDialog& dialog)
    {
        return dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox"))->title();
    }
    static QPushButton* button(const QDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }

    // Runs the dialog as the add-on does, `during` started inside its modal
    // loop; answers whether the dialog is gone afterwards.
    template <class Dialog = ReceiveDialog>
    bool run(const std::type_identity_t<std::function<void(Dialog&)>>& during)
    {
        auto* dialog = new DialogsIEditorExtensions<Dialog>(nullptr, nullptr, nullptr, nullptr, QString());
        QPointer<QDialog> guard(dialog);
        dialog->EX_postInitialize(rig.api);
        QTimer::singleShot(0, dialog, [dialog, during] { during(*dialog); });
        QTimer::singleShot(30000, dialog, [dialog] { dialog->QDialog::done(QDialog::Rejected); });
        dialog->EX_execute();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull();
    }

    TransferRig rig{{}};
};

TEST_F(ReceiveDialogDeviceTest, AReceiveTheDeviceLeavesUnansweredSaysWhatItReplaced)
{
    ASSERT_TRUE(rig.linked);
    CDeviceFault silence;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("silence:set=bank 2 voice 7"), silence));
    rig.device.injectFault(silence);
    ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 3));

    EXPECT_TRUE(run([&](ReceiveDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("ReceiveTypeComboBox"));
        ASSERT_EQ(list->itemText(kDrumUserEntry), QStringLiteral("Drum User"));
        list->setCurrentIndex(kDrumUserEntry);
        button(dialog, "StartButton")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return title(dialog) == QStringLiteral("Receiving Drum User..."); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button(dialog, "StartButton")->isHidden(); }, 10000));
        EXPECT_EQ(title(dialog), QStringLiteral("Bulk Data Timeout Error!"));
        button(dialog, "CloseButton")->click();
    }));

    ASSERT_EQ(rig.dialogs.boxes.size(), 1);
    EXPECT_EQ(rig.dialogs.boxes.first().text, QStringLiteral("Bulk Data Timeout Error!"));
    EXPECT_EQ(rig.dialogs.boxes.first().informativeText,
              QStringLiteral("Drum User: 7 of 32 voices received; the rest unchanged"));
    EXPECT_TRUE(rig.bankEqualsDevice(kDrumUser, 7));
    EXPECT_TRUE(rig.doc->isVoiceLibraryDirty());
    EXPECT_EQ(rig.doc->m_dirty, 1);
}

// A receive whose first reply fails stores nothing: neither the library nor
// the project counts as changed.
TEST_F(ReceiveDialogDeviceTest, AReceiveThatFailsAtItsFirstReplyMarksNothing)
{
    ASSERT_TRUE(rig.linked);
    CDeviceFault checksum;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("checksum:reply=1"), checksum));
    rig.device.injectFault(checksum);

    EXPECT_TRUE(run([&](ReceiveDialog& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("ReceiveTypeComboBox"))->setCurrentIndex(kDrumUserEntry);
        button(dialog, "StartButton")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button(dialog, "StartButton")->isHidden(); }, 10000));
        EXPECT_EQ(title(dialog), QStringLiteral("Bulk Data Checksum Error!"));
        button(dialog, "CloseButton")->click();
    }));

    EXPECT_TRUE(rig.dialogs.boxes.isEmpty()) << "nothing was replaced";
    EXPECT_FALSE(rig.doc->isVoiceLibraryDirty());
    EXPECT_EQ(rig.doc->m_dirty, 0);
}

// The first start's receive of the presets, stopped once the device has
// answered seven voices and left the eighth unanswered: the end says so.
TEST_F(ReceiveDialogDeviceTest, AStoppedPresetReceiveSaysWhatItReplaced)
{
    constexpr short kNormalPreset = 5;
    ASSERT_TRUE(rig.linked);
    CDeviceFault silence;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("silence:set=bank 5 voice 7"), silence));
    rig.device.injectFault(silence);

    EXPECT_TRUE(run<PresetReceiveDialog>([&](PresetReceiveDialog& dialog) {
        button(dialog, "StartButton")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.bankEqualsDevice(kNormalPreset, 7); }, 10000));
        button(dialog, "StopButton")->click();
        EXPECT_FALSE(button(dialog, "StartButton")->isHidden());
        button(dialog, "CloseButton")->click();
    }));

    ASSERT_EQ(rig.dialogs.boxes.size(), 1);
    EXPECT_EQ(rig.dialogs.boxes.first().icon, QMessageBox::Information);
    EXPECT_EQ(rig.dialogs.boxes.first().text, QStringLiteral("Receive stopped"));
    EXPECT_EQ(rig.dialogs.boxes.first().informativeText,
              QStringLiteral("Normal Preset: 7 of 128 voices received; the rest unchanged"));
    EXPECT_TRUE(rig.doc->isVoiceLibraryDirty());
}

} // namespace
