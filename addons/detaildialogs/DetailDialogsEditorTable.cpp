#include "addons/detaildialogs/DetailDialogsEditorTable.h"
