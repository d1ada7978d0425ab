#pragma once

#include "core/console_global.h"

#include <cstdint>

// Symbolic names of the device's blocks and parameters, as the named
// addresses of the editor windows spell them.
namespace NS_LookupUtility {

// One row of a parameter-name table. A block value of 255 or less is the
// address's high byte (the middle byte comes from the named address); a
// larger one carries both: high = value >> 8, middle = value & 0xFF.
struct valentry {
    const char* name;
    uint16_t block;
    uint16_t param;   // low byte of the device address
    uint8_t constant; // always 1; copied into the lookup result
};

// A table ends with a row whose name is null.
struct BlockTable {
    const char* name;
    const valentry* table;
};

constexpr int kBlockTableCount = 45;

CONSOLE_EXPORT extern const BlockTable blockTables[kBlockTableCount];

// A lookup's result.
struct element_s {
    uint16_t block;
    uint8_t param;
    uint8_t constant;
};

// References on the block map, held by each memory interface; guarded by a
// mutex of their own. Release answers 0 when the last one went.
CONSOLE_EXPORT int AddRef();
CONSOLE_EXPORT int Release();
// Exact, case-sensitive names; a null param takes the block's first row.
// Answers 1 when found. Called only while a reference is held.
CONSOLE_EXPORT int lookup(element_s& out, const char* block, const char* param);

} // namespace NS_LookupUtility
