#include "addons/detaildialogs/standin/PluginElementDetail.h"

PluginElementDetail::PluginElementDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : StandInForm(parent, name, modal, fl, "PluginElementDetail", QSize(487, 339))
{
}
