// Total recall as a user meets it in the host: the component made from a copy
// of the bundle by the host kit, the recall dialog of the host's Recall menu
// running against the simulated device, which answers slowly so that the
// progress shows; the project saved and the host started again on it. PNGs
// are written to the folder named by VORN_DEMO_SHOTS, and the recall times
// are printed.
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "host/app/CEditorSession.h"
#include "host/app/CHostOptions.h"
#include "host/app/CHostWindow.h"
#include "host/app/CPageArea.h"
#include "host/app/CProjectFile.h"
#include "host/app/CRecallDialog.h"
#include "host/device/CSimulatedDevice.h"
#include "host/kit/CHostKit.h"
#include "memapi/IClientServices.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/PreferenceIds.h"
#include "memapi/TMemApiLocker.h"
#include "tests/host/app/DemoWidgets.h"
#include "tests/host/app/HostProcess.h"
#include "tests/host/app/ModalLoops.h"
#include "tests/support/HubImages.h"
#include "tests/support/addons/TestAddOnHook.h"
#include "utilities/EditorSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

const QString kBundle = QStringLiteral(VORN_TEST_BUNDLE_COPY);
constexpr int kDeadline = 20000;
// Long enough for a recall of every bank under a slow device.
constexpr int kRecallDeadline = 120000;
// Each answer of the device leaves this late: the progress can be seen.
constexpr std::chrono::milliseconds kSlowReplies{4};
constexpr int kAll = 0;
constexpr int kCurrent = 1;
constexpr int kNormalUser1 = 2;
constexpr int kDrumUser = 4;
constexpr int kPacing = 2;
constexpr int kChannel = 3;
// The voice edit add-on's window.
constexpr int kVoiceEditWindow = 1;

using namespace NS_Preferences;

// The folder of VORN_DEMO_SHOTS, made; empty when none is named.
QString shotFolder()
{
    const QString folder = qEnvironmentVariable("VORN_DEMO_SHOTS");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

// Where a PNG of the demonstration goes: the shot folder, or the scratch
// folder given.
QString shotPath(const QTemporaryDir& scratch, const char* name)
{
    const QString folder = shotFolder();
    return folder.isEmpty() ? scratch.filePath(QLatin1String(name)) : QDir(folder).filePath(QLatin1String(name));
}

void saveShot(const QPixmap& pixmap, const char* name)
{
    const QString folder = shotFolder();
    if (folder.isEmpty())
        return;
    const QString path = QDir(folder).filePath(QLatin1String(name));
    EXPECT_TRUE(pixmap.save(path)) << path.toStdString();
}

// The whole screen where there is one, so that the dialog shows over the
// host's window; the host's window otherwise.
QPixmap screenOr(QWidget& window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    return shot.isNull() ? window.grab() : shot;
}

// The edit voice's name as the voice edit window shows it on its page.
QString shownVoiceName()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("CNameEditor") && widget->isVisible())
            return qobject_cast<QLineEdit*>(widget)->text();
    return {};
}

// What a restart must bring back, read from the running editor.
struct EditorState {
    QList<QByteArray> banks; // every voice image, bank after bank
    QByteArray editBuffer;
    int kind = -1;
    QString kindName;
    QString editName;
    QList<QVariant> preferences;
    QUuid input;
    QUuid output;
    QStringList windows; // visible editor windows with their rectangles
};

// Bank categories of the device with their voice counts.
constexpr struct {
    short category;
    int voices;
} kBanks[] = {{0, 128}, {1, 128}, {2, 32}, {3, 64}, {4, 64}};

} // namespace

// One run of the host: the kit with its simulated device, and the host's
// window opened on the options given.
class HostRun {
public:
    explicit HostRun(const CHostOptions& options) : kit(kBundle)
    {
        started = kit.start();
        if (!started)
            return;
        device = kit.device();
        host = std::make_unique<CHostWindow>(kit, options);
        host->show();
        started = QTest::qWaitForWindowExposed(host.get()) && host->startUp();
        const auto received = reinterpret_cast<TestAddOnHook>(
            QLibrary(QDir(kBundle).filePath(QStringLiteral("Contents/PlugIns/") + QLatin1String(kTestAddOnFileName)))
                .resolve(kTestAddOnHookSymbol));
        if (!started || !received)
            return;
        api = dynamic_cast<TalvoIMemAPI*>(received().memApi);
        document = api ? dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself()) : nullptr;
        started = document && device->waitIdle(std::chrono::milliseconds(kDeadline));
    }
    ~HostRun()
    {
        if (host) {
            EXPECT_TRUE(host->session().close()) << host->session().errorString().toStdString();
        }
    }

    CPrmCtrl& hub() const { return *api->memory()->GetMainPrmCtrl(); }

    short bankNamed(const char* part1, const char* part2) const
    {
        for (short bank = 0; !document->bankName(bank).isNull(); ++bank) {
            const QString name = document->bankName(bank);
            if (name.contains(QLatin1String(part1)) && name.contains(QLatin1String(part2)))
                return bank;
        }
        return -1;
    }

    // The first voice of a bank that differs from the device's, as
    // "category/voice", or empty.
    QString firstDifference() const
    {
        for (const auto& bank : kBanks) {
            const int voice = firstVoiceDifferentFromDevice(api, hub(), *device, bank.category, bank.voices);
            if (voice >= 0)
                return QStringLiteral("%1/%2").arg(bank.category).arg(voice);
        }
        return {};
    }

    // The edit buffer as the editor holds it.
    QByteArray editBuffer() const
    {
        TMemApiLocker locker(api);
        QByteArray out;
        hub().GetDizMem().cacheEditBuffer(&out, false);
        return out;
    }

    // The edit buffer laid out as a voice of the device's current kind, as
    // the device holds its own.
    QByteArray editBufferAsDevice() const
    {
        for (short category = 0; category < hub().GetLibCateNum(); ++category)
            if (hub().GetLibCateInfo(category).templateNo == device->currentKind())
                return lockedEditBuffer(api, hub(), category);
        return {};
    }

    QStringList windows() const
    {
        QStringList list;
        auto* workspace = host->pageArea()->findChild<QMdiArea*>();
        for (QMdiSubWindow* frame : workspace->subWindowList(QMdiArea::CreationOrder))
            if (frame->isVisible() && frame->widget())
                list << QStringLiteral("%1 %2 %3,%4 %5x%6")
                            .arg(QLatin1String(frame->widget()->metaObject()->className()))
                            .arg(frame->widget()->objectName())
                            .arg(frame->x())
                            .arg(frame->y())
                            .arg(frame->widget()->width())
                            .arg(frame->widget()->height());
        return list;
    }

    EditorState state() const
    {
        EditorState out;
        for (const auto& bank : kBanks)
            for (short voice = 0; voice < bank.voices; ++voice)
                out.banks << lockedVoiceImage(api, hub(), bank.category, voice);
        out.editBuffer = editBuffer();
        document->getEditVoiceType(out.kind, out.kindName);
        out.editName = document->getEditVoiceName();
        IPrefsQuery* prefs = api->MAPI_prefs();
        for (int id : {kDeviceNumber, kTransmitInterval, kMidiChannel, kInputPortName, kOutputPortName})
            out.preferences << prefs->getProperty(id);
        out.input = prefs->getGUID(false);
        out.output = prefs->getGUID(true);
        out.windows = windows();
        return out;
    }

    // A recall from the Recall menu's dialog, started on the entry given,
    // waited for until it ends. Its time to the end and the messages that
    // crossed are printed.
    modal::RecallEnd recall(bool upload, int entry, const char* shot = nullptr)
    {
        CRecallDialog dialog(host->session().services(), upload, host.get());
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return {};
        dialog.featureBox()->setCurrentIndex(entry);
        const DeviceCounters before = device->counters();
        QElapsedTimer clock;
        clock.start();
        dialog.start();
        if (shot) {
            // Shown while the recall is half way.
            if (QTest::qWaitFor([&] { return dialog.progressBar()->value() >= 30 || !dialog.isRunning(); },
                                kRecallDeadline)
                && dialog.isRunning())
                saveShot(screenOr(*host), shot);
            else
                ADD_FAILURE() << "the recall ended before its progress could be seen";
        }
        const modal::RecallEnd end = modal::waitForRecall(dialog, kRecallDeadline);
        const qint64 elapsed = clock.elapsed();
        const DeviceCounters after = device->counters();
        std::printf("[  FIGURE  ] %s of %s: %lld ms, %d messages to the device, %d from it "
                    "(replies %lld ms late, transmit interval %d ms)\n",
                    upload ? "upload" : "download",
                    qPrintable(dialog.featureBox()->itemText(entry)),
                    static_cast<long long>(elapsed),
                    after.received - before.received,
                    after.replies - before.replies,
                    static_cast<long long>(kSlowReplies.count()),
                    kPacing);
        std::fflush(stdout);
        return end;
    }

    CHostKit kit;
    CSimulatedDevice* device = nullptr;
    std::unique_ptr<CHostWindow> host;
    TalvoIMemAPI* api = nullptr;
    ITalvoVoiceData* document = nullptr;
    bool started = false;
};

class HostRecallDemonstration : public ::testing::Test {
protected:
    void TearDown() override { NS_Utilities::editorSettings()->clear(); }

    QTemporaryDir folder;
};

TEST_F(HostRecallDemonstration, DownloadRestartAndUploadKeepEditorAndDeviceEqual)
{
    ASSERT_TRUE(folder.isValid());
    const QString project = folder.filePath(QStringLiteral("recalled.vornprj"));
    EditorState saved;
    {
        HostRun run{CHostOptions{}};
        ASSERT_TRUE(run.started) << run.kit.errorString().toStdString();
        IPrefsQuery* prefs = run.api->MAPI_prefs();
        ASSERT_EQ(prefs->setProperty(kTransmitInterval, kPacing), S_OK);
        ASSERT_EQ(prefs->setProperty(kMidiChannel, kChannel), S_OK);

        // The device holds voices the editor has not seen.
        const short normalUser = run.bankNamed("Normal", "User");
        const short drumUser = run.bankNamed("Drum", "User");
        ASSERT_GE(normalUser, 0);
        ASSERT_GE(drumUser, 0);
        ASSERT_TRUE(run.document->setVoiceName(normalUser, 7, QStringLiteral("Editor7")));
        ASSERT_FALSE(run.firstDifference().isEmpty());

        run.device->setReplyDelay(kSlowReplies);
        ASSERT_TRUE(modal::completed(run.recall(false, kAll, "recall-download-progress.png")));
        EXPECT_EQ(run.firstDifference(), QString());
        // "All" is the banks; the edit buffer is "Current".
        ASSERT_TRUE(modal::completed(run.recall(false, kCurrent)));
        run.device->setReplyDelay({});
        EXPECT_EQ(run.editBufferAsDevice(), run.device->editBuffer(run.device->currentKind()));

        // The voice edit window shows the edit voice the download brought. It
        // is opened straight: the toolbar's Edit would load the voice chosen in
        // the library over it.
        QWidget* voiceEdit = nullptr;
        ASSERT_EQ(run.api->MAPI_cs()->CS_openEditor(VoiceEditModule::guid, kVoiceEditWindow, &voiceEdit, nullptr, true),
                  S_OK);
        ASSERT_TRUE(QTest::qWaitFor([&] { return voiceEdit && voiceEdit->isVisible(); }, kDeadline));
        QApplication::processEvents();
        const QString downloaded = shownVoiceName();
        EXPECT_EQ(downloaded, run.document->getEditVoiceName());
        saveShot(screenOr(*run.host), "recall-before-restart.png");

        // A drum voice in the edit buffer goes into the project.
        ASSERT_TRUE(run.document->loadToEditBuffer(drumUser, 2, false));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownVoiceName() == run.document->getEditVoiceName(); }, kDeadline));
        EXPECT_NE(shownVoiceName(), downloaded);
        saved = run.state();
        EXPECT_EQ(saved.kindName, QStringLiteral("Drum"));
        ASSERT_TRUE(run.host->saveProject(project));
    }
    {
        // A new host process on the project saves again exactly what it was given.
        const QString again = folder.filePath(QStringLiteral("again.vornprj"));
        const HostProcess process = HostProcess::run(kBundle + QStringLiteral("/Contents/MacOS/vorn_host"),
                                                     {QStringLiteral("--project"),
                                                      project,
                                                      QStringLiteral("--save-on-exit"),
                                                      again,
                                                      QStringLiteral("--screenshot"),
                                                      shotPath(folder, "recall-host-process.png")},
                                                     QGuiApplication::platformName());
        ASSERT_EQ(process.exitCode, 0) << process.errors.toStdString();
        CProjectFile::Contents first, second;
        QString error;
        ASSERT_TRUE(CProjectFile::read(project, first, &error)) << error.toStdString();
        ASSERT_TRUE(CProjectFile::read(again, second, &error)) << error.toStdString();
        EXPECT_EQ(second.state, first.state);
    }
    {
        // Settings changed behind the project's back: the project must win.
        const std::unique_ptr<QSettings> settings = NS_Utilities::editorSettings();
        namespace Keys = NS_Utilities::EditorSettingsKeys;
        settings->setValue(QLatin1String(Keys::kInGuid), QUuid::createUuid().toString());
        settings->setValue(QLatin1String(Keys::kOutGuid), QUuid::createUuid().toString());
        settings->setValue(QLatin1String(Keys::kMidiCh), 9);
        settings->setValue(QLatin1String(Keys::kDumpTransmitInterval), 40);
    }

    CHostOptions options;
    QString error;
    ASSERT_TRUE(
        CHostOptions::parse({QStringLiteral("vorn_host"), QStringLiteral("--project"), project}, options, &error))
        << error.toStdString();
    HostRun run(options);
    ASSERT_TRUE(run.started) << run.kit.errorString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.windows() == saved.windows; }, kDeadline));
    const EditorState restored = run.state();
    EXPECT_EQ(restored.windows, saved.windows);
    EXPECT_EQ(restored.banks, saved.banks);
    EXPECT_EQ(restored.editBuffer, saved.editBuffer);
    EXPECT_EQ(restored.kindName, saved.kindName);
    EXPECT_EQ(restored.editName, saved.editName);
    EXPECT_EQ(restored.preferences, saved.preferences);
    EXPECT_EQ(restored.input, saved.input);
    EXPECT_EQ(restored.output, saved.output);
    EXPECT_TRUE(run.host->session().isConnected());
    EXPECT_EQ(shownVoiceName(), saved.editName);

    // Two voices changed in the editor go up with their banks, one of them
    // as the current voice.
    const short drumUser = run.bankNamed("Drum", "User");
    ASSERT_TRUE(run.document->setVoiceName(run.bankNamed("Normal", "User"), 11, QStringLiteral("Upload11")));
    ASSERT_TRUE(run.document->setVoiceName(drumUser, 5, QStringLiteral("Upload5")));
    ASSERT_TRUE(run.document->loadToEditBuffer(drumUser, 5, false));
    ASSERT_FALSE(run.firstDifference().isEmpty());
    ASSERT_TRUE(modal::completed(run.recall(true, kNormalUser1)));
    ASSERT_TRUE(modal::completed(run.recall(true, kDrumUser)));
    ASSERT_TRUE(modal::completed(run.recall(true, kCurrent)));
    ASSERT_TRUE(run.device->waitIdle(std::chrono::milliseconds(kDeadline)));
    EXPECT_EQ(run.firstDifference(), QString());
    EXPECT_EQ(run.editBufferAsDevice(), run.device->editBuffer(run.device->currentKind()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownVoiceName().startsWith(QLatin1String("Upload5")); }, kDeadline))
        << shownVoiceName().toStdString();
    saveShot(screenOr(*run.host), "recall-after-restart.png");
    EXPECT_EQ(restored.kindName, QStringLiteral("Drum"));
    EXPECT_TRUE(run.device->rejectLog().isEmpty());
}

TEST_F(HostRecallDemonstration, ACancelledRecallEndsCleanlyAndTheEditorGoesOn)
{
    HostRun run{CHostOptions{}};
    ASSERT_TRUE(run.started) << run.kit.errorString().toStdString();
    run.device->setReplyDelay(kSlowReplies);
    // From the Recall menu, as a user starts it; the menu's dialog is modal,
    // so the user's clicks come from inside its own event loop.
    QAction* download = nullptr;
    for (QAction* action : run.host->menuBar()->findChildren<QAction*>())
        if (action->text() == QStringLiteral("&Download…"))
            download = action;
    ASSERT_NE(download, nullptr);
    QPointer<CRecallDialog> dialog;
    bool cancelledWhileRunning = false;
    QString told;
    int bar = -1;
    const auto recallDialog = [&]() -> QWidget* { return run.host->findChild<CRecallDialog*>(); };
    EXPECT_TRUE(modal::answer(
        recallDialog,
        [&] { download->trigger(); },
        [&](QWidget& shown) {
            dialog = qobject_cast<CRecallDialog*>(&shown);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            dialog->featureBox()->setCurrentIndex(kAll);
            dialog->start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->progressBar()->value() >= 10 || !dialog->isRunning(); },
                                        kRecallDeadline));
            cancelledWhileRunning = dialog->isRunning();
            ASSERT_TRUE(cancelledWhileRunning) << dialog->statusLabel()->text().toStdString();
            dialog->cancelButton()->click();
            // The download replaced voices before the cancel: the dialog stays
            // to say which, the bar where the recall stopped, until it is closed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isRunning(); }, kRecallDeadline));
            ASSERT_FALSE(dialog.isNull());
            told = dialog->statusLabel()->text();
            bar = dialog->progressBar()->value();
            saveShot(screenOr(*run.host), "recall-cancelled.png");
            dialog->cancelButton()->click();
        },
        kDeadline));
    EXPECT_TRUE(cancelledWhileRunning);
    EXPECT_TRUE(told.startsWith(QLatin1String("Download cancelled.\nNormal User 1: "))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QLatin1String(" voices received; the rest unchanged"))) << told.toStdString();
    EXPECT_GE(bar, 10);
    EXPECT_TRUE(dialog.isNull()) << "the dialog outlived its recall";
    ASSERT_TRUE(run.device->waitIdle(std::chrono::milliseconds(kDeadline)));

    // The editor goes on: a whole download runs to its end afterwards and
    // brings back a voice changed meanwhile.
    ASSERT_TRUE(run.document->setVoiceName(run.bankNamed("Normal", "User"), 0, QStringLiteral("Changed")));
    ASSERT_FALSE(run.firstDifference().isEmpty());
    ASSERT_TRUE(modal::completed(run.recall(false, kAll)));
    EXPECT_EQ(run.firstDifference(), QString());
    EXPECT_TRUE(run.device->rejectLog().isEmpty());
}
