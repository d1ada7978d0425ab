/*
 * Lets the user choose a category and receive it, as often as wanted within one modal opening.
 * StartTransfer locks the controls, arms the watchdog and emits one of two requests; progress from
 * the document rearms the watchdog until a value above 99 ends the receive. Stop, error and
 * timeout first emit a signal that halts the document and then meet in endEarly, which shows the
 * outcome and any summary stored in m_kept. The Close button's enabled state serves as the idle
 * flag that closeEvent and reject consult.
 */
#include "addons/dialogs/ReceiveDialog.h"

#include "addons/dialogs/BulkTexts.h"
#include "addons/dialogs/BulkTimings.h"
#include "addons/dialogs/DocumentLinks.h"
#include "addons/dialogs/forms/ReceiveDialogForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"
#include "utilities/SystemUtilities.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kReceiveNames = 3;

// A 1 marks a slot and a 2 a signal, as in Qt's SLOT and SIGNAL macros, with the document's member
// first. Mind the two ways to stop: stopBulkTransfer reaches cancelBulkReceive, whereas
// timeoutBulkReceive reaches stopBulkRequest. Both are resolved by string at run time, so a
// misspelling still compiles.
constexpr DocumentLink kLinks[] = {
    {DocumentLink::kToDocument, "1requestUserVoiceBulk(int)", "2startBulkTransfer(int)"},
    {DocumentLink::kToDocument, "1cancelBulkReceive()", "2stopBulkTransfer()"},
    {DocumentLink::kToDocument, "1requestPresetVoiceBulk()", "2startPresetTransfer()"},
    {DocumentLink::kToDocument, "1stopBulkRequest()", "2timeoutBulkReceive()"},
    {DocumentLink::kFromDocument, "2bulkProgressChanged(int)", "1setProgress(int)"},
    {DocumentLink::kFromDocument, "2bulkRcvErrorOccurred(int)", "1getBulkRcvError(int)"},
    {DocumentLink::kFromDocument, "2bulkReceivingBank(QString)", "1showReceivingBank(QString)"},
    {DocumentLink::kFromDocument, "2bulkReceiveKept(QString)", "1keepReceived(QString)"},
};

// The cast turns a null or foreign target into a no-op.
void ReceiveDialog_getBulkRcvError_bridge(QObject* target, int value)
{
    if (auto* dialog = dynamic_cast<ReceiveDialog*>(target))
        dialog->getBulkRcvError(value);
}

} // namespace

void ReceiveDialog_setProgress_bridge(QObject* target, int value)
{
    if (auto* dialog = dynamic_cast<ReceiveDialog*>(target))
        dialog->setProgress(value);
}

ReceiveDialog::ReceiveDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_form(this, "ReceiveDialog", {}),
      m_watchdog(new QTimer(this)),
      m_marshaller(this, &ReceiveDialog_setProgress_bridge, ProgressMarshaller::Mode::Latest)
{
    setObjectName(QLatin1String(name ? name : "ReceiveDialog"));
    setModal(modal);
    m_form.addRows(ReceiveDialogForm::kRows);
    m_typeList = m_form.get<QComboBox>("ReceiveTypeComboBox");
    m_group = m_form.get<QGroupBox>("GroupBox");
    m_progressBar = m_form.get<QProgressBar>("ReceiveProgressBar");
    m_startButton = m_form.get<QPushButton>("StartButton");
    m_stopButton = m_form.get<QPushButton>("StopButton");
    m_closeButton = m_form.get<QPushButton>("CloseButton");
    languageChange();
    resize(QSize(ReceiveDialogForm::kSize.w, ReceiveDialogForm::kSize.h).expandedTo(minimumSizeHint()));
    m_form.connectToWindow(ReceiveDialogForm::kConnections);
    m_form.setTabChain(ReceiveDialogForm::kTabChain);
    m_watchdog->setSingleShot(true);
    // A coarse timer may fire 5 % before the device's time is up.
    m_watchdog->setTimerType(Qt::PreciseTimer);
    connect(m_watchdog, &QTimer::timeout, this, &ReceiveDialog::timeout);
}

IMemAPI* ReceiveDialog::memapi() const
{
    return nullptr;
}

void ReceiveDialog::languageChange()
{
    setWindowTitle(tr(ReceiveDialogForm::kCaption));
    m_form.setTexts(ReceiveDialogForm::kRows);
}

void ReceiveDialog::execute()
{
    // The dialog can be destroyed while exec runs its event loop, so unlinking and deleteLater
    // depend on this guard.
    QPointer<ReceiveDialog> guard(this);
    setFixedSize(size());
    if (IMemAPI* memApi = memapi()) {
        m_progressBar->setTextVisible(true);
        DocumentLinks::link(memApi, this, kLinks, true);
        DocumentLinks::appendBulkNames(memApi, kReceiveNames, m_typeList);
        // Must stay the last entry, since StartTransfer recognises the preset request by its
        // position at the end.
        m_typeList->addItem(tr("Preset Voices"));
        m_typeList->setCurrentIndex(0);
        m_stopButton->hide();
        exec();
        if (guard)
            DocumentLinks::link(memApi, this, kLinks, false);
    }
    if (guard)
        deleteLater();
}

void ReceiveDialog::StartTransfer()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    m_startButton->hide();
    m_stopButton->show();
    m_closeButton->setEnabled(false);
    m_typeList->setEnabled(false);
    m_group->setTitle(tr("Receiving..."));
    // A bar left where the last receive stopped would read as progress.
    m_progressBar->setValue(0);
    // Cleared before the request, so an earlier receive's summary cannot turn up in this one's
    // message.
    m_kept.clear();
    m_watchdog->start(BulkTimings::current().firstProgressMs);
    // With three names and the preset entry the count is 4: index 3 equals 4 - 1 and requests the
    // presets, while 0 to 2 are emitted as the category number.
    const int chosen = m_typeList->currentIndex();
    if (chosen == m_typeList->count() - 1)
        emit startPresetTransfer();
    else
        emit startBulkTransfer(chosen);
}

// The bar's value tells the two cases apart, which works because StartTransfer resets it to 0. The
// signal precedes endEarly so that keepReceived can fill m_kept before it is shown.
void ReceiveDialog::stopTransfer()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    // Before any progress the request is only withdrawn; after it the
    // document cancels the partial receive.
    if (m_progressBar->value() <= 0)
        emit timeoutBulkReceive();
    else
        emit stopBulkTransfer();
    endEarly(BulkTexts::stoppedText(), QMessageBox::Information);
}

void ReceiveDialog::setProgress(int percent)
{
    if (m_marshaller.postedFromElsewhere(percent))
        return;
    // If 10 was posted and 40 and 70 were recorded before the event arrived, this shows 10 and
    // then 70. Had 100 and then 5 been recorded instead, it would show 10, 100 and 5, so the
    // completion is not skipped.
    for (int value : m_marshaller.takeForDisplay(percent))
        showProgress(value);
}

// Each value below 100 grants the device a fresh nextProgressMs; at 100 becomeIdle leaves the
// watchdog stopped.
void ReceiveDialog::showProgress(int percent)
{
    m_watchdog->stop();
    m_progressBar->setValue(percent);
    if (percent > 99) {
        m_group->setTitle(tr("Receive completed successfully"));
        becomeIdle();
    } else {
        m_watchdog->start(BulkTimings::current().nextProgressMs);
    }
}

void ReceiveDialog::getBulkRcvError(int code)
{
    if (code == 0)
        return;
    if (!NS_Utilities::mainThreadRunning()) {
        TMarshallEvent::post(this, &ReceiveDialog_getBulkRcvError_bridge, code);
        return;
    }
    showError(code);
}

// A code without a text is reported with the stopped text, so the title is not set to an empty
// error.
void ReceiveDialog::showError(int code)
{
    m_watchdog->stop();
    emit stopBulkTransfer();
    const QString text = BulkTexts::errorText(code);
    endEarly(text.isEmpty() ? BulkTexts::stoppedText() : text, QMessageBox::Warning);
}

void ReceiveDialog::timeout()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    emit timeoutBulkReceive();
    endEarly(BulkTexts::timeoutText(), QMessageBox::Warning);
}

void ReceiveDialog::showReceivingBank(const QString& bank)
{
    // A bank name that arrives after the end must not overwrite the outcome in the title.
    if (!m_stopButton->isHidden())
        m_group->setTitle(tr("Receiving %1...").arg(bank));
}

void ReceiveDialog::keepReceived(const QString& summary)
{
    m_kept = summary;
}

// The title says how the receive ended and the bar where; what it replaced
// before that, the document told while it stopped the receive.
void ReceiveDialog::endEarly(const QString& outcome, QMessageBox::Icon icon)
{
    m_group->setTitle(outcome);
    // The controls are released before the summary is told, so the dialog is already idle by then.
    becomeIdle();
    BulkTexts::tellSummary(this, icon, outcome, m_kept);
}

// Undoes the locking done in StartTransfer. Enabling Close also lifts the refusal in closeEvent
// and reject, so call this only once the receive has ended.
void ReceiveDialog::becomeIdle()
{
    m_watchdog->stop();
    m_closeButton->setEnabled(true);
    m_typeList->setEnabled(true);
    m_startButton->show();
    m_stopButton->hide();
}

void ReceiveDialog::closeEvent(QCloseEvent* event)
{
    // Covers the title bar's close button, which works independently of the disabled Close button.
    if (!m_closeButton->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape calls reject without a close event, so the idle check is needed here as well.
void ReceiveDialog::reject()
{
    if (NS_Utilities::mainThreadRunning() && m_closeButton->isEnabled())
        QDialog::reject();
}
