// Editors 7, 34 and 36: what each asks the document to send, the progress
// window that follows it, and the window that is never shown when nothing
// was sent.
#include "addons/dialogs/MonitorEditVoiceAction.h"
#include "addons/dialogs/MonitorVoiceAction.h"
#include "addons/dialogs/TransmitProgressIEditorExtensions.h"

#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TransmitProgressTest : public ::testing::Test {
protected:
    TransmitProgressTest()
    {
        m_api->setQSelf(document);
        document->editBank = 2;
        document->editVoice = 5;
    }
    ~TransmitProgressTest() override { m_api->Release(); }

    // Runs the editor as the window server does, the document reporting the
    // given progress once the window shows; answers the values the bar showed
    // and whether the window was shown at all. The window is gone afterwards.
    QList<int> run(IEditorExtensions* editor, QDialog* dialog, const QList<int>& progress)
    {
        QPointer<QDialog> guard(dialog);
        QList<int> shown;
        // Runs inside the window's modal loop; a window never shown is gone
        // before it could fire.
        QTimer::singleShot(0, dialog, [&] {
            m_wasShown = dialog->isVisible();
            for (int percent : progress) {
                emit document->bulkProgressChanged(percent);
                shown.append(dialog->findChild<QProgressBar*>()->value());
            }
            // A window left open by its progress is ended as Escape ends it.
            if (guard && guard->isVisible())
                guard->reject();
        });
        editor->EX_postInitialize(m_api);
        EXPECT_EQ(editor->EX_execute(), S_OK);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
        return shown;
    }
    QList<int> runAction(ITransmitAction* action, const QList<int>& progress)
    {
        auto* editor = new TransmitProgressIEditorExtensions(nullptr, nullptr, action, nullptr, "Transmit", {});
        return run(editor, editor, progress);
    }
    qsizetype count(const QString& call) const { return document->calls.count(call); }

    FakeMemAPI* m_api = new FakeMemAPI;
    FakeVoiceData* document = new FakeVoiceData;
    bool m_wasShown = false;
};

TEST_F(TransmitProgressTest, MonitorVoiceSendsTheStoredVoiceAndClosesAtOneHundred)
{
    const QList<int> shown = runAction(new MonitorVoiceAction, {50, 99, 100});
    EXPECT_TRUE(m_wasShown);
    EXPECT_EQ(shown, (QList<int>{50, 99, 100}));
    EXPECT_EQ(count(QStringLiteral("monitorVoice(2,5)")), 1);
}

TEST_F(TransmitProgressTest, MonitorEditVoiceSendsTheEditBufferOfAStoredVoice)
{
    document->editNotStored = false;
    runAction(new MonitorEditVoiceAction, {100});
    EXPECT_TRUE(m_wasShown);
    EXPECT_EQ(count(QStringLiteral("monitorEditBuffVoice(2,5)")), 1);
}

TEST_F(TransmitProgressTest, MonitorEditVoiceWithoutABankOriginShowsNothing)
{
    document->editNotStored = true;
    runAction(new MonitorEditVoiceAction, {});
    EXPECT_FALSE(m_wasShown);
    EXPECT_FALSE(document->calls.join(QLatin1Char(' ')).contains(QLatin1String("monitorEditBuffVoice")));
}

// Compare waits for this window: a send the document refuses (a category the
// library lacks) must not leave it open at 0 %.
TEST_F(TransmitProgressTest, MonitorVoiceTheDocumentRefusesShowsNothing)
{
    document->monitorRefused = true;
    runAction(new MonitorVoiceAction, {});
    EXPECT_FALSE(m_wasShown);
    EXPECT_EQ(count(QStringLiteral("monitorVoice(2,5)")), 1);
}

TEST_F(TransmitProgressTest, MultiBulkIsAskedForOnceAndTheWindowLetGo)
{
    auto* editor = new DialogsIEditorExtensions<TransmittingDialog>(nullptr, nullptr, nullptr, "Transmit", {});
    const QList<int> shown = run(editor, editor, {40, 100});
    EXPECT_TRUE(m_wasShown);
    EXPECT_EQ(shown, (QList<int>{40, 100}));
    EXPECT_EQ(count(QStringLiteral("sendMultiBulk()")), 1);
}

TEST_F(TransmitProgressTest, WithoutAMemoryInterfaceNothingIsSentOrShown)
{
    auto* editor =
        new TransmitProgressIEditorExtensions(nullptr, nullptr, new MonitorVoiceAction, nullptr, "Transmit", {});
    QPointer<QDialog> guard(editor);
    EXPECT_EQ(editor->EX_execute(), S_OK);
    EXPECT_FALSE(guard->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(document->calls.isEmpty());
}

} // namespace
