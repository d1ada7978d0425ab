#include "addons/dialogs/DialogsAddOnHelper.h"

#include "addons/dialogs/DialogsAddOn.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kModalRetryMs = 250;

} // namespace

DialogsAddOnHelper::DialogsAddOnHelper(DialogsAddOn* addOn) : m_addOn(addOn)
{
}

void DialogsAddOnHelper::cancel()
{
    m_addOn = nullptr;
}

void DialogsAddOnHelper::performAction()
{
    // A modal window first ends: the start's send of the edit runs in one,
    // and a receive started over it would cut the send off.
    if (m_addOn && QApplication::activeModalWidget()) {
        QTimer::singleShot(kModalRetryMs, this, &DialogsAddOnHelper::performAction);
        return;
    }
    // The dialog's loop may run the component's teardown, in which the
    // add-on deletes its helpers, this one among them.
    const QPointer<DialogsAddOnHelper> self(this);
    if (m_addOn)
        m_addOn->do_openPRESETRECEIVEDIALOG();
    if (self)
        deleteLater();
}
