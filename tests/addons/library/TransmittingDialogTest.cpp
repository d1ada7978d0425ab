// The voice library's own transmitting dialog: its form, the close
// permission that only the end of a send gives, and the watchdog time.
#include "addons/library/TransmittingDialog.h"

#include "addons/library/MonitorTimings.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// Looks the bar up by its object name, so a form without that child gives null. Only the first
// test asserts that it is there; the others dereference the result at once.
QProgressBar* bar(const QWidget& dialog)
{
    return dialog.findChild<QProgressBar*>(QStringLiteral("TransmitProgressBar"));
}

TEST(LibraryTransmittingDialog, FormShowsTwentyUntilASendStarts)
{
    TransmittingDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TransmittingDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Transmitting bulk data....."));
    ASSERT_NE(bar(dialog), nullptr);
    EXPECT_EQ(bar(dialog)->geometry(), QRect(30, 30, 300, 31));
    EXPECT_EQ(bar(dialog)->value(), 20);
    EXPECT_EQ(dialog.size(), QSize(340, 77));
    // The plain dialog has no memapi of its own, and starting a send on it returns 0.
    // MultiBulkDialog below overrides memapi() to give the form something to send through.
    EXPECT_EQ(dialog.memapi(), nullptr);
    EXPECT_EQ(dialog.startTransmit(), 0);
    EXPECT_FALSE(dialog.closeAllowed());
    EXPECT_EQ(TransmittingDialog(nullptr, "Monitor").objectName(), QStringLiteral("Monitor"));
}

// Until the send ends neither the close box nor Escape ends the window.
TEST(LibraryTransmittingDialog, OnlyTheEndOfTheSendLetsItClose)
{
    const struct {
        const char* name;
        std::function<void(TransmittingDialog&)> end;
    } ends[] = {
        {"100", [](TransmittingDialog& d) { d.setProgress(100); }},
        {"past 100", [](TransmittingDialog& d) { d.setProgress(130); }},
        {"completed", [](TransmittingDialog& d) { d.sendEnded(true); }},
        {"stopped", [](TransmittingDialog& d) { d.sendEnded(false); }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        TransmittingDialog dialog;
        dialog.show();
        // 99 is the last value before the end, so it must move the bar and still leave the window
        // locked.
        dialog.setProgress(99);
        EXPECT_EQ(bar(dialog)->value(), 99);
        // QWidget::close() returns false when the close event was ignored, which is how the
        // refusal shows here.
        EXPECT_FALSE(dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible());

        // Each way of ending must both lift the lock and take the window off the screen without a
        // further close. A value past 100 counts as the end just as 100 does.
        end.end(dialog);
        EXPECT_TRUE(dialog.closeAllowed());
        EXPECT_FALSE(dialog.isVisible());
    }
}

// The form's own run, unused by the monitor: the document sends the multi.
class MultiBulkDialog : public TransmittingDialog {
public:
    explicit MultiBulkDialog(IMemAPI* memApi) : m_memApi(memApi) {}
    IMemAPI* memapi() const override { return m_memApi; }

private:
    IMemAPI* m_memApi;
};

TEST(LibraryTransmittingDialog, ExecuteAsksForTheMultiBulkAndEndsAtOneHundred)
{
    FakeMemAPI* api = new FakeMemAPI;
    auto* document = new FakeVoiceData;
    api->setQSelf(document);
    // Allocated on the heap because the dialog deletes itself after execute(); a dialog on the
    // stack would be destroyed twice. The QPointer turns null when that happens.
    auto* dialog = new MultiBulkDialog(api);
    QPointer<QDialog> guard(dialog);
    bool shown = false;
    // The zero timer can fire only once execute() runs its event loop, so it sees the dialog while
    // it is up. Its 100 is also what lets execute() return; without it the test would hang.
    QTimer::singleShot(0, dialog, [&] {
        shown = guard->isVisible();
        emit document->bulkProgressChanged(100);
    });
    dialog->execute();
    // A deferred delete waits for the event loop, so it is delivered by hand before the guard is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(document->calls.filter(QStringLiteral("sendMultiBulk()")).size(), 1);
    // Released after the dialog is gone, since the dialog keeps the bare pointer.
    api->Release();
}

TEST(LibraryTransmittingDialog, AHiddenDialogLeavesACloseAlone)
{
    TransmittingDialog dialog;
    // A new close event starts out accepted. This dialog was never shown, so it must leave the
    // event so, although closeAllowed() is still false.
    QCloseEvent event;
    QCoreApplication::sendEvent(&dialog, &event);
    EXPECT_TRUE(event.isAccepted());
}

// The bar draws its percentage whole, in the editor windows' fonts.
TEST(LibraryTransmittingDialog, EveryPercentageFitsTheBar)
{
    for (int points : {9, 11, 13}) {
        TransmittingDialog dialog;
        dialog.setFont(QFont(QStringLiteral("Arial"), points));
        QProgressBar* progress = bar(dialog);
        for (int percent = 0; percent <= 100; ++percent) {
            progress->setValue(percent);
            // The option is filled by hand because QProgressBar's own initStyleOption() is
            // protected. The style needs the text and range to work out the label's rectangle.
            QStyleOptionProgressBar option;
            option.initFrom(progress);
            option.minimum = progress->minimum();
            option.maximum = progress->maximum();
            option.progress = percent;
            option.text = progress->text();
            option.textVisible = true;
            const QRect room = progress->style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, progress);
            const QFontMetricsF metrics(progress->font());
            EXPECT_LE(metrics.horizontalAdvance(progress->text()), room.width()) << points << " pt, " << percent;
            EXPECT_LE(metrics.height(), room.height()) << points << " pt, " << percent;
        }
    }
}

TEST(LibraryTransmittingDialog, TheQuietLimitIsTwoSecondsOrTwentyIntervalsWhereLonger)
{
    // The limit is 20 times the interval but at least 2000 ms: 100 gives exactly 2000, 101 gives
    // 2020 and 500 gives 10000. Zero and negative intervals fall to the floor, and INT_MAX must
    // stay at INT_MAX where the product would overflow an int.
    const struct {
        int interval;
        int limit;
    } cases[] = {{0, 2000}, {-30, 2000}, {30, 2000}, {100, 2000}, {101, 2020}, {500, 10000}, {INT_MAX, INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(MonitorTimings::current().quietLimitMs(c.interval), c.limit) << c.interval;
    // Both figures can be replaced: 3 intervals of 20 ms make 60, which is above the floor of 50.
    EXPECT_EQ((MonitorTimings{.quietFloorMs = 50, .quietIntervals = 3}.quietLimitMs(20)), 60);
}

} // namespace
