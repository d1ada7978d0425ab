#include "memapi/IBoundParamSource.h"

// Out of line, so the cast from a control's IMemAPI finds one type in every library.
IBoundParamSource::~IBoundParamSource() = default;
