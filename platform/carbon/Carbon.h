#pragma once

#include "platform/carbon/carbon_global.h"

#include <cstdint>

using SInt32 = int32_t;
using UInt32 = uint32_t;

// Adds atomically and answers the new value.
CARBON_EXPORT SInt32 OTAtomicAdd32(SInt32 amount, SInt32* value);

// Modifier bits of the current event.
constexpr UInt32 shiftKey = 0x0200;
constexpr UInt32 cmdKey = 0x0100;
constexpr UInt32 optionKey = 0x0800;
constexpr UInt32 controlKey = 0x1000;
CARBON_EXPORT UInt32 GetCurrentEventKeyModifiers();
