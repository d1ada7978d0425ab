/*
 * Chooses a wave from a list of named values and writes the highlighted one straight to the
 * document. execute settles the element, reads the stored value with its range and fills the list;
 * after that selectVoice writes the current entry, accept writes it once more and reject writes
 * the saved value back. Reads and writes parse memAddr anew and use m_element as the channel. A
 * normal element has to be set before execute, which derives the channel from it.
 */
#include "addons/dialogs/WaveSelectDialog.h"

#include "addons/dialogs/ParsedAddress.h"
#include "addons/dialogs/ValueListEntries.h"
#include "addons/dialogs/forms/WaveSelectDialogForm.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"

#include <QCheckBox>
#include <QPointer>
#include <QSignalBlocker>

namespace {
constexpr int kFirstNormalElement = 1;
constexpr int kLastNormalElement = 4;
} // namespace

WaveSelectDialog::WaveSelectDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(this, "WaveSelectDialog", {})
{
    setObjectName(QString::fromLatin1(name ? name : "WaveSelectDialog"));
    setModal(modal);
    m_form.addRows(WaveSelectDialogForm::kRows);
    m_form.addLayouts(WaveSelectDialogForm::kLayouts);
    m_list = m_form.get<VListBox>("WaveListBox");
    languageChange();
    m_form.sizeWindow(WaveSelectDialogForm::kWindow);
    m_form.connectToWindow(WaveSelectDialogForm::kConnections);
    init();
}

IMemAPI* WaveSelectDialog::memapi() const
{
    return nullptr;
}

QString WaveSelectDialog::memAddr() const
{
    return {};
}

void WaveSelectDialog::init()
{
    m_normalElement = 0;
}

// Elements count from 1 to 4 here; a number outside that range is ignored and the earlier choice
// stays.
void WaveSelectDialog::setNormalElement(int element)
{
    if (element < kFirstNormalElement || element > kLastNormalElement)
        return;
    m_normalElement = element;
    m_element = element;
}

void WaveSelectDialog::languageChange()
{
    setWindowTitle(tr("Wave Select"));
    m_form.setTexts(WaveSelectDialogForm::kRows);
}

// Turns the choice into a zero-based channel: normal element 3 gives 2. With m_normalElement at 0
// the current drum key's channel is used, or kNoElement if the document has no voice data. It
// needs a document, which execute checks before calling.
int WaveSelectDialog::chooseElement() const
{
    if (m_normalElement != 0)
        return m_normalElement - 1;
    IMemAPI* api = memapi();
    auto* data = dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself());
    return data ? data->getCurrDrumKeyChannel() : kNoElement;
}

void WaveSelectDialog::execute()
{
    const QPointer<WaveSelectDialog> self(this);
    if (IMemAPI* api = memapi()) {
        m_element = chooseElement();
        if (m_normalElement != 0)
            api->MAPI_assignServer(this, m_element);
        // Must follow the choice of the element, which is the channel read here, and precede
        // updateList, which lists the range read here.
        getWaveValue(m_savedValue, m_minimum, m_maximum);
        updateList(m_savedValue);
        m_form.get<QCheckBox>("MonitorCheck")->hide();
    }
    for (const char* name : ValueListForm::kBankRow)
        m_form.takeOut(name);
    exec();
    if (self)
        deleteLater();
}

void WaveSelectDialog::updateList(int value)
{
    IMemAPI* api = memapi();
    const ParsedAddress address(api, memAddr());
    if (!api || !m_list)
        return;
    {
        // The entry of the stored value is written once, below.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        if (address.isValid() && m_element != kNoElement) {
            ValueListEntries::fill(*m_list, *api, address, short(m_element), m_minimum, m_maximum);
            // A stored value without a text has no entry; rowOf then answers -1, which leaves no
            // current row, and updateFromList below writes nothing.
            m_list->setCurrentRow(ValueListEntries::rowOf(*m_list, value));
        }
    }
    updateFromList();
}

void WaveSelectDialog::updateFromList()
{
    if (const std::optional<int> value = ValueListEntries::currentValue(*m_list))
        setWaveValue(*value);
}

void WaveSelectDialog::selectVoice(int)
{
    updateFromList();
}

// Checks the address and the element just as getWaveValue does, so reject writes nothing back
// where the saved value could not be read.
void WaveSelectDialog::setWaveValue(int value)
{
    IMemAPI* api = memapi();
    const ParsedAddress address(api, memAddr());
    if (address.isValid() && m_element != kNoElement)
        address.write(*api, short(m_element), value);
}

// Leaves all three arguments unchanged when the address is not valid or no element is chosen.
void WaveSelectDialog::getWaveValue(int& value, int& minimum, int& maximum)
{
    IMemAPI* api = memapi();
    const ParsedAddress address(api, memAddr());
    if (!address.isValid() || m_element == kNoElement)
        return;
    value = address.value(*api, short(m_element));
    const ParsedAddress::Range range = address.range(*api, short(m_element));
    minimum = range.minimum;
    maximum = range.maximum;
}

void WaveSelectDialog::accept()
{
    updateFromList();
    QDialog::accept();
}

void WaveSelectDialog::reject()
{
    // Selections were written as they were made, so cancelling has to write the value read at the
    // opening.
    setWaveValue(m_savedValue);
    QDialog::reject();
}
