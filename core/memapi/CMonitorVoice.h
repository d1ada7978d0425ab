#pragma once

#include "core/console_global.h"
#include "memapi/ITalvoVoiceData.h"

#include <atomic>

class TalvoIMemAPIQObject;

// The voice the next monitor transmission sends, and the monitor mode that
// makes the library's windows send the voice they select. Bank -2 means no
// voice, -1 the edit buffer.
class CONSOLE_EXPORT CMonitorVoice {
public:
    using ImportFile = ITalvoVoiceData::ImportFile;

    explicit CMonitorVoice(TalvoIMemAPIQObject& doc);
    CMonitorVoice(const CMonitorVoice&) = delete;
    CMonitorVoice& operator=(const CMonitorVoice&) = delete;

    void setMonitorMode(bool on);
    bool monitorMode() const;
    bool setMonitorVoice(int bank, int voice, ImportFile importFile, bool force);
    void getMonitorVoice(int& bank, int& voice, ImportFile& importFile) const;
    // Makes the edit buffer the monitored voice and, when that changes it (or
    // force), has the library's monitor dialog send it; the dialog is modal.
    void monitorEditBuffer(bool force);
    // A monitor voice of a closed file would be sent from freed memory.
    void forgetImportFile(ImportFile importFile);
    // The device plays a voice of its own until it is sent the edit the
    // editor started with, or the one a loaded state put in place; a load
    // owes it from any thread.
    void oweEditBuffer() { m_editBufferOwed = true; }
    bool editBufferOwed() const { return m_editBufferOwed; }
    void sendOwedEditBuffer();

private:
    TalvoIMemAPIQObject& m_doc;
    bool m_monitorMode = false;
    int m_monitorBank = -2;
    int m_monitorVoice = -1;
    ImportFile m_monitorImportFile = nullptr;
    // A library or import voice was sent, so the device plays another voice
    // than the edit buffer.
    bool m_anotherVoiceMonitored = false;
    std::atomic<bool> m_editBufferOwed{true};
};
