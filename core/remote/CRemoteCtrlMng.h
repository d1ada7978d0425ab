#pragma once

#include "core/console_global.h"
#include "core/description/IEditorBlkHub.h"

#include <QObject>
#include <QString>

#include <cstdint>

class CPrmCtrl;

// The control-surface remote control. Every hub holds one; the hub never
// switches remote-control mode on, so the manager stays inactive: it reads no
// description, runs no timer and sends nothing, and each entry returns at once.
class CONSOLE_EXPORT CRemoteCtrlMng : public QObject {
    Q_OBJECT

public:
    CRemoteCtrlMng();
    ~CRemoteCtrlMng() override;

    void InitSet(CPrmCtrl* ctrl, unsigned long type, const QString& folder);
    void SetMuteStatus(int part, bool on);
    void SetSoloStatus(int part, bool on);
    int ChangeParam(_RCPARAM_INFO* info);
    void Refresh(unsigned long flags);
    int SetReceiveMsg(unsigned char status, unsigned char data1, unsigned char data2, bool fromSurface,
                      unsigned char** changedAddr);

signals:
    void openGuiWindow(int display, int item, int previous);
};
