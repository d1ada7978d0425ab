/*
 * Fills a dialog with the rows and texts of the transmitting form, sets the starting progress and
 * the caption, sizes the dialog and hands its progress bar to the caller.
 */
#include "addons/shared/formbuilder/TransmittingDialogBuilder.h"

#include "addons/shared/formbuilder/FormBuilder.h"
#include "addons/shared/forms/TransmittingDialogForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QProgressBar>

#include <algorithm>

namespace {

// The class name of both dialogs: their default object name and the context
// of their translations.
constexpr const char* kContext = "TransmittingDialog";

} // namespace

namespace TransmittingDialogBuilder {

QProgressBar* build(QDialog& dialog, const char* name, bool modal)
{
    dialog.setObjectName(QLatin1String(name ? name : kContext));
    dialog.setModal(modal);
    FormBuilder builder(&dialog, kContext, {});
    builder.addRows(TransmittingDialogForm::kRows);
    builder.setTexts(TransmittingDialogForm::kRows);
    auto* progressBar = builder.get<QProgressBar>("TransmitProgressBar");
    progressBar->setValue(TransmittingDialogForm::kInitialProgress);
    setCaption(dialog);
    // Asked for after the rows and texts are in, so that the hint covers them; a hint of 360 by 60
    // makes the dialog 360 by 77.
    const QSize minimum = dialog.minimumSizeHint();
    dialog.resize(std::max(TransmittingDialogForm::kSize.w, minimum.width()),
                  std::max(TransmittingDialogForm::kSize.h, minimum.height()));
    return progressBar;
}

// Depends on nothing build() leaves behind, so it can be called again to translate the title anew.
void setCaption(QDialog& dialog)
{
    dialog.setWindowTitle(QCoreApplication::translate(kContext, TransmittingDialogForm::kCaption));
}

} // namespace TransmittingDialogBuilder
