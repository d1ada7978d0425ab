#include "core/remote/CRemoteCtrlMng.h"
