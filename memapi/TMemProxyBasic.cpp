#include "memapi/TMemProxyBasic.h"

TMemProxyBasic::~TMemProxyBasic() = default;

bool TMemProxyBasic::autoUndoDisabled() const
{
    return false;
}

std::optional<EProcessOperation> toProcessOperation(int operation)
{
    // Lists every enumerator: one added to the enum is added here too.
    switch (operation) {
    case kRefresh:
    case kResetToDefault:
    case kPaste:
    case kCopy:
    case kResetToAltDefault:
        return static_cast<EProcessOperation>(operation);
    default:
        qCWarning(memapiLog) << "process() ignores the unknown operation" << operation;
        return std::nullopt;
    }
}
