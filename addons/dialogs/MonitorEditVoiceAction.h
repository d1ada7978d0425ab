#pragma once

#include "addons/dialogs/ITransmitAction.h"

// Sends the edit buffer's voice, in its bank's format, when the edit buffer
// was loaded from a bank position; otherwise nothing.
class MonitorEditVoiceAction : public ITransmitAction {
public:
    bool Transmit(IMemAPI* memApi) override;
};
