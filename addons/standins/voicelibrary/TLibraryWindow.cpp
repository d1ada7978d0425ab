/*
 * Ties the toolbar's edit button to the visibility of this window. Showing enables it, hiding and
 * destruction disable it, and the toolbar is looked up afresh each time, so it may open or close
 * in between.
 */
#include "addons/standins/voicelibrary/TLibraryWindow.h"

#include "addons/standins/TStandInAddOn.h"
#include "memapi/IClientServices.h"
#include "memapi/ModuleIdentifiers.h"

#include <QToolButton>

namespace {

constexpr int kToolbar = 11;

} // namespace

TLibraryWindow::TLibraryWindow(TStandInAddOn& addOn) : TStandInWindow(addOn)
{
}

TLibraryWindow::~TLibraryWindow()
{
    // Once this destructor has finished, a hide event no longer reaches this class's hideEvent(),
    // so a window destroyed while visible is dealt with here.
    enableEditButton(false);
}

void TLibraryWindow::showEvent(QShowEvent* event)
{
    TStandInWindow::showEvent(event);
    enableEditButton(true);
}

void TLibraryWindow::hideEvent(QHideEvent* event)
{
    TStandInWindow::hideEvent(event);
    enableEditButton(false);
}

void TLibraryWindow::enableEditButton(bool enabled) const
{
    IClientServices* services = addOn().services();
    QWidget* toolbar = nullptr;
    if (!services || FAILED(services->CS_isEditorOpened(DialogsModule::guid, kToolbar, &toolbar)) || !toolbar)
        return;
    if (auto* edit = toolbar->findChild<QToolButton*>(QStringLiteral("EditButton")))
        edit->setEnabled(enabled);
}
