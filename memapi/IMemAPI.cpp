#include "memapi/IMemAPI.h"

// Out of line, so the interface's type information lives in this library only.
IMemAPI::~IMemAPI() = default;
