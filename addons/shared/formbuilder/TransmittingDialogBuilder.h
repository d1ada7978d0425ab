#pragma once

class QDialog;
class QProgressBar;

// Builds a transmitting dialog from its form, for the two libraries that each
// have a dialog class of that name.
namespace TransmittingDialogBuilder {

// Names the dialog, builds its form with the caption and sizes it to the
// form's size or its minimum, whichever is larger; answers its progress bar
// at the initial progress.
QProgressBar* build(QDialog& dialog, const char* name, bool modal);
// The caption, translated.
void setCaption(QDialog& dialog);

} // namespace TransmittingDialogBuilder
