#pragma once

#include "core/console_global.h"
#include "core/description/IEditorBlkHub.h"

// The few operations of the parameter hub that the voice memory and the
// special parameter functions call back. The hub implements them; tests
// give a fake.
class CONSOLE_EXPORT IVoiceMemoryHub {
public:
    using EditorAddressChange = IEditorBlkHub::EditorAddressChange;

    virtual ~IVoiceMemoryHub() = default;

    // Where the edit buffer's voice came from: 0 when the source is known,
    // 1 when the category was derived from the kind, -1 when nothing is
    // recorded.
    virtual int GetEditBufferInfo(short& type, short& category, short& voice) = 0;
    virtual void SelectPlugInBoard(int board, bool check) = 0;
    // The stored device bytes of a parameter, in place.
    virtual int GetData(short type, unsigned char* address, unsigned char*& pointer, unsigned char& size) = 0;
    virtual void EditorAddressChanged(const EditorAddressChange& change) = 0;
};
