#include "addons/detaildialogs/forms/DrumKeyDetail.h"

DrumKeyDetail::DrumKeyDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : StandInForm(parent, name, modal, fl, "DrumKeyDetail", QSize(487, 339))
{
}
