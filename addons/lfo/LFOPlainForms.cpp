#include "addons/lfo/LFOPlainForms.h"

#include "addons/shared/FormBuilder.h"

#include <QCoreApplication>
#include <QString>

namespace {

constexpr LFOPlainFormLook kDrumLook{
    "Drum_CtrlSet", 431, 223, QT_TRANSLATE_NOOP("Drum_CtrlSet", "Control Set"), "talvo_TLV_DrumController.png"};
constexpr LFOPlainFormLook kPluginLook{
    "Plugin_CtrlSet", 565, 249, QT_TRANSLATE_NOOP("Plugin_CtrlSet", "Control Set"), "talvo_TLV_PluginController.png"};
constexpr LFOPlainFormLook kUserLFOLook{
    "userLFO", 376, 465, QT_TRANSLATE_NOOP("userLFO", "Talvo ... User LFO"), "talvo_TLV_UserLFO.png"};

} // namespace

LFOPlainForm::LFOPlainForm(QWidget* parent, const char* name, Qt::WindowFlags fl, const LFOPlainFormLook& look)
    : QWidget(parent, fl)
{
    setObjectName(QString::fromLatin1(name ? name : look.className));
    setFixedSize(look.width, look.height);
    FormBuilder(this, look.className, {}).setWindowBackground(look.background);
    setWindowTitle(QCoreApplication::translate(look.className, look.caption));
}

IMemAPI* LFOPlainForm::memapi() const
{
    return nullptr;
}

void LFOPlainForm::connectMemAPI()
{
}

Drum_CtrlSet::Drum_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : LFOPlainForm(parent, name, fl, kDrumLook)
{
}

Plugin_CtrlSet::Plugin_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : LFOPlainForm(parent, name, fl, kPluginLook)
{
}

userLFO::userLFO(QWidget* parent, const char* name, Qt::WindowFlags fl) : LFOPlainForm(parent, name, fl, kUserLFOLook)
{
}
