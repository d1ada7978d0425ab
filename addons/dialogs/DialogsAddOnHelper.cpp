#include "addons/dialogs/DialogsAddOnHelper.h"

#include "addons/dialogs/DialogsAddOn.h"

#include <QPointer>

DialogsAddOnHelper::DialogsAddOnHelper(DialogsAddOn* addOn) : m_addOn(addOn)
{
}

void DialogsAddOnHelper::cancel()
{
    m_addOn = nullptr;
}

void DialogsAddOnHelper::performAction()
{
    // The dialog's loop may run the component's teardown, in which the
    // add-on deletes its helpers, this one among them.
    const QPointer<DialogsAddOnHelper> self(this);
    if (m_addOn)
        m_addOn->do_openPRESETRECEIVEDIALOG();
    if (self)
        deleteLater();
}
