#include "addons/detaildialogs/standin/BoardForms.h"
