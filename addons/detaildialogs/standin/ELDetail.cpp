#include "addons/detaildialogs/standin/ELDetail.h"

// (frame helper) placeholder until the frame helper lands.
ELDetail::ELDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "ELDetail")
{
}

void ELDetail::connectMemAPI()
{
}
void ELDetail::languageChange()
{
}
void ELDetail::init()
{
}
