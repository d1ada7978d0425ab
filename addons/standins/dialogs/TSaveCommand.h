#pragma once

#include "addons/standins/TStandInDialog.h"

// The Save command: a dialog that saves the document a moment after it
// runs and closes itself, accepted when the document was saved.
class TSaveCommand : public TStandInDialog {
    Q_OBJECT
public:
    explicit TSaveCommand(TStandInAddOn& addOn);

protected:
    int run() override;

private:
    void save();
};
