#include "addons/detaildialogs/DetailDialogsAddOn.h"
