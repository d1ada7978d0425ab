#pragma once

#include "addons/lfo/LFOPlainForms.h"

// The drum voice's controller sets (editor 2).
class Drum_CtrlSet : public LFOPlainForm {
    Q_OBJECT

public:
    explicit Drum_CtrlSet(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
};
