#include "addons/detaildialogs/DetailDialogsImages.h"
