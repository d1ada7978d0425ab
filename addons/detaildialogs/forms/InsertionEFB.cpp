#include "addons/detaildialogs/forms/InsertionEFB.h"

// (forms helper) placeholder until the forms helper lands.
InsertionEFB::InsertionEFB(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "InsertionEFB")
{
    languageChange();
    init();
}

void InsertionEFB::connectMemAPI()
{
}
void InsertionEFB::languageChange()
{
}
void InsertionEFB::init()
{
}
