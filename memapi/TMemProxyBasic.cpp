#include "memapi/TMemProxyBasic.h"

TMemProxyBasic::~TMemProxyBasic() = default;

bool TMemProxyBasic::autoUndoDisabled() const
{
    return false;
}
