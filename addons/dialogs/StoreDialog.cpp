/*
 * Lets the user pick a bank and a slot and stores the edit buffer there under a chosen name.
 * execute() takes name and position from the document, fills the bank list, then the voice list of
 * the chosen bank, and runs the dialog. The store happens in StoreButton_clicked() while the
 * dialog is still open, and it closes on success. Two mappings lead from widgets to the document:
 * m_bankIndexes gives the bank of a bank entry, and a row's place in the voice list is its voice
 * number.
 */
#include "addons/dialogs/StoreDialog.h"

#include "addons/dialogs/dialogs_global.h"
#include "addons/dialogs/forms/StoreDialogForm.h"
#include "addons/shared/voices/VoiceNameCheck.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/UserDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <limits>

namespace {

// The banks of the edit voice's kind share the first characters of its
// bank's name; the bank the device plays from is never a store target.
constexpr int kKindPrefixLength = 4;
// Matched with its case and anywhere in the bank name.
const QString kCurrentBankWord = QStringLiteral("Current");
// Takes the place of a name that is empty or made of spaces.
const QString kUnnamedVoice = QStringLiteral("Untitled");

QString messageText(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

void warn(QWidget* parent, const char* text)
{
    NS_Utilities::UserDialogs::instance().message(QMessageBox::Warning,
                                                  parent,
                                                  messageText("TALVO-VORN Editor"),
                                                  messageText(text),
                                                  QMessageBox::Ok,
                                                  QMessageBox::Ok);
}

bool onlySpaces(const QString& name)
{
    // True for an empty name too, as 0 equals 0. Two spaces and a letter give 2 against 3, so that
    // counts as a name.
    return name.count(QLatin1Char(' ')) == name.size();
}

} // namespace

StoreDialog::StoreDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(this, "StoreDialog", {})
{
    setObjectName(QString::fromLatin1(name ? name : "StoreDialog"));
    setModal(modal);
    m_form.addRows(StoreDialogForm::kRows);
    m_nameEdit = m_form.get<QLineEdit>("cVoiceNameEdit");
    m_bankList = m_form.get<QComboBox>("MemBankComboBox");
    m_voiceList = m_form.get<QTreeWidget>("cVoiceList");
    m_storeButton = m_form.get<QPushButton>("StoreButton");
    languageChange();
    resize(QSize(StoreDialogForm::kSize.w, StoreDialogForm::kSize.h).expandedTo(minimumSizeHint()));
    m_form.connectToWindow(StoreDialogForm::kConnections);
    m_form.setTabChain(StoreDialogForm::kTabChain);
    init();
}

void StoreDialog::init()
{
    m_initialName.clear();
    // The rows come in voice order and stay so; a header click changes nothing.
    m_voiceList->setSortingEnabled(true);
    m_voiceList->sortByColumn(0, Qt::AscendingOrder);
    m_voiceList->header()->setSectionsClickable(false);
    connect(m_voiceList, &QTreeWidget::itemSelectionChanged, this, &StoreDialog::enableStore);
    enableStore();
}

IMemAPI* StoreDialog::memapi() const
{
    return nullptr;
}

void StoreDialog::languageChange()
{
    setWindowTitle(tr("Store Voice"));
    m_form.setTexts(StoreDialogForm::kRows);
}

// Asks anew at each call and answers null both without an interface and for a document of another
// type, so callers test just the one pointer.
ITalvoVoiceData* StoreDialog::voiceData() const
{
    IMemAPI* api = memapi();
    return dynamic_cast<ITalvoVoiceData*>(api ? api->MAPI_qself() : nullptr);
}

void StoreDialog::execute()
{
    // The dialog may be destroyed while exec() runs its event loop; deleteLater() is then skipped.
    const QPointer<StoreDialog> self(this);
    ITalvoVoiceData* data = voiceData();
    if (!data) {
        qCWarning(dialogsLog) << "store dialog without a document: nothing to store";
        deleteLater();
        return;
    }
    short bank = -1;
    short voice = -1;
    bool notStored = false;
    data->getEditBufferVoice(bank, voice, notStored);
    const QString editBankName = data->bankName(bank);
    data->ObserveEditVoiceName();
    m_nameEdit->setText(data->getEditVoiceName());
    memapi()->MAPI_signalSlot(SIGNAL(editVoiceNameChanged(const QString&, int)),
                              this,
                              SLOT(OnEditVoiceNameChanged(const QString&, int)),
                              true);
    // Read back from the field, so it is the text as the field took it. Later name changes from
    // the document update the field but not this copy.
    m_initialName = m_nameEdit->text();
    // The banks must be listed first, because updateVoiceList() reads the chosen one. The result
    // of exec() is not needed: by the time it returns, the store has been done or dropped.
    fillBankList(*data, editBankName);
    updateVoiceList();
    exec();
    if (self)
        deleteLater();
}

// Offers the editable banks whose name contains the first four characters of the edit bank's name.
// For an edit bank "ABCD 1", "ABCD 2" qualifies and "EFGH 1" does not. An empty edit bank name
// gives an empty prefix, which is contained in every name, so the kind then excludes nothing.
void StoreDialog::fillBankList(ITalvoVoiceData& data, const QString& editBankName)
{
    m_bankList->clear();
    m_bankIndexes.clear();
    const QString prefix = editBankName.left(kKindPrefixLength);
    int editBank = -1;
    // The first bank without a name ends the list; the limit keeps the short counter from
    // overflowing should no such bank come.
    for (short bank = 0; bank < std::numeric_limits<short>::max(); ++bank) {
        const QString name = data.bankName(bank);
        if (name.isEmpty())
            break;
        if (name == editBankName)
            editBank = bank;
        const bool qualifies = data.isBankEditable(bank) && name.contains(prefix) && !name.contains(kCurrentBankWord);
        // A combo box ignores entries beyond its maximum. Testing for it here keeps m_bankIndexes
        // in step with the list.
        if (qualifies && m_bankIndexes.size() < m_bankList->maxCount()) {
            m_bankList->addItem(name);
            m_bankIndexes.append(bank);
        }
    }
    // With banks 2 and 5 listed, edit bank 5 selects entry 1. An edit bank that did not qualify
    // gives -1, which max() turns into the first entry.
    m_bankList->setCurrentIndex(std::max(0, int(m_bankIndexes.indexOf(editBank))));
}

int StoreDialog::chosenBank() const
{
    // An empty combo box has the current index -1, which gives -1 here as well.
    const int entry = m_bankList->currentIndex();
    return entry >= 0 && entry < m_bankIndexes.size() ? m_bankIndexes.at(entry) : -1;
}

QTreeWidgetItem* StoreDialog::selectedRow() const
{
    const QList<QTreeWidgetItem*> rows = m_voiceList->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

void StoreDialog::enableStore()
{
    m_storeButton->setEnabled(selectedRow() != nullptr);
}

void StoreDialog::updateVoiceList()
{
    // A cleared list tells no selection change.
    m_voiceList->clear();
    enableStore();
    ITalvoVoiceData* data = voiceData();
    const int bank = chosenBank();
    if (!data || bank < 0)
        return;
    short editBank = -1;
    short editVoice = -1;
    bool notStored = false;
    data->getEditBufferVoice(editBank, editVoice, notStored);
    // An edit of no known slot proposes none: Store, the default button,
    // would overwrite a voice the user never chose.
    if (notStored)
        editVoice = -1;
    QList<QTreeWidgetItem*> rows;
    QTreeWidgetItem* editRow = nullptr;
    // As with the banks, an empty name ends the list.
    for (short voice = 0; voice < std::numeric_limits<short>::max(); ++voice) {
        QString category;
        const QString name = data->voiceNameCategory(bank, voice, category);
        if (name.isEmpty())
            break;
        // Users count slots from 1, the document from 0. The padding to three places makes the
        // text sort follow the numbers: "  2" comes before " 10", where unpadded "10" would come
        // before "2".
        auto* row = new QTreeWidgetItem(QStringList{QString::asprintf("%3d", voice + 1), name});
        rows.append(row);
        if (voice == editVoice)
            editRow = row;
    }
    m_voiceList->addTopLevelItems(rows);
    // Works only once the row is in the tree. Making it current also selects it, and the selection
    // signal then turns Store on.
    if (editRow)
        m_voiceList->setCurrentItem(editRow);
}

void StoreDialog::MemBankComboBox_activated(int)
{
    updateVoiceList();
}

void StoreDialog::OnEditVoiceNameChanged(const QString& name, int)
{
    m_nameEdit->setText(name);
}

void StoreDialog::checkInputVoiceName(const QString& text)
{
    QString name = text;
    // setText() moves the cursor to the end, so the text is written back just when something was
    // replaced and normal typing is not disturbed.
    if (replaceYenSigns(name))
        m_nameEdit->setText(name);
}

void StoreDialog::CancelButton_clicked()
{
    reject();
}

void StoreDialog::StoreButton_clicked()
{
    ITalvoVoiceData* data = voiceData();
    const int bank = chosenBank();
    QTreeWidgetItem* row = selectedRow();
    if (!data || bank < 0 || !row)
        return;
    QString name = m_nameEdit->text();
    if (!checkVoiceNameAscii(name)) {
        warn(this, "Use the ASCII characters only");
        m_nameEdit->setText(m_initialName);
        return;
    }
    // The rows stand in voice order, so the row's place is the voice number: the row showing 5 is
    // voice 4.
    if (storeAs(*data, onlySpaces(name) ? kUnnamedVoice : name, bank, m_voiceList->indexOfTopLevelItem(row)))
        accept();
}

// A refused copy leaves the dialog open on the same slot and name, so the
// user sees the store did not happen and may choose another slot.
bool StoreDialog::storeAs(ITalvoVoiceData& data, const QString& name, int bank, int voice)
{
    int kind = 0;
    QString kindName;
    data.getEditVoiceType(kind, kindName);
    // The name goes into the edit buffer before the buffer is copied to the slot. It stays there
    // even if the copy is refused.
    data.setEditVoiceName(name, kind);
    // Both numbers were counted as shorts when the lists were filled, so the casts lose nothing.
    if (data.storeEditBuffer(short(bank), short(voice)))
        return true;
    warn(this, "The voice could not be stored.");
    return false;
}
