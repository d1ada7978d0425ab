/*
 * Ties the detail window to one element, whose channel is the element number less one.
 */
#include "addons/detaildialogs/forms/ELDetail.h"

ELDetail::ELDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : StandInForm(parent, name, modal, fl, "ELDetail", QSize(487, 339))
{
}

void ELDetail::setElement(int element)
{
    m_element = element;
    if (IMemAPI* api = memapi())
        api->MAPI_assignServer(this, channel());
}

void ELDetail::connectMemAPI()
{
    if (!memapi())
        return;
    // Goes out ahead of signalInitialise and signalUpdateTabs, which the base call emits.
    emit signalSetEditChannel(channel());
    StandInForm::connectMemAPI();
}
