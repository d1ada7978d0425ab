#pragma once

#include "core/console_global.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "core/voicememory/IVoiceMemoryHub.h"

#include <QString>

class IMemAPI;
class TMIDIProxyInOut;

// What the control-surface remote asks of the parameter hub that owns it.
// The hub implements it; the remote sits below the hub's layer and reaches
// it only through this.
class CONSOLE_EXPORT IRemoteHub : public IVoiceMemoryHub {
public:
    ~IRemoteHub() override = default;

    // The memory interface whose lock guards the remote's state: surface
    // messages reach the remote under it; null when there is none.
    virtual IMemAPI* GetMemAPI() const = 0;
    // The surface's port; null while none is attached or output is held.
    virtual TMIDIProxyInOut* MIDI(int port) const = 0;
    // The host-link flag, and the second flag that keeps the surface active
    // beside it.
    virtual int GetPlugInMode() const = 0;
    virtual int GetEditorMode() const = 0;

    virtual int GetPrmInfo(short type, unsigned char* address, PRMINFO& info) = 0;
    virtual int GetDef(short type, unsigned char* address, unsigned char*& pointer, unsigned char& size) = 0;
    using IVoiceMemoryHub::GetData;
    virtual int GetData(short type, unsigned char* address, unsigned char* out) = 0;
    // The bytes of the parameter's shift-th repetition.
    virtual int GetData(short type, unsigned char* address, unsigned char* out, int shift) = 0;
    virtual int SetData(short type, unsigned char* address, unsigned char* data, bool& linkChanged, LINKFLAG link,
                        MIDIFLAG midi, bool remote, unsigned char dirty) = 0;
    virtual int ResetLink(short type, unsigned char* address, unsigned char* value, unsigned char size, short link) = 0;
    virtual int GetAddress(short type, unsigned char* address, int n, unsigned char*& out) = 0;
    // Writes at most size bytes, the terminating 0 included.
    virtual int GetValToStr(unsigned int type, unsigned char* address, unsigned char* data, char* text, int size) = 0;
    virtual QString GetStrTblKeyData(unsigned int table, unsigned int key) const = 0;
    virtual int MidiToData(short type, unsigned char* address, unsigned char* in, unsigned char* out) = 0;
    virtual int MidiToDataMin(short type, unsigned char* address, unsigned char* in, unsigned char* out) = 0;
    virtual int MidiToDataMax(short type, unsigned char* address, unsigned char* in, unsigned char* out) = 0;
    virtual int DataToMidi(short type, unsigned char* address, unsigned char* in, unsigned char* out) = 0;
    virtual MIDI_FRMT GetMidiFrmtInfo(int index) const = 0;
    virtual int CheckTriggerAddres(short type, unsigned char* address, int addressLength, int valueLength,
                                   unsigned char* value, bool dataFlag) = 0;

    virtual bool IsSoloStatus(int part) const = 0;
    virtual bool IsMuteStatus(int part) const = 0;
    virtual void SetSoloStatus(int part, bool on, bool send) = 0;
    virtual void SetMuteStatus(int part, bool on, bool send) = 0;
    virtual bool IsInsertStatus(int part) = 0;
    virtual void SetInsertStatus(int part, bool on) = 0;
};
