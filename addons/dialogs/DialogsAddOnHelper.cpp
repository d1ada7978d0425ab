#include "addons/dialogs/DialogsAddOnHelper.h"

#include "addons/dialogs/DialogsAddOn.h"

DialogsAddOnHelper::DialogsAddOnHelper(DialogsAddOn* addOn) : m_addOn(addOn)
{
}

void DialogsAddOnHelper::cancel()
{
    m_addOn = nullptr;
}

void DialogsAddOnHelper::performAction()
{
    if (m_addOn)
        m_addOn->do_openPRESETRECEIVEDIALOG();
    deleteLater();
}
