// The receive dialog on the real document and the simulated device, which
// answers part of a bank and then nothing, or fails at once: the title names
// the bank while its voices come, the end says what was replaced, and only
// what came marks the library.
#include "addons/dialogs/BulkTimings.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/ReceiveDialog.h"
#include "tests/core/memapi/TransferRig.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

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
    static QPushButton* button(const ReceiveDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }

    // Runs the dialog as the add-on does, `during` started inside its modal
    // loop; answers whether the dialog is gone afterwards.
    bool run(const std::function<void(ReceiveDialog&)>& during)
    {
        auto* dialog = new DialogsIEditorExtensions<ReceiveDialog>(nullptr, nullptr, nullptr, nullptr, QString());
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

} // namespace
