#pragma once

#include "core/control/CPrmCtrl.h"

// Sets the hub's two plug-in flags, which nothing of the product sets.
class CPrmCtrlTestAccess {
public:
    static void SetPlugInMode(CPrmCtrl& hub, int on) { hub.m_plugInMode = on; }
    static void SetEditorMode(CPrmCtrl& hub, int on) { hub.m_editorMode = on; }
};
