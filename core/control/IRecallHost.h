#pragma once

#include "platform/zix/ZixResult.h"

class CSynthMemory;
class QObject;

// What a total recall needs of the memory interface that runs it.
class IRecallHost {
public:
    // The facade; null while the model is incomplete.
    virtual CSynthMemory* memory() const = 0;
    // GUI thread only: refreshes every bound control.
    virtual void notifyAllObservers() const = 0;
    // slot and signal carry the codes of Qt's SLOT and SIGNAL macros.
    virtual HRESULT MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect) const = 0;

protected:
    ~IRecallHost() = default;
};
