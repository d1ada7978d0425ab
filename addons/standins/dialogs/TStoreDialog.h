#pragma once

#include "addons/standins/TStandInDialog.h"

class QComboBox;
class QSpinBox;

// Stores the edit buffer into a slot of a user bank.
class TStoreDialog : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStoreDialog(TStandInAddOn& addOn);

    // The most banks the document numbers; only editable ones are offered.
    static constexpr short kBankCount = 64;
    static constexpr int kSlotCount = 128;

protected:
    int run() override;

private:
    void store();

    QComboBox* m_bank;
    QSpinBox* m_slot;
};
