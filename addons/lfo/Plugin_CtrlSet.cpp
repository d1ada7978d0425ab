#include "addons/lfo/Plugin_CtrlSet.h"

#include "addons/lfo/forms/PluginCtrlSetTables.h"

namespace {

using namespace PluginCtrlSetForms;

constexpr CtrlSetForm::Tables kTables = {"Plugin_CtrlSet",
                                         kWindowWidth,
                                         kWindowHeight,
                                         kBackground,
                                         kCaption,
                                         kKindDefaults,
                                         kPalettes,
                                         kRows,
                                         kInitAdjustments,
                                         kTabChain};

} // namespace

Plugin_CtrlSet::Plugin_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : CtrlSetForm(kTables, parent, name, fl)
{
}
