#include "addons/detaildialogs/standin/PluginElementDetail.h"

// (frame helper) placeholder until the frame helper lands.
PluginElementDetail::PluginElementDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "PluginElementDetail")
{
}

void PluginElementDetail::connectMemAPI()
{
}
void PluginElementDetail::languageChange()
{
}
void PluginElementDetail::init()
{
}
