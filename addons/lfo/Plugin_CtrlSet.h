#pragma once

#include "addons/lfo/LFOPlainForms.h"

// The plug-in voice's controller sets and controllers (editor 3).
class Plugin_CtrlSet : public LFOPlainForm {
    Q_OBJECT

public:
    explicit Plugin_CtrlSet(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
};
