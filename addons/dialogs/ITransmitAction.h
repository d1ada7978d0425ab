#pragma once

class IMemAPI;

// What a transmit progress window asks the document to send once it shows.
class ITransmitAction {
public:
    virtual ~ITransmitAction() = default;
    // Answers whether a transmission started, so a window waits only for
    // progress that will come.
    virtual bool Transmit(IMemAPI* memApi) = 0;
};
