#pragma once

#include "core/console_global.h"

#include <QByteArray>

class CEditorBlk;
class CPrmCtrl;

// Solo, mute and the insertion-effect slots of the device's parts. Solo and
// mute live in the block list; this part decides which volumes go out and
// which windows are told.
class CONSOLE_EXPORT CPrmCtrlPartStatus {
public:
    explicit CPrmCtrlPartStatus(CPrmCtrl& hub);
    CPrmCtrlPartStatus(const CPrmCtrlPartStatus&) = delete;
    CPrmCtrlPartStatus& operator=(const CPrmCtrlPartStatus&) = delete;

    void SetMuteStatus(int part, bool on, bool send);
    void SetSoloStatus(int part, bool on, bool send);
    void ResetSoloStatus(bool on);
    void ResetMuteStatus(bool on);
    void ResetSoloMuteMode();
    void SendVolumeParam();
    // Refreshes every part's mute and solo windows without sending.
    void QueueSoloMuteStatus();
    bool IsInsertStatus(int part);
    void SetInsertStatus(int part, bool on);

private:
    CEditorBlk& Blocks() const;
    void QueuePartStatus(int part, int kind);
    // The part held by insertion slot n; false when it cannot be read.
    bool ReadInsertSlot(int n, unsigned char& part);

    CPrmCtrl& m_hub;
};
