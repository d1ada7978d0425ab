/*
 * Builds the plug-in controller-set window by handing its form tables to CtrlSetForm.
 */
#include "addons/lfo/Plugin_CtrlSet.h"

#include "addons/lfo/forms/PluginCtrlSetForm.h"

Plugin_CtrlSet::Plugin_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : CtrlSetForm(PluginCtrlSetForms::kTables, parent, name, fl)
{
}
