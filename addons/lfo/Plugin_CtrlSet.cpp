#include "addons/lfo/Plugin_CtrlSet.h"

#include <QCoreApplication>

namespace {

constexpr LFOPlainFormLook kPluginLook{
    "Plugin_CtrlSet", 565, 249, QT_TRANSLATE_NOOP("Plugin_CtrlSet", "Control Set"), "talvo_TLV_PluginController.png"};

} // namespace

Plugin_CtrlSet::Plugin_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : LFOPlainForm(parent, name, fl, kPluginLook)
{
}
