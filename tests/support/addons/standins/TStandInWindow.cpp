/*
 * Makes a plain window that starts at 320 by 200.
 */
#include "tests/support/addons/standins/TStandInWindow.h"

TStandInWindow::TStandInWindow(TStandInAddOn& addOn) : TStandInExtensions(addOn, *this)
{
    resize(320, 200);
}
