// The monitor dialog as editor 3: which voice it asks the document to send,
// the window it shows while the send runs, and how any end of the send
// closes it.
#include "addons/library/MonitorIEditorExtensions.h"

#include "addons/library/MonitorTimings.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingDialogs.h"

#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr Qt::WindowFlags kFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

// A document whose send reports before monitorVoice returns: first the end
// of a send it replaced, then, when asked, its own end.
class ReportingDocument : public FakeVoiceData {
public:
    bool completesAtOnce = false;
    int listeners(const char* signal) const { return receivers(signal); }
    bool monitorVoice(short bank, short voice) override
    {
        const bool started = FakeVoiceData::monitorVoice(bank, voice);
        emit bulkSendEnded(false);
        if (completesAtOnce)
            emit bulkProgressChanged(100);
        return started;
    }
};

class MonitorDialogTest : public ::testing::Test {
protected:
    MonitorDialogTest()
    {
        // The memory interface owns its document->
        m_api->setQSelf(document);
        m_addOn->GP_initialize(m_api, nullptr);
    }
    ~MonitorDialogTest() override
    {
        MonitorTimings::set({});
        m_addOn->Release();
        m_api->Release();
    }

    void monitor(int bank, int voice, ITalvoVoiceData::ImportFile file = nullptr)
    {
        document->monitorBank = bank;
        document->monitorVoiceIndex = voice;
        document->monitorFile = file;
    }
    // As the add-on's GP_create makes it.
    MonitorIEditorExtensions* create()
    {
        return new MonitorIEditorExtensions(
            m_addOn, nullptr, nullptr, nullptr, kFlags, QStringLiteral("Transmitting"), 1);
    }

    struct Run {
        bool shown = false;
        QList<int> bar;     // what the bar showed after each report
        QList<bool> closed; // whether the window had gone after each report
        bool deleted = false;
    };
    // Runs the editor as the window server does; once the window shows, the
    // reports are made one after another. A window a report left open is
    // ended as the end of the send ends it.
    Run run(const std::vector<std::function<void(QDialog&)>>& reports)
    {
        MonitorIEditorExtensions* dialog = create();
        QPointer<QDialog> guard(dialog);
        Run result;
        QTimer::singleShot(0, dialog, [&] {
            result.shown = guard->isVisible();
            for (const auto& report : reports) {
                report(*guard);
                result.bar << guard->findChild<QProgressBar*>()->value();
                result.closed << !guard->isVisible();
            }
            if (guard->isVisible())
                emit document->bulkSendEnded(false);
        });
        dialog->EX_postInitialize(m_api);
        EXPECT_EQ(dialog->EX_execute(), S_OK);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        result.deleted = guard.isNull();
        return result;
    }
    std::function<void(QDialog&)> progress(int percent)
    {
        return [this, percent](QDialog&) { emit document->bulkProgressChanged(percent); };
    }
    bool sent() const
    {
        return !document->calls.filter(QStringLiteral("monitor")).filter(QStringLiteral("Voice(")).isEmpty();
    }

    FakeMemAPI* m_api = new FakeMemAPI;
    ReportingDocument* document = new ReportingDocument;
    VoiceLibraryAddOn* m_addOn = new VoiceLibraryAddOn;
};

TEST_F(MonitorDialogTest, TheMonitoredVoiceChoosesWhatIsSent)
{
    int importFile = 0;
    const struct {
        const char* name;
        int bank, voice;
        ITalvoVoiceData::ImportFile file;
        short editBank, editVoice;
        bool editNotStored;
        bool refused; // the document does not start the send
        QString call; // the document's call; nothing shown when empty or refused
    } cases[] = {
        {"library voice", 2, 5, nullptr, -1, -1, true, false, QStringLiteral("monitorVoice(2,5)")},
        {"library voice refused", 2, 5, nullptr, -1, -1, true, true, QStringLiteral("monitorVoice(2,5)")},
        {"import voice", 3, 9, &importFile, -1, -1, true, false, QStringLiteral("monitorImportVoice")},
        {"edit buffer taken from 1/7", -1, 0, nullptr, 1, 7, false, false, QStringLiteral("monitorEditBuffVoice(1,7)")},
        // A project's edit, or the first of a run: the device still needs it.
        {"edit buffer of no stored place",
         -1,
         0,
         nullptr,
         1,
         0,
         true,
         false,
         QStringLiteral("monitorEditBuffVoice(1,0)")},
        {"edit buffer of no bank", -1, 0, nullptr, -1, 7, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document->calls.clear();
        monitor(c.bank, c.voice, c.file);
        document->editBank = c.editBank;
        document->editVoice = c.editVoice;
        document->editNotStored = c.editNotStored;
        document->monitorRefused = c.refused;

        const Run result = run({progress(40), progress(100)});
        EXPECT_TRUE(result.deleted);
        if (c.call.isEmpty()) {
            EXPECT_FALSE(result.shown);
            EXPECT_FALSE(sent());
            continue;
        }
        EXPECT_EQ(document->calls.filter(c.call).size(), 1);
        EXPECT_EQ(result.shown, !c.refused) << "a refused send shows no window";
        if (c.refused)
            continue;
        EXPECT_EQ(result.bar, (QList<int>{40, 100}));
        EXPECT_EQ(result.closed, (QList<bool>{false, true}));
    }
}

TEST_F(MonitorDialogTest, BeforeTheEndNeitherNinetyNineNorTheCloseBoxNorEscapeCloseIt)
{
    monitor(2, 5);
    const Run result = run({progress(99),
                            [](QDialog& d) { d.close(); },
                            [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
                            progress(100)});
    EXPECT_TRUE(result.shown);
    EXPECT_EQ(result.closed, (QList<bool>{false, false, false, true}));
    EXPECT_TRUE(result.deleted);
}

// A stopped send never reaches 100; its end still ends the window. The end
// of the send the new one replaced does not.
TEST_F(MonitorDialogTest, ASendStoppedBeforeItsEndClosesTheDialog)
{
    monitor(2, 5);
    const Run result = run({progress(30), [this](QDialog&) { emit document->bulkSendEnded(false); }});
    EXPECT_TRUE(result.shown);
    EXPECT_EQ(result.closed, (QList<bool>{false, true}));
    EXPECT_TRUE(result.deleted);
}

// A send the port stopped: the user reads why before the window goes.
TEST_F(MonitorDialogTest, ASendThePortStoppedSaysWhyAndClosesTheDialog)
{
    monitor(2, 5);
    RecordingDialogs boxes;
    const Run result = run({progress(30), [this](QDialog&) {
                                emit document->bulkSendFailed(QStringLiteral("MIDI Port Write Error!"));
                                emit document->bulkSendEnded(false);
                            }});
    EXPECT_EQ(result.closed, (QList<bool>{false, true}));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.first().icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.boxes.first().text, QStringLiteral("MIDI Port Write Error!"));
    EXPECT_EQ(document->listeners(SIGNAL(bulkSendFailed(QString))), 0);
}

TEST_F(MonitorDialogTest, ASendWithoutReportsIsGivenUpAfterTheQuietLimit)
{
    MonitorTimings::set({.quietFloorMs = 50});
    monitor(2, 5);
    LogCapture log("vorn.library");
    MonitorIEditorExtensions* dialog = create();
    QPointer<QDialog> guard(dialog);
    bool shown = false;
    QTimer::singleShot(0, dialog, [&] { shown = guard->isVisible(); });
    dialog->EX_postInitialize(m_api);
    dialog->EX_execute();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(log.warnings().join(QLatin1Char('\n')).contains(QLatin1String("no report")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(MonitorDialogTest, ASendThatEndsWhileStartingShowsNoWindow)
{
    document->completesAtOnce = true;
    monitor(2, 5);
    const Run result = run({});
    EXPECT_EQ(document->calls.filter(QStringLiteral("monitorVoice(2,5)")).size(), 1);
    EXPECT_FALSE(result.shown);
    EXPECT_TRUE(result.deleted);
}

// The progress connections go with the run, so a later report reaches no
// dialog and a second run makes its own.
TEST_F(MonitorDialogTest, TwoRequestsMakeTwoDialogsOneAfterTheOther)
{
    monitor(2, 5);
    EXPECT_TRUE(run({progress(100)}).deleted);
    monitor(2, 6);
    EXPECT_TRUE(run({progress(100)}).deleted);
    EXPECT_EQ(document->calls.filter(QStringLiteral("monitorVoice(")).size(), 2);
    EXPECT_EQ(document->listeners(SIGNAL(bulkProgressChanged(int))), 0);
    EXPECT_EQ(document->listeners(SIGNAL(bulkSendEnded(bool))), 0);
}

TEST_F(MonitorDialogTest, WithoutAMemoryInterfaceNothingIsSentOrShown)
{
    monitor(2, 5);
    std::unique_ptr<MonitorIEditorExtensions> dialog(create());
    QPointer<QDialog> guard(dialog.get());
    EXPECT_EQ(dialog->EX_execute(), S_OK);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window server deletes it; the run lets nothing else go.
    EXPECT_FALSE(guard.isNull());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(sent());
}

TEST_F(MonitorDialogTest, TheDialogIsAFixedTitleBarWindowOfItsAddOn)
{
    std::unique_ptr<MonitorIEditorExtensions> dialog(create());
    EXPECT_EQ(dialog->objectName(), QStringLiteral("TransmittingDialog"));
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->minimumSize(), QSize(340, 77));
    EXPECT_EQ(dialog->maximumSize(), QSize(340, 77));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Transmitting bulk data....."));
    EXPECT_EQ(dialog->memapi(), nullptr);
    EXPECT_EQ(dialog->EX_postInitialize(m_api), S_OK);
    EXPECT_EQ(dialog->memapi(), m_api);
    EXPECT_TRUE(document->calls.isEmpty());

    IGenericEditorPluginInterface* module = nullptr;
    EXPECT_EQ(dialog->EX_module(&module), S_OK);
    EXPECT_EQ(module, m_addOn);
    EXPECT_EQ(dialog->EX_module(nullptr), E_FAIL);
    MonitorIEditorExtensions orphan(nullptr, nullptr, nullptr, nullptr, {}, QString(), 0);
    EXPECT_EQ(orphan.EX_module(&module), E_FAIL);
    QVariant data;
    EXPECT_EQ(dialog->ppd_save(&data), S_OK);
    EXPECT_FALSE(data.isValid());
    EXPECT_EQ(dialog->ppd_load(&data), S_OK);
}

} // namespace
