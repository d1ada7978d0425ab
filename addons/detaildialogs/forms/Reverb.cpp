#include "addons/detaildialogs/forms/Reverb.h"

// (forms helper) placeholder until the forms helper lands.
Reverb::Reverb(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "Reverb")
{
    languageChange();
    init();
}

void Reverb::connectMemAPI()
{
}
void Reverb::languageChange()
{
}
void Reverb::init()
{
}
