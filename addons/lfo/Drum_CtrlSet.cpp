/*
 * Builds the drum controller-set window by handing its form tables to CtrlSetForm.
 */
#include "addons/lfo/Drum_CtrlSet.h"

#include "addons/lfo/forms/DrumCtrlSetForm.h"

Drum_CtrlSet::Drum_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : CtrlSetForm(DrumCtrlSetForms::kTables, parent, name, fl)
{
}
