/*
 * Performs one receive without any user control: execute links the document, emits the request and
 * stays in a modal loop until the dialog closes itself. Progress rearms the watchdog, and a value
 * above 99 schedules the close after a short delay. An error or a timeout tells the document to
 * stop and shows a message where there is text for it, then closes at once. These endings go
 * through closeItself, which sets m_closing; until then closeEvent and reject turn down attempts
 * to close from the GUI thread.
 */
#include "addons/dialogs/ReceivingDialog.h"

#include "addons/dialogs/BulkTexts.h"
#include "addons/dialogs/BulkTimings.h"
#include "addons/dialogs/DocumentLinks.h"
#include "addons/dialogs/forms/ReceivingDialogForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"
#include "utilities/SystemUtilities.h"
#include "utilities/UserDialogs.h"

#include <QCloseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {

// Qt's string form of slots (1) and signals (2), the document's member first. Here
// stopBulkTransfer leads to stopBulkRequest, and it serves both the error and the timeout.
constexpr DocumentLink kLinks[] = {
    {DocumentLink::kToDocument, "1requestMultiBulk()", "2startBulkTransfer()"},
    {DocumentLink::kToDocument, "1stopBulkRequest()", "2stopBulkTransfer()"},
    {DocumentLink::kFromDocument, "2bulkProgressChanged(int)", "1setProgress(int)"},
    {DocumentLink::kFromDocument, "2bulkRcvErrorOccurred(int)", "1getBulkRcvError(int)"},
};

// Delivers a posted code to the slot on the GUI thread, where it is handled instead of being
// posted again.
void ReceivingDialog_getBulkRcvError_bridge(QObject* target, int value)
{
    if (auto* dialog = dynamic_cast<ReceivingDialog*>(target))
        dialog->getBulkRcvError(value);
}

} // namespace

void ReceivingDialog_setProgress_bridge(QObject* target, int value)
{
    if (auto* dialog = dynamic_cast<ReceivingDialog*>(target))
        dialog->setProgress(value);
}

ReceivingDialog::ReceivingDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_form(this, "ReceivingDialog", {}),
      m_watchdog(new QTimer(this)),
      m_marshaller(this, &ReceivingDialog_setProgress_bridge, ProgressMarshaller::Mode::Latest)
{
    setObjectName(QLatin1String(name ? name : "ReceivingDialog"));
    setModal(modal);
    setAcceptDrops(false);
    m_form.addRows(ReceivingDialogForm::kRows);
    m_progressBar = m_form.get<QProgressBar>("ReceiveProgressBar");
    languageChange();
    resize(QSize(ReceivingDialogForm::kSize.w, ReceivingDialogForm::kSize.h).expandedTo(minimumSizeHint()));
    m_watchdog->setSingleShot(true);
    // A coarse timer may fire 5 % before the device's time is up.
    m_watchdog->setTimerType(Qt::PreciseTimer);
    connect(m_watchdog, &QTimer::timeout, this, &ReceivingDialog::timeout);
}

IMemAPI* ReceivingDialog::memapi() const
{
    return nullptr;
}

void ReceivingDialog::languageChange()
{
    setWindowTitle(tr(ReceivingDialogForm::kCaption));
    m_form.setTexts(ReceivingDialogForm::kRows);
}

void ReceivingDialog::execute()
{
    // Guards the steps after exec, during which the dialog may be destroyed.
    QPointer<ReceivingDialog> guard(this);
    setFixedSize(size());
    if (IMemAPI* memApi = memapi()) {
        DocumentLinks::link(memApi, this, kLinks, true);
        m_progressBar->setValue(0);
        emit startBulkTransfer();
        m_watchdog->start(BulkTimings::current().firstProgressMs);
        m_closing = 0;
        exec();
        if (guard)
            DocumentLinks::link(memApi, this, kLinks, false);
    }
    if (guard)
        deleteLater();
}

void ReceivingDialog::setProgress(int percent)
{
    if (m_marshaller.postedFromElsewhere(percent))
        return;
    // One event may stand for several values: if 30 was posted and 100 recorded before it arrived,
    // both are shown in that order, and the 100 starts the closing.
    for (int value : m_marshaller.takeForDisplay(percent))
        showProgress(value);
}

void ReceivingDialog::showProgress(int percent)
{
    m_watchdog->stop();
    m_progressBar->setValue(percent);
    // 99 still earns another nextProgressMs. From 100 on the watchdog stays stopped, so it cannot
    // report a timeout during the closing delay.
    if (percent > 99)
        // The full bar stays in sight a moment before the window goes.
        QTimer::singleShot(BulkTimings::current().closeDelayMs, this, &ReceivingDialog::closeItself);
    else
        m_watchdog->start(BulkTimings::current().nextProgressMs);
}

void ReceivingDialog::getBulkRcvError(int code)
{
    if (code == 0)
        return;
    if (!NS_Utilities::mainThreadRunning()) {
        TMarshallEvent::post(this, &ReceivingDialog_getBulkRcvError_bridge, code);
        return;
    }
    // Both the emit and the message run code outside this class that may destroy the dialog, hence
    // the check before each further use.
    QPointer<ReceivingDialog> guard(this);
    m_watchdog->stop();
    emit stopBulkTransfer();
    const QString text = BulkTexts::errorText(code);
    // A code without a text closes the dialog without a message.
    if (guard && !text.isEmpty())
        showMessage(text);
    if (guard)
        closeItself();
}

void ReceivingDialog::timeout()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    QPointer<ReceivingDialog> guard(this);
    showMessage(BulkTexts::timeoutText());
    if (!guard)
        return;
    emit stopBulkTransfer();
    if (guard)
        closeItself();
}

void ReceivingDialog::showMessage(const QString& text)
{
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid while tr reads it; it must not be stored for later use.
    const QString caption = tr(BulkTexts::messageCaption().toUtf8().constData());
    NS_Utilities::UserDialogs::instance().message(
        QMessageBox::Warning, this, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ReceivingDialog::closeItself()
{
    // Set before close, because close sends the close event straight away and QDialog's handler
    // goes on to call reject; both test this flag.
    m_closing = 1;
    close();
}

void ReceivingDialog::closeEvent(QCloseEvent* event)
{
    if (NS_Utilities::mainThreadRunning() && !m_closing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the flag has to be checked a second time.
void ReceivingDialog::reject()
{
    if (NS_Utilities::mainThreadRunning() && m_closing)
        QDialog::reject();
}
