#pragma once

#include "host/kit/kit_global.h"
#include "platform/zix/IUnknown.h"

// The query of a host object that offers the component nothing beyond its
// own interface: IUnknown is answered with self, counted; anything else is
// refused with a null answer.
KIT_EXPORT HRESULT QueryUnknownOnly(IUnknown* self, REFIID iid, LPVOID* ppv);
