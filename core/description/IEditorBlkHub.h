#pragma once

#include "core/console_global.h"

#include <cstdint>

// One parameter travelling between the parameter store, the hub and the
// control surface; changed in place by the surface.
struct _RCPARAM_INFO {
    short midiFormat = 0;
    unsigned char* address = nullptr;
    unsigned short specialType = 0;
    unsigned short specialArgument = 0;
    int32_t value = 0;
    int32_t reserved[2] = {0, 0};
    int32_t valid = 0;
};

// What the editor block list asks of the hub that owns it. The hub
// implements it; a stored value's message and report are answered to the
// hub's store instead, so the hub is not entered twice for one value.
class CONSOLE_EXPORT IEditorBlkHub {
public:
    // One address changed inside the core: the device address's high,
    // middle and low byte.
    struct EditorAddressChange {
        int block = 0;
        int element = 0;
        int param = 0;
    };

    virtual ~IEditorBlkHub() = default;

    virtual void EditorAddressChanged(const EditorAddressChange& change) = 0;
    // Whether stored values are reported to the control surface.
    virtual bool IsRemoteCtrlOn() const = 0;
    virtual int ChangeParam(_RCPARAM_INFO* info) = 0;
};
