#pragma once

#include "addons/dialogs/ITransmitAction.h"

// Sends the voice stored at the position the edit buffer belongs to.
class MonitorVoiceAction : public ITransmitAction {
public:
    bool Transmit(IMemAPI* memApi) override;
};
