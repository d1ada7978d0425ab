// The edit buffer as a library replaces it and as Store proposes its place,
// played in the host against the embedded simulated device: after a first
// start and after a project of an older editor (whose edit's slot is not
// known), New and Open Library send the new edit to the device; Store on a
// reopened project proposes the edit's own slot, or none when the project
// does not say which.
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "host/app/CProjectFile.h"
#include "tests/host/app/BoxAnswer.h"
#include "tests/host/app/HostDemonstration.h"
#include "tests/host/app/RefusedProjectCopy.h"
#include "tests/support/HubImages.h"
#include "tests/support/RecordingDialogs.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

using namespace demo;

// Normal User 1, the first category, and its voice N1-005.
constexpr short kNormalUser1 = 0;
constexpr short kVoice6 = 5;
// The receive's row of Normal User 1, after the row of every bank.
constexpr int kNormalUser1Receive = 1;

enum class Origin { FirstStart, OlderProject };
enum class Command { New, OpenLibrary };

class HostEditBufferFixture : public HostDemonstration {
protected:
    void SetUp() override
    {
        HostDemonstration::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(folder.isValid());
        ASSERT_NE(dynamic_cast<TalvoIMemAPI*>(api), nullptr);
    }

    // The editor's hub of the host that runs now.
    CPrmCtrl& hub() const { return *dynamic_cast<TalvoIMemAPI*>(api)->memory()->GetMainPrmCtrl(); }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    int volume() const { return api->MAPI_getIndParam(kNormalVolumeElement, kNormalVolumeParam, 0, false, nullptr); }

    // The volume turned as a knob turns it, and taken by the device.
    int editVolume()
    {
        const int value = volume() == 0x40 ? 0x41 : 0x40;
        EXPECT_EQ(api->MAPI_setIndParam(kNormalVolumeElement, kNormalVolumeParam, 0, value, 0, IMemAPI::kUserEdit),
                  S_OK);
        EXPECT_TRUE(deviceByteSoon(kNormalVolumeAt, value));
        return value;
    }

    bool editSlotKnown() const
    {
        short bank = -1, voice = -1;
        bool notStored = true;
        document->getEditBufferVoice(bank, voice, notStored);
        return !notStored;
    }

    QAction* fileCommand(const char* text) const
    {
        return menuAction(*host, QStringLiteral("&File"), QString::fromUtf8(text));
    }

    void saveLibraryAs(const QString& file)
    {
        dialogs.chosenFile = file;
        QAction* saveAs = fileCommand("Save Library &As...");
        ASSERT_NE(saveAs, nullptr);
        saveAs->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == file; }, kDeadline))
            << documentLabelText().toStdString();
    }

    // The project saved with the edit N1-005; as an older editor writes it,
    // it does not say where the edit came from.
    void saveProjectOfVoice6(const QString& file, bool older)
    {
        ASSERT_TRUE(document->loadToEditBuffer(kNormalUser1, kVoice6, false));
        ASSERT_TRUE(host->saveProject(file));
        if (!older)
            return;
        CProjectFile::Contents contents;
        QString error;
        ASSERT_TRUE(CProjectFile::read(file, contents, &error)) << error.toStdString();
        constexpr qsizetype kCount = 4;
        const qsizetype record = contents.state.indexOf(QByteArray("DIZ_EDIT_LOC", 13)) - kCount;
        if (record < 0)
            return;
        contents.state.truncate(record);
        constexpr qsizetype kFraming = 12;
        qToBigEndian<quint32>(quint32(record - kFraming), contents.state.data() + 8);
        ASSERT_TRUE(CProjectFile::write(file, contents, &error)) << error.toStdString();
    }

    // The device plays the editor's edit, as the knobs show it.
    bool deviceHoldsTheEdit() const
    {
        const int normal = hub().GetLibCateInfo(kNormalUser1).templateNo;
        return QTest::qWaitFor([&] { return device->editBuffer(normal) == lockedEditBuffer(api, hub(), kNormalUser1); },
                               kDeadline);
    }

    QTemporaryDir folder;
    RecordingDialogs dialogs;
};

class HostEditBufferReplace : public HostEditBufferFixture,
                              public ::testing::WithParamInterface<std::tuple<Origin, Command>> {};

// An unstored edit given up to the new library: the device plays the new
// edit, whatever the edit before came from.
TEST_P(HostEditBufferReplace, TheNewEditReachesTheDevice)
{
    const auto [origin, command] = GetParam();
    const QString library = path("first.vxr");
    if (origin == Origin::OlderProject) {
        saveProjectOfVoice6(path("p1.vornprj"), true);
        reopen(path("p1.vornprj"));
        ASSERT_FALSE(HasFatalFailure());
    }
    saveLibraryAs(library);
    ASSERT_FALSE(editSlotKnown());
    const int edited = editVolume();
    ASSERT_TRUE(document->isEditBufferDirty());

    dialogs.answers = {QMessageBox::No, QMessageBox::No};
    dialogs.chosenFile = library;
    QAction* replace = fileCommand(command == Command::New ? "&New" : "&Open Library...");
    ASSERT_NE(replace, nullptr);
    const int logged = int(device->messageLog().size());
    replace->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isEditBufferDirty(); }, kDeadline));
    ASSERT_FALSE(dialogs.boxes.isEmpty());
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Store the modified voice?"));
    ASSERT_NE(volume(), edited);

    EXPECT_TRUE(deviceByteSoon(kNormalVolumeAt, volume())) << deviceByte(kNormalVolumeAt) << " on the device";
    EXPECT_TRUE(deviceHoldsTheEdit());
    EXPECT_FALSE(editsSince(logged).isEmpty());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Origin, Command>>& info)
{
    const bool firstStart = std::get<0>(info.param) == Origin::FirstStart;
    const bool newLibrary = std::get<1>(info.param) == Command::New;
    return std::string(firstStart ? "FirstStart" : "OlderProject") + (newLibrary ? "New" : "OpenLibrary");
}

INSTANTIATE_TEST_SUITE_P(AfterAnEditOfNoKnownSlot, HostEditBufferReplace,
                         ::testing::Combine(::testing::Values(Origin::FirstStart, Origin::OlderProject),
                                            ::testing::Values(Command::New, Command::OpenLibrary)),
                         caseName);

class HostStoreProposal : public HostEditBufferFixture {
protected:
    struct StoreAnswer {
        QStringList proposed; // the numbers of the rows the dialog selected
        bool stayedOpen = false;
    };

    // Edit > Store from the toolbar, answered from inside the dialog's modal
    // loop: the rows it proposes are kept and its default button Store is
    // clicked; a dialog that Store left open is cancelled.
    StoreAnswer storeWithTheDefaultButton(const char* shot)
    {
        StoreAnswer result;
        EXPECT_TRUE(answer(
            "StoreDialog",
            "QDialog",
            [] { ASSERT_TRUE(click("StoreButton", "QToolButton")); },
            [&](QWidget& dialog) {
                auto* voices = dialog.findChild<QTreeWidget*>(QStringLiteral("cVoiceList"));
                auto* store = dialog.findChild<QPushButton*>(QStringLiteral("StoreButton"));
                ASSERT_NE(voices, nullptr);
                ASSERT_NE(store, nullptr);
                for (const QTreeWidgetItem* row : voices->selectedItems())
                    result.proposed << row->text(0);
                saveShots(dialog, shot);
                EXPECT_TRUE(store->isDefault());
                QTest::mouseClick(store, Qt::LeftButton, {}, store->rect().center());
                result.stayedOpen = dialog.isVisible();
                if (result.stayedOpen)
                    modal::end(dialog);
            }));
        return result;
    }
};

// Store on a reopened project's edited voice: the project of this editor
// proposes the edit's own slot; one of an older editor proposes none, and
// Store, the default button, then overwrites nothing.
TEST_F(HostStoreProposal, AReopenedProjectProposesOnlyItsEditsOwnSlot)
{
    const struct {
        const char* name;
        bool older;
        QStringList proposed;
    } cases[] = {
        {"store-this-project", false, {QStringLiteral("  6")}},
        {"store-older-project", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString project = path(c.name) + QStringLiteral(".vornprj");
        saveProjectOfVoice6(project, c.older);
        reopen(project);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(editSlotKnown(), !c.older);
        editVolume();
        const QByteArray edit = lockedEditBuffer(api, hub(), kNormalUser1);
        const QByteArray voice1 = lockedVoiceImage(api, hub(), kNormalUser1, 0);
        const QByteArray voice6 = lockedVoiceImage(api, hub(), kNormalUser1, kVoice6);
        ASSERT_NE(edit, voice6);

        const StoreAnswer store = storeWithTheDefaultButton(c.name);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(store.proposed, c.proposed);
        EXPECT_EQ(store.stayedOpen, c.older);
        EXPECT_EQ(lockedVoiceImage(api, hub(), kNormalUser1, 0), voice1);
        EXPECT_EQ(lockedVoiceImage(api, hub(), kNormalUser1, kVoice6) == voice6, c.older);
        EXPECT_EQ(document->isEditBufferDirty(), c.older);
    }
}

// File > New after an edit of a known slot gives an edit of no slot: a
// project saved right then records none, and once the device's voices came
// in, Store proposes no row, so its default button overwrites none of them.
TEST_F(HostStoreProposal, AfterNewNoSlotIsProposed)
{
    ASSERT_TRUE(document->loadToEditBuffer(kNormalUser1, kVoice6, false));
    ASSERT_TRUE(editSlotKnown());
    QSignalSpy renewed(api->MAPI_qself(), SIGNAL(newDoc()));
    dialogs.answers = {QMessageBox::No, QMessageBox::No};
    QAction* fileNew = fileCommand("&New");
    ASSERT_NE(fileNew, nullptr);
    fileNew->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !renewed.isEmpty(); }, kDeadline));
    ASSERT_TRUE(idle());
    EXPECT_FALSE(editSlotKnown());
    const QString project = path("after-new.vornprj");
    ASSERT_TRUE(host->saveProject(project));
    CProjectFile::Contents contents;
    QString error;
    ASSERT_TRUE(CProjectFile::read(project, contents, &error)) << error.toStdString();
    EXPECT_EQ(contents.state.indexOf(QByteArray("DIZ_EDIT_LOC", 13)), -1);

    QSignalSpy received(api->MAPI_qself(), SIGNAL(voiceLibraryModified()));
    ASSERT_TRUE(QMetaObject::invokeMethod(api->MAPI_qself(), "requestUserVoiceBulk", Q_ARG(int, kNormalUser1Receive)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kDeadline));
    ASSERT_TRUE(idle());
    ASSERT_EQ(firstVoiceDifferentFromDevice(api, hub(), *device, kNormalUser1, kVoice6 + 1), -1);
    const QByteArray voice6 = lockedVoiceImage(api, hub(), kNormalUser1, kVoice6);
    ASSERT_NE(lockedEditBuffer(api, hub(), kNormalUser1), voice6);

    const StoreAnswer store = storeWithTheDefaultButton("store-after-new");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(store.proposed, QStringList());
    EXPECT_TRUE(store.stayedOpen);
    EXPECT_EQ(lockedVoiceImage(api, hub(), kNormalUser1, kVoice6), voice6);
    EXPECT_EQ(firstVoiceDifferentFromDevice(api, hub(), *device, kNormalUser1, kVoice6 + 1), -1);
}

using HostProjectEdit = HostEditBufferFixture;

// Each way a project replaces the editor sends the edit it brings: the
// device then plays the edit the page shows, not the voice it played before.
TEST_F(HostProjectEdit, TheEditOfEveryProjectReachesTheDevice)
{
    // The project's edit, N1-005 with its volume turned.
    const QString project = path("p2.vornprj");
    ASSERT_TRUE(document->loadToEditBuffer(kNormalUser1, kVoice6, false));
    editVolume();
    ASSERT_TRUE(host->saveProject(project));
    const QString damaged = path("dmg1.vornprj");
    ASSERT_NO_FATAL_FAILURE(writeRefusedCopy(project, damaged));

    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"project open", [&] { ASSERT_TRUE(host->openProject(project)); }},
        {"start with the project", [&] { reopen(project); }},
        {"project new", [&] { ASSERT_TRUE(host->newProject()); }},
        {"continue with defaults",
         [&] {
             BoxAnswer defaults(QMessageBox::AcceptRole);
             EXPECT_FALSE(host->openProject(damaged));
             EXPECT_EQ(defaults.text, CEditorSession::stateNotLoaded(damaged));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The device plays another edit than any a case brings.
        constexpr int kOtherVolume = 0x30;
        ASSERT_TRUE(document->loadToEditBuffer(kNormalUser1, 1, true));
        ASSERT_EQ(
            api->MAPI_setIndParam(kNormalVolumeElement, kNormalVolumeParam, 0, kOtherVolume, 0, IMemAPI::kUserEdit),
            S_OK);
        ASSERT_TRUE(deviceByteSoon(kNormalVolumeAt, kOtherVolume));
        const QByteArray before = device->editBuffer(hub().GetLibCateInfo(kNormalUser1).templateNo);
        const int logged = int(device->messageLog().size());

        c.replace();
        ASSERT_FALSE(HasFatalFailure());
        reachEditor();
        ASSERT_FALSE(HasFatalFailure());

        EXPECT_NE(lockedEditBuffer(api, hub(), kNormalUser1), before);
        EXPECT_TRUE(deviceHoldsTheEdit());
        EXPECT_FALSE(editsSince(logged).isEmpty());
        std::printf("%s: %lld messages to the device\n", c.name, qlonglong(editsSince(logged).size()));
        EXPECT_TRUE(device->rejectLog().isEmpty());
    }
}

} // namespace
