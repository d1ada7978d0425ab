#include "addons/detaildialogs/forms/EffectPageRows.h"
