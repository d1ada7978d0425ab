/*
 * Drives the recall dialog and its feature list against a fake editor whose outcome each test
 * picks beforehand. The dialog starts a recall that runs beside the GUI thread, the fake reports
 * through the handler it was given, and the reports reach the dialog as posted events. A test
 * therefore has to run events until the end has arrived before it looks at the texts, the bar or
 * the dialog's result. What the fake was asked is recorded under a lock, since the recall and the
 * test use it from different threads.
 */
#include "host/app/CRecallDialog.h"

#include "host/app/CRecallFeatures.h"
#include "platform/zix/IMPClientProgressHandler.h"
#include "platform/zix/IMPServices.h"
#include "tests/host/app/ModalLoops.h"
#include "utilities/SystemUtilities.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// In milliseconds; bounds both the fake's wait for a cancel and the test's wait for the end.
constexpr int kDeadline = 20000;

// The editor's services as a recall test needs them. A recall reports what
// it is told to, then ends at once or waits for MPTerminateRecall (one that
// never comes fails the recall at the deadline). Texts handed to the handler
// are overwritten right after each call, as the editor frees them.
class FakeServices : public IMPServices {
public:
    // FailWithTimeout reports an error code through MPReportError, while FailWithReason sends its
    // reason as a progress text and returns a bare E_FAIL. The dialog has to word the two
    // differently.
    enum class Run { Complete, FailWithTimeout, WaitForCancel, FailWithReason };

    // Set this and the other public fields before the recall starts; they are read without the
    // lock.
    Run run = Run::Complete;
    // Reported by MPTerminateRecall in the caller's thread, as the editor
    // says what a cancelled download replaced; none when empty.
    QString keptAtCancel;
    QString translation = QStringLiteral("text of %1");
    QString features = QStringLiteral("All;Current;Normal User 1");
    // A mask, not an index: 1 stands for "Current", the second entry, because "All" has mask 0.
    uint32_t preferred = 1;

    HRESULT QueryInterface(REFIID, LPVOID*) override { return E_NOINTERFACE; }
    // The counts are fixed because each fake lives on its test's stack and must not be deleted by
    // a Release.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    HRESULT MPRecall(bool upload, IMPClientProgressHandler* handler, uint32_t mask) override
    {
        {
            // The handler is stored before anything is reported, so a cancel that comes after the
            // first report finds it. The lock is let go before the handler is called.
            std::lock_guard<std::mutex> lock(m_lock);
            m_calls.push_back({upload, mask});
            m_handler = handler;
        }
        if (run == Run::FailWithReason) {
            report(handler, 0, "Ports are not set up.");
            return E_FAIL;
        }
        report(handler, 10, "Downloading Current");
        if (run == Run::FailWithTimeout) {
            handler->MPReportError(0, ERROR_TIMEOUT);
            return E_FAIL;
        }
        if (run == Run::WaitForCancel) {
            std::unique_lock<std::mutex> lock(m_lock);
            // The predicate is checked before sleeping, so a cancel that came before this wait is
            // not lost. It returns true once terminated, and false if the deadline passes first.
            if (m_wake.wait_for(lock, std::chrono::milliseconds(kDeadline), [this] { return m_terminated; }))
                return S_OK;
            // The handler is called without the lock here as well, so it could call back into the
            // fake without blocking on it.
            lock.unlock();
            report(handler, 0, "No cancel came.");
            return E_FAIL;
        }
        report(handler, 100, "Done");
        return S_OK;
    }
    HRESULT MPTranslateErrorCode(int32_t code, unsigned short** text) override
    {
        *text = CreateOLEString(translation.arg(code));
        return S_OK;
    }
    HRESULT MPTerminateRecall() override
    {
        // Copied under the lock and used outside it. It is still null if the cancel overtakes
        // MPRecall, and then nothing is reported.
        IMPClientProgressHandler* handler = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            handler = m_handler;
        }
        if (handler && !keptAtCancel.isEmpty())
            report(handler, 33, qPrintable(keptAtCancel));
        {
            // Set after the kept text was reported: the waiting recall can't return before that,
            // so the text comes ahead of the end. The flag is never reset, so one fake serves one
            // cancelled recall.
            std::lock_guard<std::mutex> lock(m_lock);
            m_terminated = true;
        }
        m_wake.notify_all();
        return E_ABORT;
    }
    HRESULT MPImageURL(unsigned short**, unsigned short**) override { return S_OK; }
    HRESULT MPRecallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                               uint32_t* fifth) override
    {
        // Asking for a value other than the names and the preferred mask fails the call, which
        // makes a needless request visible in the feature test.
        if (first || third || fourth)
            return E_INVALIDARG;
        if (names)
            *names = CreateOLEString(features);
        if (fifth)
            *fifth = preferred;
        return S_OK;
    }

    std::vector<std::pair<bool, uint32_t>> calls()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }
    bool terminated()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_terminated;
    }

private:
    static void report(IMPClientProgressHandler* handler, int value, const char* text)
    {
        unsigned short* copy = CreateOLEString(QString::fromLatin1(text));
        handler->MPReportProgress(0, value, 100, copy);
        // Overwrites up to the terminating zero before freeing, so a handler that kept the pointer
        // instead of copying the text would not show the right words.
        for (unsigned short* unit = copy; *unit; ++unit)
            *unit = u'#';
        free(copy);
    }

    IMPClientProgressHandler* m_handler = nullptr;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_terminated = false;
    std::vector<std::pair<bool, uint32_t>> m_calls;
};

// Runs the GUI thread's events until the recall's end has reached the
// dialog; every report and the end arrive as posted events.
void runUntilEnded(const CRecallDialog& dialog)
{
    const modal::RecallEnd end = modal::waitForRecall(dialog, kDeadline);
    // A failed ASSERT leaves just this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(end.ended) << "the recall still runs; the dialog said: \"" << end.status.toStdString() << '"';
}

} // namespace

TEST(CRecallFeatures, EntriesMapToMasks)
{
    const CRecallFeatures features =
        CRecallFeatures::fromList(QStringLiteral("All;Current;Normal User 1;Drum User 1"), 1);
    const QList<CRecallFeatures::Entry>& entries = features.entries();
    ASSERT_EQ(entries.size(), 4);
    // The first entry is 0 and each later one a single bit, 1 << (k - 1): entry 3 gives 1 << 2 =
    // 4.
    const std::pair<const char*, uint32_t> expected[] = {
        {"All", 0}, {"Current", 1}, {"Normal User 1", 2}, {"Drum User 1", 4}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(entries[k].name, QLatin1String(expected[k].first));
        EXPECT_EQ(entries[k].mask, expected[k].second) << k;
    }
    EXPECT_EQ(features.preferredIndex(), 1);
    EXPECT_EQ(CRecallFeatures::fromList(QStringLiteral("All;Current"), 0).preferredIndex(), 0);
    // A preferred mask that names no entry leaves "All" chosen.
    EXPECT_EQ(CRecallFeatures::fromList(QStringLiteral("All;Current"), 8).preferredIndex(), 0);
}

TEST(CRecallFeatures, AreAskedOfTheEditorWithOnlyTheNamesAndThePreference)
{
    FakeServices services;
    const CRecallFeatures asked = CRecallFeatures::fromServices(&services);
    ASSERT_EQ(asked.entries().size(), 3);
    EXPECT_EQ(asked.entries()[2].mask, 2u);
    EXPECT_EQ(asked.preferredIndex(), 1);
    // Without services there is still one entry, so the list is never empty for the dialog.
    EXPECT_EQ(CRecallFeatures::fromServices(nullptr).entries().size(), 1);
}

TEST(CRecallDialog, RecallsTheChosenFeatureAndClosesAtTheCompletionReport)
{
    FakeServices services;
    CRecallDialog dialog(&services, false);
    EXPECT_EQ(dialog.featureBox()->currentText(), QStringLiteral("Current"));
    // Moves away from the preferred entry, so the mask 2 expected below can come from the choice
    // alone.
    dialog.featureBox()->setCurrentIndex(2);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Called without an argument, start takes the feature from the box.
    dialog.start();
    runUntilEnded(dialog);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(services.calls(), (std::vector<std::pair<bool, uint32_t>>{{false, 2u}}));
    // The texts were copied during the calls: the freed ones were overwritten.
    EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("Done"));
    EXPECT_EQ(dialog.progressBar()->value(), 100);
}

TEST(CRecallDialog, CancelEndsTheRecallAndTheDialog)
{
    FakeServices services;
    services.run = FakeServices::Run::WaitForCancel;
    CRecallDialog dialog(&services, true);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.start(0);
    EXPECT_TRUE(dialog.isRunning());
    // The click may come before the recall has reached its wait or even begun; the fake remembers
    // the termination, so the recall ends either way.
    dialog.cancelButton()->click();
    EXPECT_TRUE(services.terminated());
    runUntilEnded(dialog);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isRunning());
    // The 0 given to start arrives as mask 0, although the box prefers mask 1.
    EXPECT_EQ(services.calls(), (std::vector<std::pair<bool, uint32_t>>{{true, 0u}}));
}

// A cancel after which the editor said what the download replaced leaves the
// dialog open saying it, the bar where the recall stopped.
TEST(CRecallDialog, ACancelThatReplacedDataStaysOpenSayingWhat)
{
    FakeServices services;
    services.run = FakeServices::Run::WaitForCancel;
    services.keptAtCancel = QStringLiteral("Normal User 1: 42 of 128 voices received; the rest unchanged");
    CRecallDialog dialog(&services, false);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.start(2);
    // Seeing 10 proves that MPRecall has stored the handler. Without this wait the click could
    // find none, and the kept text would never be reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.progressBar()->value() == 10; }));
    dialog.cancelButton()->click();
    runUntilEnded(dialog);
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("Download cancelled.\n") + services.keptAtCancel);
    // 33 comes from the report made during the cancel; neither the earlier 10 nor a full bar may
    // remain.
    EXPECT_EQ(dialog.progressBar()->value(), 33);
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(dialog.cancelButton()->isEnabled());
    // The same button now closes the dialog, with Rejected as its result.
    dialog.cancelButton()->click();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A failure the editor gave its reason for reads as that reason alone, not
// followed by the sentence for the bare code.
TEST(CRecallDialog, AFailureWithItsReasonShowsOnlyTheReason)
{
    FakeServices services;
    services.run = FakeServices::Run::FailWithReason;
    CRecallDialog dialog(&services, true);
    dialog.show();
    dialog.start(1);
    runUntilEnded(dialog);
    EXPECT_TRUE(dialog.isVisible());
    // The reason came as a progress text and no error code was reported, so no line starting with
    // "Error:" is added.
    EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("Ports are not set up."));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Close"));
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.isVisible());
}

// The editor's errors are sentences: the dialog grows until they show whole.
TEST(CRecallDialog, ALongErrorTextShowsWhole)
{
    FakeServices services;
    services.run = FakeServices::Run::FailWithTimeout;
    services.translation = QStringLiteral("The device did not answer in time (%1). Check that it is switched on and "
                                          "connected to the MIDI ports chosen in Setup, then start the recall again.");
    CRecallDialog dialog(&services, false);
    dialog.show();
    dialog.start(1);
    runUntilEnded(dialog);
    const QLabel& status = *dialog.statusLabel();
    EXPECT_TRUE(status.text().endsWith(QLatin1String("then start the recall again.")));
    // heightForWidth gives the height the wrapped text needs at the label's present width; a
    // smaller label would hide its last lines.
    EXPECT_GE(status.height(), status.heightForWidth(status.width())) << "the text is cut off";
    dialog.cancelButton()->click();
}

TEST(CRecallDialog, AnErrorShowsItsTranslatedTextAndStaysOpen)
{
    FakeServices services;
    services.run = FakeServices::Run::FailWithTimeout;
    CRecallDialog dialog(&services, false);
    dialog.show();
    dialog.start(1);
    runUntilEnded(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isRunning());
    // The last progress text stays as the first line and the translated error follows.
    // ERROR_TIMEOUT is 1460, which the fake puts in place of %1.
    EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("Downloading Current\nError: text of 1460"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Close"));
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.isVisible());
}
