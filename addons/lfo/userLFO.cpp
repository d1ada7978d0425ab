#include "addons/lfo/userLFO.h"

#include <QCoreApplication>

namespace {

constexpr LFOPlainFormLook kUserLFOLook{
    "userLFO", 376, 465, QT_TRANSLATE_NOOP("userLFO", "Talvo ... User LFO"), "talvo_TLV_UserLFO.png"};

} // namespace

userLFO::userLFO(QWidget* parent, const char* name, Qt::WindowFlags fl) : LFOPlainForm(parent, name, fl, kUserLFOLook)
{
}
