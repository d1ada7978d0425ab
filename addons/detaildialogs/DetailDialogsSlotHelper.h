#pragma once

#include "memapi/IClientServices.h"

#include <QObject>

// Turns the selection signals of the element, arpeggio and drum key forms
// into requests for the dialogs add-on's list dialogs, through the window
// server. It holds nothing but the window server's services.
class DetailDialogsSlotHelper : public QObject {
    Q_OBJECT

public:
    explicit DetailDialogsSlotHelper(IClientServices* cs);

public slots:
    void slotArpTypeSelect();
    void slotWaveTypeSelect(int nElement);
    void slotDrumWaveTypeSelect();
    void slotDrumVoiceSelect();
    void slotArpSFAssignTypeSelect(int nSFAssign);

private:
    // One request to the window server; nothing without services.
    void openDialog(int editorId);

    IClientServices* m_cs;
};
