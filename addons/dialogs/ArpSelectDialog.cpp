/*
 * Runs a list dialog that edits one memory parameter live. execute() saves the current value,
 * updateList() refills the list and selects a row, and updateFromList() writes that row's value
 * back through setArpValue(). The memory interface and the address come from virtual getters that
 * a subclass overrides; with the defaults here updateList() returns before it touches the list.
 */
#include "addons/dialogs/ArpSelectDialog.h"

#include "addons/dialogs/ParsedAddress.h"
#include "addons/dialogs/ValueListEntries.h"
#include "addons/dialogs/forms/ArpSelectDialogForm.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "memapi/IMemAPI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>

ArpSelectDialog::ArpSelectDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(this, "ArpSelectDialog", {})
{
    setObjectName(QString::fromLatin1(name ? name : "ArpSelectDialog"));
    setModal(modal);
    m_form.addRows(ArpSelectDialogForm::kRows);
    m_form.addLayouts(ArpSelectDialogForm::kLayouts);
    m_list = m_form.get<VListBox>("ArpListBox");
    languageChange();
    m_form.sizeWindow(ArpSelectDialogForm::kWindow);
    m_form.connectToWindow(ArpSelectDialogForm::kConnections);
}

IMemAPI* ArpSelectDialog::memapi() const
{
    return nullptr;
}

QString ArpSelectDialog::memAddr() const
{
    return {};
}

bool ArpSelectDialog::queryRange() const
{
    return false;
}

QString ArpSelectDialog::caption() const
{
    return {};
}

// Both ends are 0 unless queryRange() agrees and the address is valid. The user and preset limits
// share this source, so they are equal until a subclass overrides them.
int ArpSelectDialog::rangeEnd(bool maximum) const
{
    IMemAPI* api = memapi();
    const ParsedAddress address(api, memAddr());
    if (!queryRange() || !address.isValid())
        return 0;
    const ParsedAddress::Range range = address.range(*api, address.channel());
    return maximum ? range.maximum : range.minimum;
}

int ArpSelectDialog::minParamUser() const
{
    return rangeEnd(false);
}

int ArpSelectDialog::maxParamUser() const
{
    return rangeEnd(true);
}

int ArpSelectDialog::minParamPreset() const
{
    return rangeEnd(false);
}

int ArpSelectDialog::maxParamPreset() const
{
    return rangeEnd(true);
}

void ArpSelectDialog::languageChange()
{
    setWindowTitle(tr("Arp Select"));
    m_form.setTexts(ArpSelectDialogForm::kRows);
}

void ArpSelectDialog::execute()
{
    const QPointer<ArpSelectDialog> self(this);
    // The caption names the parameter and is shown as given.
    setWindowTitle(caption());
    // getArpValue() leaves its arguments alone when the address is invalid, so they need a value
    // beforehand.
    int minimum = 0;
    int maximum = 0;
    getArpValue(m_savedValue, minimum, maximum);
    // The extra bank entry is offered only when the parameter's maximum is itself 16383.
    if (maximum == kNoType)
        m_form.get<QComboBox>("BankCombo")->addItem(tr("No Type"));
    // Must come after the value is saved: updateList() ends by writing the selected row to memory,
    // before the dialog is even shown.
    updateList(m_savedValue);
    m_form.get<QCheckBox>("MonitorCheck")->hide();
    for (const char* name : ValueListForm::kBankRow)
        m_form.takeOut(name);
    exec();
    if (self)
        deleteLater();
}

void ArpSelectDialog::updateList(int value)
{
    if (!memapi() || !m_list)
        return;
    {
        // The chosen entry is written once, below.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        // A stored "No Type" outside the range shows that entry alone.
        const bool noType = value == kNoType && (value < minParamPreset() || value > maxParamPreset());
        auto* banks = m_form.get<QComboBox>("BankCombo");
        const int bank = noType ? kNoTypeEntry : kPresetEntry;
        // An index past the last entry would clear the combo's selection, so the "No Type" entry,
        // index 2, is chosen only when the combo holds it.
        if (banks->currentIndex() != bank && bank < banks->count())
            banks->setCurrentIndex(bank);
        if (noType)
            ValueListEntries::add(*m_list, tr("No Type"), kNoType);
        else
            fillValues(value);
    }
    // Called directly because the blocked list announced no selection. This is the one write of a
    // refill.
    updateFromList();
}

void ArpSelectDialog::fillValues(int value)
{
    IMemAPI* api = memapi();
    const ParsedAddress address(api, memAddr());
    if (!address.isValid())
        return;
    const int minimum = minParamPreset();
    const int maximum = maxParamPreset();
    ValueListEntries::fill(*m_list, *api, address, address.channel(), minimum, maximum);
    // A value outside the range selects the first row. With a range of 0 to 127, a value of 200
    // gives row 0, and updateList() then writes that row's value to memory.
    const bool inRange = value >= minimum && value <= maximum;
    m_list->setCurrentRow(inRange ? ValueListEntries::rowOf(*m_list, value) : 0);
}

void ArpSelectDialog::updateFromList()
{
    // When the list yields no value, nothing is written and the parameter keeps what it has.
    if (const std::optional<int> value = ValueListEntries::currentValue(*m_list))
        setArpValue(*value);
}

void ArpSelectDialog::selectBank(int entry)
{
    // A bank starts at its lowest value, which updateList() writes at once. Other entries pass
    // 16383: outside the preset range it is listed alone, inside it the full list appears with
    // that value selected.
    switch (entry) {
    case kPresetEntry:
        updateList(minParamPreset());
        break;
    case kUserEntry:
        updateList(minParamUser());
        break;
    default:
        updateList(kNoType);
        break;
    }
}

void ArpSelectDialog::selectVoice(int)
{
    updateFromList();
}

void ArpSelectDialog::setArpValue(int value)
{
    IMemAPI* api = memapi();
    const ParsedAddress address(api, memAddr());
    if (address.isValid())
        address.write(*api, address.channel(), value);
}

void ArpSelectDialog::getArpValue(int& value, int& minVal, int& maxVal)
{
    IMemAPI* api = memapi();
    const ParsedAddress address(api, memAddr());
    if (!address.isValid())
        return;
    value = address.value(*api, address.channel());
    const ParsedAddress::Range range = address.range(*api, address.channel());
    minVal = range.minimum;
    maxVal = range.maximum;
}

void ArpSelectDialog::accept()
{
    // Writes the highlighted row once more, so the value kept is the one shown when OK was
    // pressed.
    updateFromList();
    QDialog::accept();
}

void ArpSelectDialog::reject()
{
    // QDialog also calls this for Escape and for the window's close button, so those restore the
    // saved value too.
    setArpValue(m_savedValue);
    QDialog::reject();
}
