#pragma once

#include "addons/lfo/CtrlSetForm.h"

// The drum voice's controller sets (editor 2): six sets of a source, chosen
// by a row of radios, a destination popup and a depth shown as a slider and
// a knob.
class Drum_CtrlSet : public CtrlSetForm {
    Q_OBJECT

public:
    explicit Drum_CtrlSet(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
};
