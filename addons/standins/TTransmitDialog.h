#pragma once

#include "addons/standins/TStandInDialog.h"

class ITalvoVoiceData;
class QProgressBar;

// A modal transmit dialog: starts a voice send on the document object and
// follows its progress to 100; Cancel only closes the dialog.
class TTransmitDialog : public TStandInDialog {
    Q_OBJECT
public:
    // Starts the send; false when there is nothing to send.
    using Action = bool (*)(ITalvoVoiceData& document);

    TTransmitDialog(TStandInAddOn& addOn, Action action);

    // Sends the stored voice at the edit buffer's location.
    static bool monitorVoice(ITalvoVoiceData& document);
    // Sends the edit buffer when it has a stored location.
    static bool monitorEditVoice(ITalvoVoiceData& document);
    // Sends the document's monitor voice: an import file's, a stored one or the edit buffer.
    static bool monitorMonitorVoice(ITalvoVoiceData& document);

protected:
    int run() override;

private slots:
    void progressChanged(int percent);

private:
    const Action m_action;
    QProgressBar* m_bar;
    bool m_finished = false;
};
