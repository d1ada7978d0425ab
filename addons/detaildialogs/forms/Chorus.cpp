#include "addons/detaildialogs/forms/Chorus.h"

// (forms helper) placeholder until the forms helper lands.
Chorus::Chorus(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "Chorus")
{
    languageChange();
    init();
}

void Chorus::connectMemAPI()
{
}
void Chorus::languageChange()
{
}
void Chorus::init()
{
}
