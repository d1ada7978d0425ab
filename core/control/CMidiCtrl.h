#pragma once

#include "core/console_global.h"
#include "core/description/CMidiFormat.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class CParamOutput;
class CPrmCtrl;

// The hub's device number, channel and selectors, as its messages carry them.
struct MidiSettings {
    unsigned char deviceNumber = 0;
    unsigned char midiChannel = 0;
    uint16_t selectorA = 0;
    uint16_t selectorB = 0;
    unsigned char selectorC = 0;
    unsigned char selectorD = 0;
    uint32_t selectorE = 0;
};

// Forms one parameter change, bulk request or bulk-dump block from the
// description's templates and writes it to the hub's port through the hub's
// output, or captures it for the bulk engine to send later. It keeps the
// hub's device number, channel and selectors as they were when it was made,
// or as they were last handed to it.
class CONSOLE_EXPORT CMidiCtrl {
public:
    enum EKind { kParamChange = 0, kControlChange = 1, kControlChange2 = 2, kProgramChange = 3, kAssignRule = 4 };

    CMidiCtrl(CPrmCtrl* hub, int port);
    virtual ~CMidiCtrl();
    CMidiCtrl(const CMidiCtrl&) = delete;
    CMidiCtrl& operator=(const CMidiCtrl&) = delete;

    void SetSettings(const MidiSettings& settings);

    void ParamChange(short type, const unsigned char* address, const unsigned char* data, short length, short rule);
    // True when the request was handed to the port.
    bool BulkRequest(short type, const unsigned char* address, const unsigned char* data, short length);
    // The bulk-dump message, not sent; null (size untouched) when it cannot be formed.
    QByteArray PreProcessBulkOut(short type, const unsigned char* address, const unsigned char* data, short length,
                                 int& size);
    static unsigned char GetCheckSum(const unsigned char* bytes, short count);
    // 1 when the message was handed to the port, else 0.
    int SendExclMsg(const unsigned char* bytes, int length);
    void PreProcessNextMessage();
    // The message captured since PreProcessNextMessage, once; null and 0 when
    // none. Ends the capture.
    QByteArray GetPreProcessedMessage(int& length);

    // Whether a system-exclusive template can form its messages: device,
    // byte-count, address and checksum positions inside the shortest message.
    static bool IsTemplateFormable(const MIDI_FRMT& format);

private:
    // A parameter change is what a refresh suppresses; a request or a dump
    // of a transfer always goes to the port.
    enum class ERoute { kParameter, kTransfer };

    bool PrmChng(short templateIndex, const unsigned char* address, const unsigned char* data, short length, short rule,
                 ERoute route);
    QByteArray Form(short templateIndex, const unsigned char* address, const unsigned char* data, short length);
    void ChangeDataAssignRule(unsigned char* message, int size, int base, short rule) const;
    void CtrlChng(const MIDI_FRMT& format, const unsigned char* address, const unsigned char* data, short length);
    void ProgChng(const MIDI_FRMT& format, const unsigned char* address, const unsigned char* data);
    void SendChMsg(unsigned char status, unsigned char first, unsigned char second);
    void SendChMsg(unsigned char status, unsigned char first);
    int GetMidiBuffSize(short templateIndex, short length) const;
    bool MidiForm(unsigned char* destination, int size, short templateIndex, const unsigned char* address,
                  const unsigned char* data, short length);
    void PatchData(const MIDI_FRMT& format, unsigned char* destination, int checksumPos) const;
    // Refuses a system-exclusive message carrying a status byte inside it.
    bool IsSevenBitClean(const unsigned char* bytes, int length) const;
    int SendSysEx(const unsigned char* bytes, int length, ERoute route);
    // Whether the message was captured or handed to the port.
    bool Deliver(const unsigned char* bytes, int length, ERoute route);
    unsigned char SelectorE() const;

    CPrmCtrl* m_hub;
    CParamOutput* m_output;
    CMidiFormat* m_formats;
    MidiSettings m_settings;
    int m_port;
    bool m_capture = false;
    QByteArray m_captured;
};
