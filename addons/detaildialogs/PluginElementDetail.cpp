/*
 * Passes the plug-in element's table to BoardForm and adds nothing further.
 */
#include "addons/detaildialogs/PluginElementDetail.h"

PluginElementDetail::PluginElementDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : BoardForm(parent, name, modal, fl, BoardTables::kPluginElement)
{
}
