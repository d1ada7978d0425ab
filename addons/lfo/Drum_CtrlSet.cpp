#include "addons/lfo/Drum_CtrlSet.h"

#include <QCoreApplication>

namespace {

constexpr LFOPlainFormLook kDrumLook{
    "Drum_CtrlSet", 431, 223, QT_TRANSLATE_NOOP("Drum_CtrlSet", "Control Set"), "talvo_TLV_DrumController.png"};

} // namespace

Drum_CtrlSet::Drum_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : LFOPlainForm(parent, name, fl, kDrumLook)
{
}
