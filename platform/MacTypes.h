#pragma once

#include <cstdint>

// The base types every platform header shares. noErr is a plain int so that
// it compares with an OSErr and an OSStatus alike, and a file may include
// both Carbon.h and CoreMIDI.h.
using SInt32 = int32_t;
using UInt32 = uint32_t;
using OSErr = int16_t;
using OSStatus = int32_t;
using OSType = uint32_t;
using Byte = uint8_t;

constexpr int noErr = 0;
