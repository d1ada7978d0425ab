/*
 * Runs the modal dialog that sends a chosen category of voices and shows the progress. The sending
 * itself is the document's work: execute() links the dialog to it through kLinks, StartTransfer()
 * and stopTransfer() emit the requests, and progress, summary and failure come back through slots.
 * The enabled state of the Close button doubles as the sign that no transfer runs, which
 * closeEvent() and reject() rely on. becomeIdle() brings the widgets back from a transfer however
 * it ends.
 */
#include "addons/dialogs/TransmitDialog.h"

#include "addons/dialogs/BulkTexts.h"
#include "addons/dialogs/DialogsDocument.h"
#include "addons/dialogs/DocumentLinks.h"
#include "addons/dialogs/forms/TransmitDialogForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/SystemUtilities.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kSendNames = 4;
constexpr int kComplete = 100;

// One table serves linking and unlinking, so execute() takes back exactly the connections it made.
// The direction tells which side emits, and the codes 2 and 1 mark signal and slot as Qt's macros
// do.
constexpr DocumentLink kLinks[] = {
    {DocumentLink::kToDocument, "1sendUserVoiceBulk(int)", "2startBulkTransfer(int)"},
    {DocumentLink::kFromDocument, "2bulkProgressChanged(int)", "1setProgress(int)"},
    {DocumentLink::kToDocument, "1stopBulkRequest()", "2stopBulkTransfer()"},
    {DocumentLink::kFromDocument, "2bulkSendKept(QString)", "1keepSent(QString)"},
    {DocumentLink::kFromDocument, "2bulkSendFailed(QString)", "1sendFailed(QString)"},
};

} // namespace

// A plain function the marshaller can hold; a target that is not a TransmitDialog is ignored.
void TransmitDialog_setProgress_bridge(QObject* target, int value)
{
    if (auto* dialog = dynamic_cast<TransmitDialog*>(target))
        dialog->setProgress(value);
}

TransmitDialog::TransmitDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(this, "TransmitDialog", {}), m_marshaller(this, &TransmitDialog_setProgress_bridge)
{
    setObjectName(QLatin1String(name ? name : "TransmitDialog"));
    setModal(modal);
    setToolTip(QString());
    m_form.addRows(TransmitDialogForm::kRows);
    m_typeList = m_form.get<QComboBox>("TransmitTypeComboBox");
    m_group = m_form.get<QGroupBox>("GroupBox");
    m_progressBar = m_form.get<QProgressBar>("TransmitProgressBar");
    m_startButton = m_form.get<QPushButton>("StartButton");
    m_stopButton = m_form.get<QPushButton>("StopButton");
    m_closeButton = m_form.get<QPushButton>("CloseButton");
    languageChange();
    resize(QSize(TransmitDialogForm::kSize.w, TransmitDialogForm::kSize.h).expandedTo(minimumSizeHint()));
    m_form.connectToWindow(TransmitDialogForm::kConnections);
    m_form.setTabChain(TransmitDialogForm::kTabChain);
}

IMemAPI* TransmitDialog::memapi() const
{
    return nullptr;
}

void TransmitDialog::languageChange()
{
    setWindowTitle(tr(TransmitDialogForm::kCaption));
    m_form.setTexts(TransmitDialogForm::kRows);
}

void TransmitDialog::execute()
{
    QPointer<TransmitDialog> guard(this);
    setFixedSize(size());
    // Without an interface the dialog is not shown, but it is still deleted below.
    if (IMemAPI* memApi = memapi()) {
        m_progressBar->setTextVisible(true);
        DocumentLinks::link(memApi, this, kLinks, true);
        DocumentLinks::appendBulkNames(memApi, kSendNames, m_typeList);
        m_typeList->setCurrentIndex(0);
        m_stopButton->hide();
        exec();
        if (guard) {
            // Needed just for a dialog that still exists: Qt drops the connections of a destroyed
            // object by itself.
            DocumentLinks::link(memApi, this, kLinks, false);
        } else if (ITalvoVoiceData* document = DialogsDocument::voiceData(memApi)) {
            // Nobody is left to stop the sending.
            document->stopBulkRequest();
        }
    }
    if (guard)
        deleteLater();
}

void TransmitDialog::StartTransfer()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    m_progressBar->setValue(0);
    // Forgets the summary of an earlier transfer, so endEarly() cannot show it for this one.
    m_sent.clear();
    // The document prepares the whole category before it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    emit startBulkTransfer(m_typeList->currentIndex());
    QApplication::restoreOverrideCursor();
    m_startButton->hide();
    m_stopButton->show();
    // From here until becomeIdle() the window refuses to close.
    m_closeButton->setEnabled(false);
    m_typeList->setEnabled(false);
    m_group->setTitle(tr("Transmitting..."));
}

// The bar stays where the send stopped; what went out before that, the
// document tells while it stops the send.
void TransmitDialog::stopTransfer()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    m_group->setTitle(tr(TransmitDialogForm::kCaption));
    becomeIdle();
    // The document answers this signal through keepSent(), so it must be emitted before endEarly()
    // reads m_sent.
    emit stopBulkTransfer();
    endEarly(tr("Transmit stopped"), QMessageBox::Information);
}

void TransmitDialog::keepSent(const QString& summary)
{
    // Just kept for endEarly(), which shows it together with the outcome.
    m_sent = summary;
}

// Reported by the document's send timer, in the GUI thread.
void TransmitDialog::sendFailed(const QString& reason)
{
    // The reason appears twice, as the group title that stays and in the message. No stop request
    // goes out, since the document itself reported the end.
    m_group->setTitle(reason);
    becomeIdle();
    endEarly(reason, QMessageBox::Warning);
}

void TransmitDialog::endEarly(const QString& outcome, QMessageBox::Icon icon)
{
    BulkTexts::tellSummary(this, icon, outcome, m_sent);
}

void TransmitDialog::setProgress(int percent)
{
    // When the marshaller takes the call over, nothing is touched here; the value comes back
    // through the bridge function.
    if (m_marshaller.postedFromElsewhere(percent))
        return;
    m_progressBar->setValue(percent);
    // Exactly 100 ends the transfer, while 99 just moves the bar. A completed transfer shows no
    // message box, so m_sent is not used.
    if (percent == kComplete) {
        m_group->setTitle(tr("Transmit completed successfully"));
        becomeIdle();
    }
}

void TransmitDialog::becomeIdle()
{
    // The group title is left alone, because each caller sets its own outcome there.
    m_closeButton->setEnabled(true);
    m_typeList->setEnabled(true);
    m_startButton->show();
    m_stopButton->hide();
}

void TransmitDialog::closeEvent(QCloseEvent* event)
{
    // A disabled Close button means a transfer is running: the window stays open so that Stop
    // remains within reach.
    if (NS_Utilities::mainThreadRunning() && !m_closeButton->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TransmitDialog::reject()
{
    // The Escape key ends up here without a close event, so the transfer has to be checked here
    // too.
    if (NS_Utilities::mainThreadRunning() && m_closeButton->isEnabled())
        QDialog::reject();
}
