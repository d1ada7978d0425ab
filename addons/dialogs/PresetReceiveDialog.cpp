/*
 * Runs a modal receive of the preset voices, with the document doing the transfer and the dialog
 * steering it through linked signals and slots. Start arms a watchdog and emits the request;
 * progress values rearm it until 100 makes the dialog idle again. Stop, an error, a timeout and
 * closing the window mid-receive go through endReceive, whose signal lets the document report what
 * was already replaced. That report is held in m_kept and shown afterwards, so the stop signal has
 * to come before the message. Which buttons are hidden doubles as the record of whether a receive
 * is running.
 */
#include "addons/dialogs/PresetReceiveDialog.h"

#include "addons/dialogs/BulkTexts.h"
#include "addons/dialogs/BulkTimings.h"
#include "addons/dialogs/DocumentLinks.h"
#include "addons/dialogs/forms/PresetReceiveDialogForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"

#include "memapi/IMemAPI.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "utilities/SystemUtilities.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kComplete = 100;

// The leading digits are Qt's own codes, 1 for a slot and 2 for a signal, as the SLOT and SIGNAL
// macros write them. The document's member comes first in either direction, so a renamed slot or
// signal must be changed here by hand; the compiler does not check these strings.
constexpr DocumentLink kLinks[] = {
    {DocumentLink::kToDocument, "1requestPresetVoiceBulk()", "2startBulkTransfer()"},
    {DocumentLink::kFromDocument, "2bulkProgressChanged(int)", "1setProgress(int)"},
    {DocumentLink::kFromDocument, "2bulkRcvErrorOccurred(int)", "1getBulkRcvError(int)"},
    {DocumentLink::kToDocument, "1stopBulkRequest()", "2stopBulkTransfer()"},
    {DocumentLink::kFromDocument, "2bulkReceiveKept(QString)", "1keepReceived(QString)"},
};

// Runs when a posted error code is delivered. It calls the public slot again, which this time
// finds itself on the GUI thread and handles the code.
void PresetReceiveDialog_getBulkRcvError_bridge(QObject* target, int value)
{
    if (auto* dialog = dynamic_cast<PresetReceiveDialog*>(target))
        dialog->getBulkRcvError(value);
}

// Without a preferences interface the presets count as loaded, so the dialog is not shown when
// nothing can say they are missing.
bool presetsLoaded(IMemAPI* memApi)
{
    IPrefsQuery* prefs = memApi->MAPI_prefs();
    return !prefs || prefs->getProperty(NS_Preferences::kPresetLoaded).toInt() != 0;
}

} // namespace

void PresetReceiveDialog_setProgress_bridge(QObject* target, int value)
{
    if (auto* dialog = dynamic_cast<PresetReceiveDialog*>(target))
        dialog->setProgress(value);
}

PresetReceiveDialog::PresetReceiveDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_form(this, "PresetReceiveDialog", {}),
      m_watchdog(new QTimer(this)),
      m_marshaller(this, &PresetReceiveDialog_setProgress_bridge)
{
    setObjectName(QLatin1String(name ? name : "PresetReceiveDialog"));
    setModal(modal);
    setCursor(Qt::ArrowCursor);
    m_form.addRows(PresetReceiveDialogForm::kRows);
    m_form.addLayouts(PresetReceiveDialogForm::kLayouts);
    m_status = m_form.get<QLabel>("Status");
    m_progressBar = m_form.get<QProgressBar>("ReceiveProgressBar");
    m_startButton = m_form.get<QPushButton>("StartButton");
    m_stopButton = m_form.get<QPushButton>("StopButton");
    m_closeButton = m_form.get<QPushButton>("CloseButton");
    m_setupButton = m_form.get<QPushButton>("SetupButton");
    languageChange();
    resize(QSize(PresetReceiveDialogForm::kSize.w, PresetReceiveDialogForm::kSize.h).expandedTo(minimumSizeHint()));
    m_form.connectToWindow(PresetReceiveDialogForm::kConnections);
    m_watchdog->setSingleShot(true);
    // A coarse timer may fire 5 % before the device's time is up.
    m_watchdog->setTimerType(Qt::PreciseTimer);
    connect(m_watchdog, &QTimer::timeout, this, &PresetReceiveDialog::timeout);
    init();
}

// The explanation wraps into more lines where the window's font is larger
// (known once the window sits in its parent): its box grows downwards and
// what lies below moves with it, so no line is cut. Answers how much it grew.
int PresetReceiveDialog::makeRoomForExplanation()
{
    QWidget* box = m_form.find(QStringLiteral("layout9"));
    QWidget* explanation = m_form.find(QStringLiteral("textLabel1"));
    // Measured in the fonts the window will be shown in, at the width the
    // layout gives the text.
    ensurePolished();
    box->layout()->activate();
    // If the text has 60 pixels but needs 84 at its width, 24 is returned: the box grows by 24,
    // the widgets below move down by 24, and execute adds 24 to the window. A text that fits, or a
    // negative heightForWidth, gives 0.
    const int grown = std::max(0, explanation->heightForWidth(explanation->width()) - explanation->height());
    if (grown == 0)
        return 0;
    box->resize(box->width(), box->height() + grown);
    for (QWidget* below : {static_cast<QWidget*>(m_progressBar),
                           static_cast<QWidget*>(m_status),
                           static_cast<QWidget*>(m_startButton),
                           static_cast<QWidget*>(m_stopButton)})
        below->move(below->x(), below->y() + grown);
    return grown;
}

void PresetReceiveDialog::init()
{
    m_status->hide();
}

IMemAPI* PresetReceiveDialog::memapi() const
{
    return nullptr;
}

void PresetReceiveDialog::setupDialog()
{
}

void PresetReceiveDialog::languageChange()
{
    setWindowTitle(tr(PresetReceiveDialogForm::kCaption));
    m_form.setTexts(PresetReceiveDialogForm::kRows);
}

void PresetReceiveDialog::execute()
{
    // exec runs a nested event loop in which the dialog may be destroyed, for instance with its
    // parent. After it, members are touched only if the guard still holds.
    QPointer<PresetReceiveDialog> guard(this);
    resize(width(), height() + makeRoomForExplanation());
    setFixedSize(size());
    if (IMemAPI* memApi = memapi()) {
        DocumentLinks::link(memApi, this, kLinks, true);
        m_stopButton->hide();
        if (!presetsLoaded(memApi))
            exec();
        if (guard)
            DocumentLinks::link(memApi, this, kLinks, false);
    }
    // The dialog disposes of itself even when it was never shown, so it must be created with new
    // and not used once control returns to the event loop.
    if (guard)
        deleteLater();
}

void PresetReceiveDialog::StartTransfer()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    m_closeButton->setEnabled(false);
    m_setupButton->setEnabled(false);
    m_stopButton->show();
    m_startButton->hide();
    m_progressBar->show();
    m_status->hide();
    // A summary left from an earlier receive would otherwise be reported as the result of this
    // one.
    m_kept.clear();
    // Armed before the request goes out, so that a document answering during the emit can already
    // stop or rearm it.
    m_watchdog->start(BulkTimings::current().firstProgressMs);
    emit startBulkTransfer();
}

void PresetReceiveDialog::stopTransfer()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    endReceive();
    tellKept(BulkTexts::stoppedText(), QMessageBox::Information);
}

// Shared by the three early ends: Stop, error and timeout. The document may call keepReceived
// while the signal is being emitted, so callers use m_kept only after this returns.
void PresetReceiveDialog::endReceive()
{
    m_watchdog->stop();
    m_setupButton->setEnabled(true);
    m_closeButton->setEnabled(true);
    m_stopButton->hide();
    m_startButton->show();
    emit stopBulkTransfer();
}

// The marshaller runs in its default mode, which posts a separate event for each value from
// another thread. The bridge then calls back in here, so takeForDisplay is not needed.
void PresetReceiveDialog::setProgress(int percent)
{
    if (m_marshaller.postedFromElsewhere(percent))
        return;
    m_watchdog->stop();
    m_progressBar->setValue(percent);
    if (percent != kComplete) {
        m_watchdog->start(BulkTimings::current().firstProgressMs);
        return;
    }
    m_setupButton->setEnabled(true);
    m_closeButton->setEnabled(true);
    m_startButton->show();
    m_stopButton->hide();
}

void PresetReceiveDialog::getBulkRcvError(int code)
{
    if (code == 0)
        return;
    if (!NS_Utilities::mainThreadRunning()) {
        TMarshallEvent::post(this, &PresetReceiveDialog_getBulkRcvError_bridge, code);
        return;
    }
    endReceive();
    const QString text = BulkTexts::errorText(code);
    showStatus(text);
    tellKept(text.isEmpty() ? BulkTexts::stoppedText() : text, QMessageBox::Warning);
}

void PresetReceiveDialog::timeout()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    endReceive();
    showStatus(BulkTexts::timeoutText());
    tellKept(BulkTexts::timeoutText(), QMessageBox::Warning);
}

void PresetReceiveDialog::keepReceived(const QString& summary)
{
    m_kept = summary;
}

// What the document said the receive replaced before it ended, as the
// receive dialog says it.
void PresetReceiveDialog::tellKept(const QString& outcome, QMessageBox::Icon icon)
{
    BulkTexts::tellSummary(this, icon, outcome, m_kept);
}

// The label takes the place of the progress bar until the next StartTransfer swaps them back.
void PresetReceiveDialog::showStatus(const QString& text)
{
    m_progressBar->hide();
    // A code without a text leaves the label as it was.
    if (!text.isEmpty())
        m_status->setText(text);
    m_status->show();
}

void PresetReceiveDialog::launchSetup()
{
    setupDialog();
}

// isHidden reflects the button's own hide and show calls, while isVisible would also be false
// whenever the window itself is not on screen.
bool PresetReceiveDialog::receiving() const
{
    return !m_stopButton->isHidden();
}

// Escape and the title bar's close button end here too, through QDialog's reject, although the
// Close button is disabled during a receive.
void PresetReceiveDialog::done(int result)
{
    if (receiving())
        stopTransfer();
    QDialog::done(result);
}
