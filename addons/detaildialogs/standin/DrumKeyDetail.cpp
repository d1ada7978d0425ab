#include "addons/detaildialogs/standin/DrumKeyDetail.h"

// (frame helper) placeholder until the frame helper lands.
DrumKeyDetail::DrumKeyDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "DrumKeyDetail")
{
}

void DrumKeyDetail::connectMemAPI()
{
}
void DrumKeyDetail::languageChange()
{
}
void DrumKeyDetail::init()
{
}
