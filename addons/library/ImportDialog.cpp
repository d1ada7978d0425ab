/*
 * Shows the banks and voices of one import file at a time and offers its voice list to the add-on
 * as copy target. openFile gets a handle from the document, updateLists fills the bank box, and
 * bankChanged fills the voice list; a selection there leads to voiceChanged. m_importFile is the
 * state they share: while it is null, the lists are not filled and a selection has no effect. The
 * handle goes back to the document through closeFile when another file replaces it, or through
 * closeOnEnd.
 */
#include "addons/library/ImportDialog.h"

#include "addons/library/VListView.h"
#include "addons/library/VListViewItem.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "addons/library/forms/ImportDialogForm.h"
#include "addons/shared/formbuilder/CaptionFit.h"
#include "memapi/IMemAPI.h"
#include "utilities/UserDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

// Banks and voices are numbered in shorts: a walk never runs past them.
constexpr short kMostShorts = std::numeric_limits<short>::max();

QString translateDefault(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

// The name shown for a path: what follows its last slash, then its last backslash.
QString shownName(const QString& path)
{
    // With no separator found, the index -1 plus 1 keeps the whole text. For "a/b\c" the first cut
    // leaves "b\c" and the second "c".
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
}

} // namespace

// The order matters: the rows must exist before the lookups, languageChange clears the file label
// found there, and init inserts the voice list into a layout that addLayouts made.
ImportDialog::ImportDialog(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_form(this, "ImportDialog", {})
{
    setObjectName(QString::fromLatin1(name ? name : "ImportDialog"));
    m_form.addRows(ImportDialogForm::kRows);
    m_form.addLayouts(ImportDialogForm::kLayouts);
    m_fileName = m_form.get<QLabel>("FilenameLabel");
    m_banks = m_form.get<QComboBox>("ImportBankList");
    m_monitor = m_form.get<QCheckBox>("MonitorCheck");
    languageChange();
    m_form.sizeWindow(ImportDialogForm::kWindow);
    m_form.connectToWindow(ImportDialogForm::kConnections);
    new CaptionFit(this);
    init();
}

void ImportDialog::init()
{
    m_importFile = nullptr;
    m_voiceList = new VListView(this);
    m_voiceList->setObjectName(QString::fromLatin1(ImportDialogForm::kVoiceListName));
    QStringList titles;
    for (const char* title : ImportDialogForm::kColumns)
        titles.append(translateDefault(title));
    m_voiceList->setHeaderLabels(titles);
    m_voiceList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_voiceList->header()->setSectionsClickable(false);
    // The cast is unchecked, so the form must keep a vertical box layout under this name.
    auto* mainLayout = static_cast<QVBoxLayout*>(m_form.findLayout(QStringLiteral("ImportDialogLayout")));
    mainLayout->insertWidget(ImportDialogForm::kVoiceListPosition, m_voiceList);
    // "%3d" numbers sort as text in number order; the header never re-sorts.
    m_voiceList->sortItems(0, Qt::AscendingOrder);
    connect(m_voiceList, &QTreeWidget::itemSelectionChanged, this, &ImportDialog::voiceChanged);
}

void ImportDialog::languageChange()
{
    setWindowTitle(tr(ImportDialogForm::kCaption));
    m_form.setTexts(ImportDialogForm::kRows);
    m_fileName->clear();
}

// Reaches the document by casting the object behind the memory interface; callers must expect null
// when either is missing.
ITalvoVoiceData* ImportDialog::voiceData()
{
    IMemAPI* memApi = memapi();
    return memApi ? dynamic_cast<ITalvoVoiceData*>(memApi->MAPI_qself()) : nullptr;
}

IMemAPI* ImportDialog::memapi() const
{
    return nullptr;
}

VoiceLibraryAddOn* ImportDialog::GetOwnerModule()
{
    return nullptr;
}

void ImportDialog::setMonitorVoice(int, int, ITalvoVoiceData::ImportFile)
{
}

void ImportDialog::openFile()
{
    QString selectedFilter;
    const QString path =
        NS_Utilities::UserDialogs::instance().openFileName(QString::fromLatin1(ImportDialogForm::kFileFilter),
                                                           translateDefault(ImportDialogForm::kFileCaption),
                                                           &selectedFilter);
    ITalvoVoiceData* document = voiceData();
    if (!path.isEmpty() && document) {
        // Tried before the shown file closes: one that does not open leaves
        // the window as it was.
        if (ITalvoVoiceData::ImportFile opened = document->loadImportFile(path)) {
            if (m_importFile)
                closeFile(*document);
            // Set before showFile, which passes this handle on to the voice list.
            m_importFile = opened;
            showFile(path);
        }
    }
    // Also reached after a cancelled dialog; with no file open it returns at once.
    updateLists();
}

void ImportDialog::closeFile(ITalvoVoiceData& document)
{
    // Dropped first: emptying the list reports selection changes, which
    // must not make it the copy target again.
    ITalvoVoiceData::ImportFile closing = std::exchange(m_importFile, nullptr);
    forgetFile();
    // Comes last, when neither the window nor the list holds the handle any more.
    document.closeImportFile(closing);
}

void ImportDialog::forgetFile()
{
    m_banks->clear();
    m_voiceList->clear();
    m_voiceList->setImportFile(nullptr);
    m_voiceList->setBank(0);
    releaseCopyTarget();
}

void ImportDialog::showFile(const QString& path)
{
    m_fileName->setText(shownName(path));
    m_voiceList->setImportFile(m_importFile);
    // The next file dialog starts where this file was.
    QDir::setCurrent(QFileInfo(path).absolutePath());
}

void ImportDialog::updateLists()
{
    ITalvoVoiceData* document = voiceData();
    if (!document || !m_importFile)
        return;
    m_banks->clear();
    for (short bank = 0; bank < kMostShorts; ++bank) {
        const QString name = document->importBankName(m_importFile, bank);
        // An empty name ends the banks, whereas a voice name must be null to end the voices.
        if (name.isEmpty())
            break;
        m_banks->addItem(name);
    }
    m_banks->setCurrentIndex(0);
    // Called directly because adding the first name already made index 0 current, so setting it
    // again reports no change.
    bankChanged(0);
}

void ImportDialog::bankChanged(int bank)
{
    ITalvoVoiceData* document = voiceData();
    if (!document || !m_importFile)
        return;
    m_voiceList->clear();
    // A blank name is a voice too; only the null answer past the end stops.
    for (short voice = 0; voice < kMostShorts; ++voice) {
        const QString name = document->importVoiceName(m_importFile, static_cast<short>(bank), voice);
        if (name.isNull())
            break;
        // The number shown counts from one, padded to three places, while the item keeps the index
        // from zero: voice 0 shows as "  1" and voice 99 as "100".
        auto* item = new VListViewItem(m_voiceList, QString::asprintf("%3d", voice + 1), name, bank, voice);
        // Makes the first voice current without selecting it, so filling a bank does not itself
        // trigger voiceChanged, yet focusInEvent finds an item.
        if (voice == 0)
            m_voiceList->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        m_voiceList->setBank(bank);
    }
}

void ImportDialog::voiceChanged()
{
    // Works from the current item, not from the selection, so with several voices selected just
    // one is monitored.
    auto* item = dynamic_cast<VVoiceItem*>(m_voiceList->currentItem());
    if (!m_importFile || !item)
        return;
    // The target is the list that owns the item, not the single voice.
    if (VoiceLibraryAddOn* addOn = GetOwnerModule())
        addOn->SetCopyTarget(item->GetOwner());
    if (m_monitor->isChecked())
        setMonitorVoice(item->bank, item->voice, m_importFile);
}

// The new state is ignored because voiceChanged reads the box itself: ticking it sends the current
// voice to the monitor at once, unticking sends none.
void ImportDialog::monitorChanged(int)
{
    voiceChanged();
}

// Gaining focus makes this list the copy target again; without a current voice the target is
// cleared, whichever list held it.
void ImportDialog::focusInEvent(QFocusEvent*)
{
    VoiceLibraryAddOn* addOn = GetOwnerModule();
    if (!addOn)
        return;
    auto* item = dynamic_cast<VVoiceItem*>(m_voiceList->currentItem());
    addOn->SetCopyTarget(item ? item->GetOwner() : nullptr);
}

// Gives up the copy target but leaves the import file open; closing that is left to closeOnEnd.
void ImportDialog::closeEvent(QCloseEvent* event)
{
    releaseCopyTarget();
    event->accept();
    // Closed by its own button, the window takes its workspace frame along,
    // as the frame's close box does; from the close box this does nothing more.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->isVisible())
        frame->close();
}

void ImportDialog::releaseCopyTarget()
{
    VoiceLibraryAddOn* addOn = GetOwnerModule();
    // Clears the target only if it is this list, so another view that has since taken over keeps
    // it.
    if (addOn && addOn->GetCopyTarget() == m_voiceList)
        addOn->SetCopyTarget(nullptr);
}

// Unlike closeFile, this leaves the widgets as they are and just returns the handle. The handle is
// dropped even when no document answers, so a second call closes nothing twice.
void ImportDialog::closeOnEnd()
{
    releaseCopyTarget();
    if (!m_importFile)
        return;
    if (ITalvoVoiceData* document = voiceData())
        document->closeImportFile(m_importFile);
    m_importFile = nullptr;
}
