#include "host/app/CRecallDialog.h"

#include "platform/zix/IMPServices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

CRecallDialog::CRecallDialog(IMPServices* services, bool upload, QWidget* parent)
    : QDialog(parent),
      m_services(services),
      m_upload(upload),
      m_choices(CRecallFeatures::fromServices(services)),
      m_features(new QComboBox(this)),
      m_status(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_start(new QPushButton(upload ? tr("Upload") : tr("Download"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(upload ? tr("Recall: Upload") : tr("Recall: Download"));
    for (const CRecallFeatures::Entry& entry : m_choices.entries())
        m_features->addItem(entry.name, entry.mask);
    m_features->setCurrentIndex(m_choices.preferredIndex());
    m_status->setMinimumWidth(360);
    m_status->setWordWrap(true);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto* form = new QFormLayout;
    form->addRow(tr("Recall:"), m_features);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_start, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);

    connect(m_start, &QPushButton::clicked, this, qOverload<>(&CRecallDialog::start));
    connect(m_cancel, &QPushButton::clicked, this, &CRecallDialog::reject);
    // Reports made in the GUI thread arrive at once, those of the worker
    // queued: what the editor says while it ends a cancelled recall is
    // heard during the cancel.
    connect(&m_handler, &CRecallProgressHandler::progressReported, this, &CRecallDialog::onProgress);
    connect(&m_handler, &CRecallProgressHandler::errorReported, this, &CRecallDialog::onError);
    connect(this, &CRecallDialog::recallEnded, this, &CRecallDialog::onEnded, Qt::QueuedConnection);
}

CRecallDialog::~CRecallDialog()
{
    if (isRunning() && m_services)
        m_services->MPTerminateRecall();
    join();
}

void CRecallDialog::join()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CRecallDialog::start()
{
    start(m_features->currentData().toUInt());
}

void CRecallDialog::start(uint32_t mask)
{
    if (m_worker.joinable() || !m_services)
        return;
    m_features->setEnabled(false);
    m_start->setEnabled(false);
    m_status->setText(m_upload ? tr("Uploading…") : tr("Downloading…"));
    IMPServices* services = m_services;
    const bool upload = m_upload;
    m_worker = std::thread([this, services, upload, mask] {
        const HRESULT result = services->MPRecall(upload, &m_handler, mask);
        emit recallEnded(result);
    });
}

void CRecallDialog::reject()
{
    if (!isRunning()) {
        join();
        QDialog::reject();
        return;
    }
    // The recall ends on its own thread; the dialog closes when it has,
    // unless the editor said while it ended the recall what it replaced.
    m_cancelled = true;
    m_cancel->setEnabled(false);
    m_lastText.clear();
    m_status->setText(tr("Cancelling…"));
    m_terminating = true;
    m_services->MPTerminateRecall();
    m_terminating = false;
}

void CRecallDialog::onProgress(int value, int maximum, const QString& text)
{
    // Reports still on their way from before a cancel are stale.
    if (m_cancelled && !m_terminating)
        return;
    if (maximum > 0)
        m_progress->setMaximum(maximum);
    m_progress->setValue(qBound(0, value, m_progress->maximum()));
    if (!text.isNull()) {
        m_lastText = text;
        showStatus(text);
    }
    if (maximum > 0 && value >= maximum && !m_failed) {
        m_completed = true;
        accept();
    }
}

void CRecallDialog::onError(int code)
{
    m_failed = true;
    const QString error = tr("Error: %1").arg(translated(code));
    showStatus(m_lastText.isEmpty() ? error : m_lastText + QLatin1Char('\n') + error);
}

// The dialog grows with its status, so a long error text is read whole.
void CRecallDialog::showStatus(const QString& text)
{
    m_status->setText(text);
    adjustSize();
}

void CRecallDialog::onEnded(int result)
{
    m_ended = true;
    join();
    if (m_completed)
        return;
    if (m_cancelled ? m_lastText.isEmpty() : SUCCEEDED(result) && !m_failed) {
        done(m_cancelled ? Rejected : Accepted);
        return;
    }
    // A cancel that replaced data, and a failure the editor reported with a
    // reason, stay shown as told; only a bare failure is named by its code.
    if (m_cancelled)
        showStatus((m_upload ? tr("Upload cancelled.") : tr("Download cancelled.")) + QLatin1Char('\n') + m_lastText);
    else if (!m_failed && m_lastText.isEmpty())
        onError(result);
    m_cancel->setText(tr("Close"));
    m_cancel->setEnabled(true);
}

QString CRecallDialog::translated(HRESULT code) const
{
    unsigned short* text = nullptr;
    QString result = QString::number(code);
    if (m_services && SUCCEEDED(m_services->MPTranslateErrorCode(code, &text)) && text)
        result = QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
    std::free(text);
    return result;
}
