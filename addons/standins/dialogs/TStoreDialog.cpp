/*
 * Lets the user choose a bank and a voice number and stores the edit buffer there. run() fills the
 * bank list from the document before showing the dialog; OK leads to store(), which turns the
 * choice back into the document's numbers.
 */
#include "addons/standins/dialogs/TStoreDialog.h"

#include "addons/standins/TStandInAddOn.h"
#include "memapi/ITalvoVoiceData.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

TStoreDialog::TStoreDialog(TStandInAddOn& addOn)
    : TStandInDialog(addOn), m_bank(new QComboBox(this)), m_slot(new QSpinBox(this))
{
    auto* layout = new QFormLayout(this);
    m_slot->setRange(1, kSlotCount);
    layout->addRow(tr("Bank"), m_bank);
    layout->addRow(tr("Voice"), m_slot);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { store(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

int TStoreDialog::run()
{
    ITalvoVoiceData* document = addOn().voiceData();
    if (!document)
        return QDialog::Rejected;
    // The bank number travels as item data, since skipped banks make the list index differ from
    // it: if just banks 3 and 5 are editable, index 1 carries 5.
    for (short bank = 0; bank < kBankCount; ++bank)
        if (document->isBankEditable(bank))
            m_bank->addItem(document->bankName(bank), bank);
    return m_bank->count() > 0 ? exec() : QDialog::Rejected;
}

void TStoreDialog::store()
{
    ITalvoVoiceData* document = addOn().voiceData();
    const short bank = static_cast<short>(m_bank->currentData().toInt());
    // The spin box counts from 1 and the document from 0, so 128 is stored as voice 127.
    const short voice = static_cast<short>(m_slot->value() - 1);
    if (document && document->storeEditBuffer(bank, voice))
        accept();
    else
        reject();
}
