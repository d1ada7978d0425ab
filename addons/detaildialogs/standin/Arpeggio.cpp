#include "addons/detaildialogs/standin/Arpeggio.h"

// (frame helper) placeholder until the frame helper lands.
Arpeggio::Arpeggio(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "Arpeggio")
{
}

void Arpeggio::connectMemAPI()
{
}
void Arpeggio::languageChange()
{
}
void Arpeggio::init()
{
}
