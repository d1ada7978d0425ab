/*
 * Shows the progress of one send and holds its window open until that send is over. execute() and
 * transmit() both go through run(), which connects the document's reports, starts the send, enters
 * the modal loop and disconnects again. Full progress, an end report or a silent watchdog lead to
 * finish(), which permits closing and closes. The permission flag is shared by closeEvent() and
 * reject(), so it must be set before close() is called.
 */
#include "addons/library/TransmittingDialog.h"

#include "addons/library/MonitorTimings.h"
#include "addons/library/library_global.h"
#include "addons/shared/formbuilder/TransmittingDialogBuilder.h"
#include "memapi/IMemAPI.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "memapi/TransmitInterval.h"
#include "utilities/UserDialogs.h"

#include <QCloseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVariant>

#include <algorithm>

namespace {

// The leading 1 and 2 are the codes that Qt's SLOT and SIGNAL macros put before a signature.
constexpr const char* kSendSlot = "1sendMultiBulk()";
constexpr const char* kSendSignal = "2startBulkTransfer()";
constexpr const char* kProgressSignal = "2bulkProgressChanged(int)";
constexpr const char* kProgressSlot = "1setProgress(int)";
constexpr const char* kEndSignal = "2bulkSendEnded(bool)";
constexpr const char* kEndSlot = "1sendEnded(bool)";
constexpr const char* kFailSignal = "2bulkSendFailed(QString)";
constexpr const char* kFailSlot = "1sendFailed(QString)";
constexpr int kComplete = 100;

int transmitInterval(IMemAPI* memApi)
{
    IPrefsQuery* prefs = memApi->MAPI_prefs();
    return NS_Preferences::transmitInterval(prefs ? prefs->getProperty(NS_Preferences::kTransmitInterval).toInt() : 0);
}

} // namespace

TransmittingDialog::TransmittingDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_watchdog(new QTimer(this))
{
    m_progressBar = TransmittingDialogBuilder::build(*this, name, modal);
    m_watchdog->setSingleShot(true);
    connect(m_watchdog, &QTimer::timeout, this, &TransmittingDialog::giveUp);
}

int TransmittingDialog::startTransmit()
{
    return 0;
}

IMemAPI* TransmittingDialog::memapi() const
{
    return nullptr;
}

void TransmittingDialog::languageChange()
{
    TransmittingDialogBuilder::setCaption(*this);
}

void TransmittingDialog::execute()
{
    m_closeAllowed = 0;
    run(kByMultiBulk);
}

void TransmittingDialog::transmit()
{
    run(kByStartTransmit);
}

void TransmittingDialog::run(Sender sender)
{
    IMemAPI* memApi = memapi();
    if (!memApi)
        return;
    // The run processes events: the document or this window may go meanwhile.
    QPointer<TransmittingDialog> self(this);
    QPointer<QObject> document(memApi->MAPI_qself());
    // Progress is connected before the start, so a report of 100 arriving during startSend()
    // already sets m_closeAllowed and the modal loop is skipped.
    connectProgress(memApi, true);
    m_progressBar->setValue(0);
    if (startSend(memApi, sender)) {
        // Connected only now: a send the new one replaced ends with its own
        // report, which must not close this window.
        connectEnd(memApi, true);
        // A send that ended while it was started needs no window.
        if (!m_closeAllowed) {
            armWatchdog(memApi);
            exec();
        }
    }
    // Disconnecting needs both ends alive: the document behind memApi and this dialog as receiver.
    // If the dialog was destroyed during the run, no member may be touched after this point.
    if (self && document) {
        connectProgress(memApi, false);
        connectEnd(memApi, false);
    }
    if (self) {
        m_watchdog->stop();
        deleteLater();
    }
}

int TransmittingDialog::startSend(IMemAPI* memApi, Sender sender)
{
    if (sender == kByStartTransmit)
        return startTransmit();
    // The connection lasts for this one emit only. A signal brings back no result, so the send
    // always counts as started.
    memApi->MAPI_slotSignal(kSendSlot, this, kSendSignal, true);
    emit startBulkTransfer();
    memApi->MAPI_slotSignal(kSendSlot, this, kSendSignal, false);
    return 1;
}

void TransmittingDialog::connectProgress(IMemAPI* memApi, bool connect)
{
    memApi->MAPI_signalSlot(kProgressSignal, this, kProgressSlot, connect);
}

void TransmittingDialog::connectEnd(IMemAPI* memApi, bool connect)
{
    memApi->MAPI_signalSlot(kEndSignal, this, kEndSlot, connect);
    memApi->MAPI_signalSlot(kFailSignal, this, kFailSlot, connect);
}

// The document reports every step of a send; a send that goes quiet for
// much longer than its own pace has ended without saying so.
void TransmittingDialog::armWatchdog(IMemAPI* memApi)
{
    // With the default timings, an interval of 200 ms allows 20 * 200 = 4000 ms of silence, while
    // 50 ms gives 1000 and is raised to the floor of 2000.
    m_watchdog->setInterval(MonitorTimings::current().quietLimitMs(transmitInterval(memApi)));
    m_watchdog->start();
}

void TransmittingDialog::setProgress(int percent)
{
    // QProgressBar ignores a value outside its range, so a larger one is cut to the maximum to
    // fill the bar.
    m_progressBar->setValue(std::min(percent, m_progressBar->maximum()));
    if (percent < kComplete) {
        // Only a running watchdog is restarted: progress reported before armWatchdog() or after
        // sendFailed() must not set it going.
        if (m_watchdog->isActive())
            m_watchdog->start();
        return;
    }
    finish();
}

void TransmittingDialog::sendEnded(bool completed)
{
    if (!completed)
        qCDebug(libraryLog) << "Monitor dialog closed: the send stopped before its end";
    finish();
}

void TransmittingDialog::sendFailed(const QString& reason)
{
    // Stopped first, so giveUp() cannot close the dialog while the user reads the message.
    m_watchdog->stop();
    NS_Utilities::UserDialogs::instance().message(
        QMessageBox::Warning, this, windowTitle(), reason, QMessageBox::Ok, QMessageBox::Ok);
}

void TransmittingDialog::giveUp()
{
    qCWarning(libraryLog) << "Monitor dialog closed: no report on the send for" << m_watchdog->interval() << "ms";
    finish();
}

void TransmittingDialog::finish()
{
    m_watchdog->stop();
    m_closeAllowed = 1;
    close();
}

void TransmittingDialog::closeEvent(QCloseEvent* event)
{
    // A hidden dialog lets the close through, whatever the permission.
    if (!isHidden() && !m_closeAllowed) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TransmittingDialog::reject()
{
    // QDialog::closeEvent() calls reject() on a visible dialog, so finish() also passes through
    // here to end the modal loop.
    if (m_closeAllowed)
        QDialog::reject();
}
