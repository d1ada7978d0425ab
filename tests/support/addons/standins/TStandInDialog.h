#pragma once

#include "tests/support/addons/standins/TStandInExtensions.h"

#include <QDialog>

// A modal dialog of a stand-in: EX_execute runs it and answers 0 when it
// was accepted, E_ABORT when it was rejected.
class TStandInDialog : public QDialog, public TStandInExtensions {
    Q_OBJECT
public:
    explicit TStandInDialog(TStandInAddOn& addOn);

    HRESULT EX_execute() override;

protected:
    // Runs the dialog; a dialog with work to start first starts it here.
    virtual int run();
};
