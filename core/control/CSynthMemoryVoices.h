#pragma once

#include "core/console_global.h"

#include <QByteArray>

class CSynthMemory;

// Whole voices of the voice memory: edit-buffer copies, moves, initial
// voices and the clipboard record: "u", the category's low byte, first and
// last voice, then their images.
class CONSOLE_EXPORT CSynthMemoryVoices {
public:
    explicit CSynthMemoryVoices(CSynthMemory& memory);
    CSynthMemoryVoices(const CSynthMemoryVoices&) = delete;
    CSynthMemoryVoices& operator=(const CSynthMemoryVoices&) = delete;

    bool CopyVoiceToEditBuffer(short category, short voice);
    bool CopyEditBufferToVoice(short category, short voice);
    bool MoveVoicesInBank(short category, short first, short last, short to);
    bool InitVoice(short category, short voice);
    const void* GetInitVoiceData(short category, unsigned long& size);
    bool GetDataForClipboard(short category, short first, short last, QByteArray& data);
    bool SetDataFromClipboard(short category, short voice, const QByteArray& data);

private:
    CSynthMemory& m_memory;
};
