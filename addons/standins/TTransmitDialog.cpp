/*
 * Runs a voice send and shows its progress. The static functions match the Action type: each picks
 * a voice, starts its send and answers whether there was one. run() connects to the document
 * object's progress signal, calls the action, and enters the modal loop only if the send is still
 * going; progressChanged() then closes the dialog at 100.
 */
#include "addons/standins/TTransmitDialog.h"

#include "addons/standins/TStandInAddOn.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"

#include <QDialogButtonBox>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(transmitLog, "vorn.standins.transmit", QtWarningMsg)

namespace {

// Negative numbers mean no location; callers start from -1, so values that are never filled in
// count as none.
bool hasLocation(int bank, int voice)
{
    return bank >= 0 && voice >= 0;
}

// The edit buffer's stored location, false when it has none.
bool editBufferLocation(ITalvoVoiceData& document, short& bank, short& voice)
{
    bool notStored = true;
    document.getEditBufferVoice(bank, voice, notStored);
    return hasLocation(bank, voice);
}

} // namespace

TTransmitDialog::TTransmitDialog(TStandInAddOn& addOn, Action action)
    : TStandInDialog(addOn), m_action(action), m_bar(new QProgressBar(this))
{
    auto* layout = new QVBoxLayout(this);
    m_bar->setRange(0, 100);
    layout->addWidget(m_bar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool TTransmitDialog::monitorVoice(ITalvoVoiceData& document)
{
    short bank = -1;
    short voice = -1;
    if (!editBufferLocation(document, bank, voice))
        return false;
    document.monitorVoice(bank, voice);
    return true;
}

bool TTransmitDialog::monitorEditVoice(ITalvoVoiceData& document)
{
    short bank = -1;
    short voice = -1;
    if (!editBufferLocation(document, bank, voice))
        return false;
    document.monitorEditBuffVoice(bank, voice);
    return true;
}

bool TTransmitDialog::monitorMonitorVoice(ITalvoVoiceData& document)
{
    int bank = -1;
    int voice = -1;
    ITalvoVoiceData::ImportFile importFile = nullptr;
    document.getMonitorVoice(bank, voice, importFile);
    // The import file is tested first because its voice would also pass the plain location test
    // below and be sent as a stored one.
    if (importFile && hasLocation(bank, voice)) {
        document.monitorImportVoice(importFile, static_cast<short>(bank), static_cast<short>(voice));
        return true;
    }
    if (hasLocation(bank, voice)) {
        document.monitorVoice(static_cast<short>(bank), static_cast<short>(voice));
        return true;
    }
    return monitorEditVoice(document);
}

int TTransmitDialog::run()
{
    ITalvoVoiceData* document = addOn().voiceData();
    QObject* qself = memApi() ? memApi()->MAPI_qself() : nullptr;
    // The signal is looked up by name at run time, so the string must match the signature used in
    // the connect below.
    if (!document || !qself || qself->metaObject()->indexOfSignal("bulkProgressChanged(int)") < 0) {
        qCWarning(transmitLog) << "no document object to send from";
        return QDialog::Rejected;
    }
    // Connected before the action starts, or progress reported from inside it would be lost and
    // the dialog would wait for a 100 that has already passed.
    connect(qself, SIGNAL(bulkProgressChanged(int)), this, SLOT(progressChanged(int)));
    // A send may finish inside the action; then there is nothing to wait for.
    if (!m_action(*document) || m_finished)
        return QDialog::Accepted;
    return exec();
}

void TTransmitDialog::progressChanged(int percent)
{
    m_bar->setValue(percent);
    if (percent < 100)
        return;
    m_finished = true;
    // While the action runs the dialog is not yet shown, so m_finished alone tells run() to skip
    // exec(); once shown, accept() ends that loop.
    if (isVisible())
        accept();
}
