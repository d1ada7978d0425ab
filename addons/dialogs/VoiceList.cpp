/*
 * Picks the current drum key's voice from the banks the document lists. execute saves the stored
 * voice and the modified marks, loads the bank tables, shows the stored voice and blocks in exec.
 * While the window is open, selectBank and selectVoice go through setupAudition and writeSelection
 * to setMemAPI, which writes at once. accept writes the highlighted voice once more; reject undoes
 * what was auditioned. The row in the bank combo box is the index into all the bank tables, so
 * these must be filled together and in the same order.
 */
#include "addons/dialogs/VoiceList.h"

#include "addons/dialogs/ParsedAddress.h"
#include "addons/dialogs/forms/VoiceListForm.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/TDocuSaveLoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <limits>

namespace {

const QString kVoiceNumberAddress = QStringLiteral("FEkDrumKey/kDrmKeyVoiceNumber");
// Voice names by part, number and bank pair.
constexpr int kVoiceNameKind = 7;
constexpr int kVoicesPerBank = 128;
constexpr int kBankMode = 0;

// The three document slots the dialog drives, each by a signal of its own name.
constexpr struct {
    const char* slot;
    const char* signal;
} kDocumentLinks[] = {
    {"1getVoiceParameterData()", "2getVoiceParameterData()"},
    {"1resetVoiceParameterData()", "2resetVoiceParameterData()"},
    {"1deleteVoiceParameterData()", "2deleteVoiceParameterData()"},
};

} // namespace

VoiceList::VoiceList(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(this, "VoiceList", {})
{
    setObjectName(QString::fromLatin1(name ? name : "VoiceList"));
    setModal(modal);
    m_form.addRows(VoiceListForm::kRows);
    m_form.addLayouts(VoiceListForm::kLayouts);
    m_voices = m_form.get<VListBox>("VoiceListBox");
    languageChange();
    m_form.sizeWindow(VoiceListForm::kWindow);
    m_form.connectToWindow(VoiceListForm::kConnections);
}

IMemAPI* VoiceList::memapi() const
{
    return nullptr;
}

void VoiceList::languageChange()
{
    setWindowTitle(tr("Voice List"));
    m_form.setTexts(VoiceListForm::kRows);
}

// The cast asks the document object for a second interface. The result is null without a document
// or when the object does not offer it, so callers test it before use.
ITalvoVoiceData* VoiceList::voiceData() const
{
    IMemAPI* api = memapi();
    return dynamic_cast<ITalvoVoiceData*>(api ? api->MAPI_qself() : nullptr);
}

// This channel serves only the lookup of voice names in fillVoices. The voice number itself is
// read and written on the channel that getCurrDrumKeyChannel answers.
void VoiceList::setChannel(int channel)
{
    m_channel = channel;
}

int VoiceList::searchMode() const
{
    return m_form.get<QComboBox>("SearchModeComboBox")->currentIndex();
}

void VoiceList::selectSearchMode(int)
{
    // Only the bank mode is offered, and it is always the stored one.
}

void VoiceList::execute()
{
    const QPointer<VoiceList> self(this);
    // getMemAPI leaves its arguments alone when it cannot read, so a remaining -1 tells reject
    // that there is no voice to put back.
    m_savedVoice = m_savedLsb = m_savedMsb = -1;
    getMemAPI(m_savedVoice, m_savedLsb, m_savedMsb);
    m_auditioned = false;
    // Taken before the first audition can write, because restoreMarks has to return to the state
    // of the opening.
    keepMarks();
    auto* modes = m_form.get<QComboBox>("SearchModeComboBox");
    modes->clear();
    modes->addItem(tr("Bank"));
    m_searchMode = kBankMode;
    modes->hide();
    modes->setCurrentIndex(kBankMode);
    if (IMemAPI* api = memapi()) {
        // The links must exist before the signal below is emitted, or the document would not hear
        // it.
        connectDocument(*api, true);
        emit getVoiceParameterData();
        // The order matters: BANK_init lists the names makeDataMap has read, and BANK_updateList
        // selects a row among them.
        makeDataMap();
        BANK_init();
        BANK_updateList(m_savedVoice, m_savedLsb, m_savedMsb);
        m_form.get<QCheckBox>("AuditionCheckBox")->hide();
        exec();
        if (self)
            connectDocument(*api, false);
    }
    if (self)
        deleteLater();
}

void VoiceList::connectDocument(IMemAPI& api, bool connect)
{
    for (const auto& link : kDocumentLinks)
        api.MAPI_slotSignal(link.slot, this, link.signal, connect);
}

void VoiceList::makeDataMap()
{
    m_bankLsb.clear();
    m_bankMsb.clear();
    m_bankIds.clear();
    m_bankNames.clear();
    ITalvoVoiceData* data = voiceData();
    if (!data)
        return;
    // The first empty name ends the bank list. The bound keeps the short counter from overflowing
    // should no empty name come.
    for (short n = 0; n < std::numeric_limits<short>::max(); ++n) {
        short id = -1;
        short msb = -1;
        short lsb = -1;
        const QString name = data->nthDisplayBank(n, id, msb, lsb);
        if (name.isEmpty())
            break;
        // A pass either fills all four tables or leaves the loop, so position n in the vectors and
        // key n in the maps mean the same bank.
        m_bankLsb.push_back(lsb);
        m_bankMsb.push_back(msb);
        m_bankIds.insert(n, id);
        m_bankNames.insert(n, name);
    }
}

void VoiceList::BANK_init()
{
    auto* banks = m_form.get<QComboBox>("BankComboBox");
    banks->clear();
    // QMap iterates in key order, which makes the combo box row equal to the bank's index.
    for (const QString& name : std::as_const(m_bankNames))
        banks->addItem(name);
}

void VoiceList::BANK_updateList(int voice, int lsb, int msb)
{
    showBank(voice, lsb, msb, true);
}

int VoiceList::bankOf(int lsb, int msb) const
{
    for (std::size_t bank = 0; bank < m_bankLsb.size(); ++bank) {
        if (m_bankLsb[bank] == lsb && m_bankMsb[bank] == msb)
            return int(bank);
    }
    return -1;
}

// Shows the bank of the pair and highlights the voice. A voice outside the list counts as not
// found: voice 40 in a bank of 30 names leaves no current row, so with mayFallBack the first
// bank's voice 0 is shown instead. Without any fallback, an unknown bank leaves the list as it is,
// and OK is enabled only if the list has entries.
void VoiceList::showBank(int voice, int lsb, int msb, bool mayFallBack)
{
    auto* ok = m_form.get<QPushButton>("OKButton");
    const int bank = memapi() ? bankOf(lsb, msb) : -1;
    if (bank < 0) {
        // The check for an empty table protects front() in fallBackToFirstBank. The second
        // fallback below needs none, as it is reached only after a bank was found.
        if (mayFallBack && !m_bankLsb.empty())
            return fallBackToFirstBank();
        ok->setEnabled(m_voices->count() > 0);
        return;
    }
    m_form.get<QComboBox>("BankComboBox")->setCurrentIndex(bank);
    {
        // Showing a voice writes nothing: only the user's choice is heard.
        const QSignalBlocker quiet(m_voices);
        fillVoices(lsb, msb);
        if (voice >= 0 && voice < m_voices->count())
            m_voices->setCurrentRow(voice);
    }
    if (m_voices->currentRow() < 0 && mayFallBack)
        return fallBackToFirstBank();
    ok->setEnabled(m_voices->count() > 0);
}

void VoiceList::fallBackToFirstBank()
{
    showBank(0, m_bankLsb.front(), m_bankMsb.front(), false);
}

// Needs a document: showBank comes here only after bankOf found a bank, which it does not even try
// when memapi() is null.
void VoiceList::fillVoices(int lsb, int msb)
{
    m_voices->clear();
    const IMemAPI* api = memapi();
    for (int number = 0; number < kVoicesPerBank; ++number) {
        // For this kind of text the last two arguments carry the bank pair, where
        // ValueListEntries::fill passes an address's block and parameter.
        QString text;
        api->MAPI_getDisplayStringForValue(
            short(m_channel), kVoiceNameKind, &text, nullptr, number, 0, short(lsb), short(msb));
        // The bank's voices end at the first number without a name.
        if (text.isEmpty())
            break;
        m_voices->addItem(text);
    }
}

void VoiceList::selectBank(int index)
{
    // The range check also turns away the -1 that a combo box reports when it has no current
    // entry.
    if (m_searchMode == kBankMode && index >= 0 && index < int(m_bankLsb.size())) {
        BANK_updateList(0, m_bankLsb[index], m_bankMsb[index]);
        // The voice was highlighted with the list's signals blocked, so selectVoice did not hear
        // of it and the write has to be asked for here. If the chosen bank had no voices, this
        // writes the voice the fallback has highlighted.
        setupAudition();
    }
}

void VoiceList::selectVoice(int)
{
    setupAudition();
}

// Sets m_auditioned once a highlighted voice has been passed on for writing. It stays set until
// the next execute, and reject puts the old voice and marks back only if it is set.
void VoiceList::setupAudition()
{
    if (writeSelection(false))
        m_auditioned = true;
}

bool VoiceList::writeSelection(bool forceUpdate)
{
    const int bank = m_form.get<QComboBox>("BankComboBox")->currentIndex();
    const int voice = m_voices->currentRow();
    // A combo box without a current row answers -1, which is no key in m_bankIds, so the vectors
    // below are not indexed with it.
    if (!m_bankIds.contains(bank) || voice < 0)
        return false;
    setMemAPI(voice, m_bankLsb[bank], m_bankMsb[bank], forceUpdate);
    return true;
}

void VoiceList::setMemAPI(int voice, int lsb, int msb)
{
    setMemAPI(voice, lsb, msb, false);
}

void VoiceList::setMemAPI(int voice, int lsb, int msb, bool)
{
    IMemAPI* api = memapi();
    ITalvoVoiceData* data = voiceData();
    const ParsedAddress address(api, kVoiceNumberAddress);
    if (!data || !address.isValid())
        return;
    // One number holds all three parts, a byte each: voice 5, lsb 3 and msb 1 give 65536 + 768 + 5
    // = 66309.
    const int value = (msb & 0xFF) << 16 | (lsb & 0xFF) << 8 | (voice & 0xFF);
    address.write(*api, short(data->getCurrDrumKeyChannel()), value);
}

// Splits the stored number again: 66309 gives voice 5, lsb 3 and msb 1. When there is no voice
// data or the address is not valid, all three arguments keep what the caller put in.
void VoiceList::getMemAPI(int& voice, int& lsb, int& msb)
{
    IMemAPI* api = memapi();
    ITalvoVoiceData* data = voiceData();
    const ParsedAddress address(api, kVoiceNumberAddress);
    if (!data || !address.isValid())
        return;
    const int value = address.value(*api, short(data->getCurrDrumKeyChannel()));
    voice = value & 0xFF;
    lsb = (value >> 8) & 0xFF;
    msb = (value >> 16) & 0xFF;
}

NS_Utilities::TDocuSaveLoad* VoiceList::document() const
{
    IMemAPI* api = memapi();
    return dynamic_cast<NS_Utilities::TDocuSaveLoad*>(api ? api->MAPI_qself() : nullptr);
}

void VoiceList::keepMarks()
{
    // A missing project or missing voice data counts as unmarked; restoreMarks skips the same
    // missing object.
    const NS_Utilities::TDocuSaveLoad* project = document();
    const ITalvoVoiceData* data = voiceData();
    m_savedProjectMark = project && project->m_dirty != 0;
    m_savedEditBufferMark = data && data->isEditBufferDirty();
}

// A cancelled choice changed nothing the project keeps.
void VoiceList::restoreMarks()
{
    if (NS_Utilities::TDocuSaveLoad* project = document())
        project->m_dirty = m_savedProjectMark ? 1 : 0;
    if (ITalvoVoiceData* data = voiceData())
        data->setEditBufferDirty(m_savedEditBufferMark);
}

void VoiceList::accept()
{
    writeSelection(true);
    emit deleteVoiceParameterData();
    QDialog::accept();
}

// Undoes the auditions in a fixed order: first the voice, then the document's copy through the
// signal, and the marks last, so that whatever the first two steps do to the marks is overwritten
// too.
void VoiceList::reject()
{
    // Only a voice heard is put back; a value never read is never written.
    if (m_auditioned && m_savedVoice >= 0)
        setMemAPI(m_savedVoice, m_savedLsb, m_savedMsb, true);
    emit resetVoiceParameterData();
    if (m_auditioned)
        restoreMarks();
    QDialog::reject();
}
