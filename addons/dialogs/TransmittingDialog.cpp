/*
 * Shows the progress of a transmission in a window that closes itself on completion. Both execute
 * and transmit go through run, which connects the document, resets the bar, starts the
 * transmission, blocks in exec and disconnects again. They differ in the start: execute emits a
 * signal the document is connected to, transmit calls the virtual startTransmit. Values arrive at
 * setProgress, and a 100 sets m_closing, which lets closeEvent accept.
 */
#include "addons/dialogs/TransmittingDialog.h"

#include "addons/shared/formbuilder/TransmittingDialogBuilder.h"
#include "memapi/IMemAPI.h"
#include "utilities/SystemUtilities.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>

namespace {

// The leading digit is what Qt's SLOT (1) and SIGNAL (2) macros put before a signature;
// string-based connections need it.
constexpr const char* kSendSlot = "1sendMultiBulk()";
constexpr const char* kSendSignal = "2startBulkTransfer()";
constexpr const char* kProgressSignal = "2bulkProgressChanged(int)";
constexpr const char* kProgressSlot = "1setProgress(int)";

} // namespace

void TransmittingDialog_setProgress_bridge(QObject* target, int value)
{
    if (auto* dialog = dynamic_cast<TransmittingDialog*>(target))
        dialog->setProgress(value);
}

TransmittingDialog::TransmittingDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_marshaller(this, &TransmittingDialog_setProgress_bridge)
{
    m_progressBar = TransmittingDialogBuilder::build(*this, name, modal);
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
    run(kProgressAndSend, true);
}

void TransmittingDialog::transmit()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    run(kProgressOnly, false);
}

bool TransmittingDialog::startTransmit()
{
    return false;
}

void TransmittingDialog::run(Connections connections, bool fixSize)
{
    // The dialog can be destroyed while exec runs its event loop. The guard is null then, which
    // keeps the disconnect and deleteLater off the dead object.
    QPointer<TransmittingDialog> guard(this);
    if (fixSize) {
        setFixedSize(size());
        if (layout())
            layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (IMemAPI* memApi = memapi()) {
        // Connected before the start, so that the document can receive the start signal and early
        // progress already reaches the bar.
        connectDocument(memApi, connections, true);
        m_progressBar->setValue(0);
        // Cleared before the start: only a 100 of this run may close it.
        m_closing = 0;
        bool started = true;
        if (connections == kProgressAndSend)
            emit startBulkTransfer();
        else
            started = startTransmit();
        // Nothing was sent, so no progress will come to close the window.
        if (started)
            exec();
        if (guard)
            connectDocument(memApi, connections, false);
    }
    if (guard)
        deleteLater();
}

void TransmittingDialog::connectDocument(IMemAPI* memApi, Connections connections, bool connect)
{
    memApi->MAPI_signalSlot(kProgressSignal, this, kProgressSlot, connect);
    if (connections == kProgressAndSend)
        memApi->MAPI_slotSignal(kSendSlot, this, kSendSignal, connect);
}

void TransmittingDialog::setProgress(int percent)
{
    if (m_marshaller.postedFromElsewhere(percent))
        return;
    m_progressBar->setValue(percent);
    if (percent == 100) {
        // Set before close(), which delivers the close event at once: with m_closing still 0,
        // closeEvent would refuse it for a visible window.
        m_closing = 1;
        close();
    }
}

void TransmittingDialog::closeEvent(QCloseEvent* event)
{
    if (NS_Utilities::mainThreadRunning() && !isHidden() && !m_closing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
