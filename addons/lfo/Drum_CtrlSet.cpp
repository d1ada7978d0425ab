#include "addons/lfo/Drum_CtrlSet.h"

#include "addons/lfo/forms/DrumCtrlSetTables.h"

namespace {

using namespace DrumCtrlSetForms;

// Each set offers nine sources: RB goes, FC1 and FC2 take the device's
// numbers, AS1 and AS2 close up.
constexpr CtrlSetForm::Tables kTables = {"Drum_CtrlSet",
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

Drum_CtrlSet::Drum_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : CtrlSetForm(kTables, parent, name, fl)
{
}
