// The application's toolbar and menus as a user meets them in the host,
// played against the embedded simulated device: the voice edit window opened
// through the library and edit buttons, a voice of Normal User 1 loaded and
// its volume turned, compare mode on and off, the voice stored as "Demo Pad"
// through the store dialog, the library saved under a new name through an
// answered file dialog, and the manual asked for from the Help menu. With
// no slot to propose, the store dialog stores only into the one the user
// chooses.
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "tests/host/app/HostDemonstration.h"
#include "tests/support/HubImages.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingLauncher.h"
#include "widgets/CDial.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace demo;

// Normal User 1 is the first category of the voice memory; its voice 5.
constexpr short kNormalUser1 = 0;
constexpr short kVoice5 = 4;

class HostApplicationDemonstration : public HostDemonstration {
protected:
    void SetUp() override
    {
        HostDemonstration::SetUp();
        talvo = dynamic_cast<TalvoIMemAPI*>(api);
        ASSERT_NE(talvo, nullptr);
    }

    CPrmCtrl& hub() const { return *talvo->memory()->GetMainPrmCtrl(); }

    short bankOf(const char* kind, const char* number) const
    {
        for (short bank = 0; !document->bankName(bank).isNull(); ++bank) {
            const QString name = document->bankName(bank);
            if (name.contains(QLatin1String(kind)) && name.contains(QLatin1String("User"))
                && name.endsWith(QLatin1String(number)))
                return bank;
        }
        return -1;
    }

    // The device's edit buffer of the normal voice kind.
    QByteArray deviceEditBuffer() const { return device->editBuffer(hub().GetLibCateInfo(kNormalUser1).templateNo); }

    // Clicks a toolbar button and waits until the device has taken in and
    // answered what it sent.
    bool clickAndSettle(const char* name)
    {
        const int before = device->counters().received;
        if (!click(name, "QToolButton"))
            return false;
        (void)QTest::qWaitFor([&] { return device->counters().received > before; }, kDeadline);
        return idle();
    }

    bool everyMessageAcceptedSince(int logged) const
    {
        const QList<DeviceLogEntry> entries = device->messageLog();
        for (int i = logged; i < entries.size(); ++i)
            if (entries[i].direction == DeviceLogEntry::In && entries[i].verdict.kind != DeviceVerdict::Accepted)
                return false;
        return true;
    }

    TalvoIMemAPI* talvo = nullptr;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
};

TEST_F(HostApplicationDemonstration, TheToolbarAndMenusEditCompareStoreSaveAndOpenTheManual)
{
    EXPECT_EQ(documentLabelText(), QStringLiteral("Untitled"));
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    const short bank = bankOf("Normal", "1");
    ASSERT_GE(bank, 0) << "no Normal User 1 bank";
    ASSERT_TRUE(document->loadToEditBuffer(bank, kVoice5, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages()->currentIndex() == kNormalPage; }, kDeadline));
    ASSERT_TRUE(idle());

    // The volume turned up three steps with the arrow keys.
    auto* volume = findWidget<CDial>("AmpVolumeNormal", "CDial");
    ASSERT_NE(volume, nullptr);
    volume->setFocus();
    const int stored = volume->value();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(volume, stored < 100 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_NE(volume->value(), stored);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editsSince(0).isEmpty(); }, kDeadline));
    ASSERT_TRUE(idle());
    const QByteArray edited = lockedEditBuffer(api, hub(), kNormalUser1);
    const QByteArray storedVoice = lockedVoiceImage(api, hub(), kNormalUser1, kVoice5);
    ASSERT_NE(edited, storedVoice);

    // Compare on: the stored voice goes to the device whole, and storing is
    // off while comparing.
    int logged = device->messageLog().size();
    ASSERT_TRUE(clickAndSettle("CompareButton"));
    ASSERT_TRUE(document->compareMode());
    EXPECT_TRUE(everyMessageAcceptedSince(logged));
    EXPECT_EQ(deviceEditBuffer(), storedVoice) << "the device does not hold the stored voice";
    EXPECT_FALSE(findWidget("StoreButton", "QToolButton")->isEnabled());
    saveShots(*host, "application-compare");

    // Compare off: the edited voice goes back.
    logged = device->messageLog().size();
    ASSERT_TRUE(clickAndSettle("CompareButton"));
    ASSERT_FALSE(document->compareMode());
    EXPECT_TRUE(everyMessageAcceptedSince(logged));
    EXPECT_EQ(deviceEditBuffer(), edited) << "the device does not hold the edited voice";
    EXPECT_TRUE(findWidget("StoreButton", "QToolButton")->isEnabled());

    // Stored as "Demo Pad" into slot 5 of Normal User 1 through the store
    // dialog, which runs modal: it is answered from a timer.
    ASSERT_TRUE(answer(
        "StoreDialog",
        "StoreDialog",
        [] { ASSERT_TRUE(click("StoreButton", "QToolButton")); },
        [](QWidget& dialog) {
            auto* name = findWidget<QLineEdit>("cVoiceNameEdit", "QLineEdit");
            auto* store = findWidget<QPushButton>("StoreButton", "QPushButton");
            ASSERT_NE(name, nullptr);
            ASSERT_NE(store, nullptr);
            // Every caption of the dialog whole, in the host's own fonts.
            expectCaptionsWhole(dialog);
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Demo Pad"));
            saveShots(dialog, "application-store-dialog");
            QTest::mouseClick(store, Qt::LeftButton, {}, store->rect().center());
        }));
    ASSERT_TRUE(idle());
    QString category;
    EXPECT_EQ(document->voiceNameCategory(bank, kVoice5, category).trimmed(), QStringLiteral("Demo Pad"));
    EXPECT_TRUE(document->isVoiceLibraryDirty());
    EXPECT_FALSE(document->isEditBufferDirty());
    ASSERT_TRUE(QTest::qWaitFor([] { return documentLabelText() == QStringLiteral("Untitled*"); }, kDeadline))
        << documentLabelText().toStdString();

    // Save As through an answered file dialog: the label names the file.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    dialogs.chosenFile = folder.filePath(QStringLiteral("Demo.vxr"));
    QAction* saveAs = menuAction(*host, QStringLiteral("&File"), QStringLiteral("Save Library &As..."));
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == dialogs.chosenFile; }, kDeadline))
        << documentLabelText().toStdString();
    EXPECT_TRUE(QFileInfo(dialogs.chosenFile).size() > 0);
    saveShots(*host, "application-saved");

    // The manual from the Help menu: the bundle's Manual.pdf.
    QAction* manual = menuAction(*host, QStringLiteral("&Help"), QStringLiteral("&Manual..."));
    ASSERT_NE(manual, nullptr);
    manual->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.opened.isEmpty(); }, kDeadline));
    const QString pdf = QStringLiteral(VORN_TEST_BUNDLE_COPY "/Contents/Manual.pdf");
    EXPECT_EQ(QFileInfo(launcher.opened.first()).canonicalFilePath(), QFileInfo(pdf).canonicalFilePath());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), QByteArray("%PDF-"));

    EXPECT_TRUE(device->rejectLog().isEmpty());
}

// A drum voice from beyond the 32 slots of Drum User: Store proposes no
// slot, is off and ignores Return until the user chooses one.
TEST_F(HostApplicationDemonstration, WithNoSlotProposedStoreWaitsForTheUsersChoice)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    short preset = 0;
    while (!document->bankName(preset).isNull() && document->bankName(preset) != QLatin1String("Drum Preset"))
        ++preset;
    const short bank = bankOf("Drum", "User");
    ASSERT_GE(bank, 0) << "no Drum User bank";
    constexpr short kBeyondDrumUser = 99;
    ASSERT_TRUE(document->loadToEditBuffer(preset, kBeyondDrumUser, false)) << "no Drum Preset voice 100";
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages()->currentIndex() == kDrumPage; }, kDeadline));
    ASSERT_TRUE(idle());
    const QString editName = document->getEditVoiceName();
    constexpr int kChosen = 2;

    ASSERT_TRUE(answer(
        "StoreDialog",
        "StoreDialog",
        [] { ASSERT_TRUE(click("StoreButton", "QToolButton")); },
        [&](QWidget& dialog) {
            auto* voices = child<QTreeWidget>(dialog, "cVoiceList");
            auto* store = child<QPushButton>(dialog, "StoreButton");
            ASSERT_NE(voices, nullptr);
            ASSERT_NE(store, nullptr);
            ASSERT_GT(voices->topLevelItemCount(), kChosen);
            EXPECT_TRUE(voices->selectedItems().isEmpty());
            saveShots(dialog, "application-store-no-slot");
            // No slot chosen: Store is off, and Return stores nothing.
            EXPECT_FALSE(store->isEnabled());
            QTest::keyClick(&dialog, Qt::Key_Return);
            ASSERT_TRUE(dialog.isVisible()) << "Return closed the dialog with no slot chosen";
            QTreeWidgetItem* row = voices->topLevelItem(kChosen);
            voices->scrollToItem(row);
            QTest::mouseClick(voices->viewport(), Qt::LeftButton, {}, voices->visualItemRect(row).center());
            EXPECT_TRUE(store->isEnabled());
            saveShots(dialog, "application-store-slot-chosen");
            QTest::mouseClick(store, Qt::LeftButton, {}, store->rect().center());
        }));
    ASSERT_TRUE(idle());
    QString category;
    EXPECT_EQ(document->voiceNameCategory(bank, kChosen, category).trimmed(), editName.trimmed());
    EXPECT_TRUE(document->isVoiceLibraryDirty());
}

} // namespace
