/*
 * Hands StandInForm the text "Arpeggio" and a 327 by 335 size.
 */
#include "addons/detaildialogs/forms/Arpeggio.h"

Arpeggio::Arpeggio(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : StandInForm(parent, name, modal, fl, "Arpeggio", QSize(327, 335))
{
}
