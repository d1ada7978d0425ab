#pragma once

#include "memapi/memapi_global.h"

#include <QUuid>

#include <cstdint>
#include <cstring>

class IGenericEditorPluginInterface;
class QKeySequence;
class QString;

// The information record an add-on gives for one of its editors; allocated by
// the add-on with its three objects and freed by its GP_releaseInformation.
struct MEMAPI_EXPORT TGP_Information {
    // Masks of the flags word (the upper sixteen bits).
    static constexpr uint32_t kSingleInstance = 0x80000000u;
    static constexpr uint32_t kSeparator = 0x40000000u;
    static constexpr uint32_t kModalDialog = 0x10000000u;
    static constexpr uint32_t kWithoutLock = 0x08000000u;
    static constexpr uint32_t kHandedToCaller = 0x04000000u;
    static constexpr uint32_t kDefaultEditor = 0x02000000u;
    static constexpr uint32_t kToolWindow = 0x01000000u;
    static constexpr uint32_t kHiddenOnClose = 0x00800000u;
    static constexpr uint32_t kExclusive = 0x00400000u;
    static constexpr int kTagSize = 10;

    // The values of a new record.
    TGP_Information() = default;

    // The tag as a text of at most kTagSize characters, never read past the array.
    size_t windowControlTagLength() const { return strnlen(windowControlTag, kTagSize); }

    QUuid classId;
    IGenericEditorPluginInterface* pluginInterface = nullptr;
    int32_t subId = 0;
    QString* title = nullptr;
    QKeySequence* accelerator = nullptr;
    QString* menuPath = nullptr;
    uint16_t menuOrder = 2100;
    uint16_t itemOrder = 2100;
    uint32_t flags = kSingleInstance;
    char windowControlTag[kTagSize] = {};
    int32_t windowControlArg = 0;
    int32_t editorId = 0;
    int32_t menuId = -1;
    int32_t itemId = -1;
};
