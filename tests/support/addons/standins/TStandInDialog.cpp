/*
 * Runs the modal dialog through the replaceable run() and turns its result into an HRESULT.
 */
#include "tests/support/addons/standins/TStandInDialog.h"

TStandInDialog::TStandInDialog(TStandInAddOn& addOn) : TStandInExtensions(addOn, *this)
{
    setModal(true);
}

HRESULT TStandInDialog::EX_execute()
{
    return run() == QDialog::Accepted ? S_OK : E_ABORT;
}

int TStandInDialog::run()
{
    return exec();
}
