#include "addons/detaildialogs/forms/InsertionEFA.h"

// (forms helper) placeholder until the forms helper lands.
InsertionEFA::InsertionEFA(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "InsertionEFA")
{
    languageChange();
    init();
}

void InsertionEFA::connectMemAPI()
{
}
void InsertionEFA::languageChange()
{
}
void InsertionEFA::init()
{
}
