#pragma once

#include "addons/lfo/CtrlSetForm.h"

// The plug-in voice's controller sets (editor 3): two sets of source, depth
// and destination, and the plug-in element's depths from MW, AT and AC1 on
// pitch, cutoff, PM, FM and AM with AC1's controller number.
class Plugin_CtrlSet : public CtrlSetForm {
    Q_OBJECT

public:
    explicit Plugin_CtrlSet(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
};
