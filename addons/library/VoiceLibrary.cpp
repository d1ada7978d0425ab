/*
 * Runs the voice library window: it builds the tab frame, listens to the document's signals and
 * carries out edit, copy and paste for the selected voice. Changes go through OnLibraryChanged,
 * which marks the library, refreshes the lists and asks for a UI update. UpdateUI(false) only
 * posts a message to the window, and customEvent turns it into refreshNow; a pending counter for
 * each kind of message keeps repeated requests from filling the queue. connectMemAPI creates the
 * lists and connects the signals, so it has to run before the window can follow a document.
 */
#include "addons/library/VoiceLibrary.h"

#include "addons/library/FindMainWindow.h"
#include "addons/library/IVoiceList.h"
#include "addons/library/OpenWrapper.h"
#include "addons/library/VIconView.h"
#include "addons/library/VListView.h"
#include "addons/library/VVoiceItem.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "addons/library/VoiceLibraryMessages.h"
#include "addons/library/library_global.h"
#include "addons/shared/formbuilder/TabBarFit.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/SystemUtilities.h"
#include "utilities/UserDialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 11;
constexpr int kSpacing = 6;
constexpr QSize kInitialSize(616, 399);
// The tab widget stays this much narrower than the window.
constexpr int kTabWidgetInset = 30;
constexpr int kConnectedTabWidgetWidth = 600;

// A paste the document refused says why: the bank cannot be changed, or
// the clipboard holds no voices of the type the bank keeps.
void explainRefusedPaste(QWidget* parent, ITalvoVoiceData& data, short bank)
{
    const QString name = data.bankName(bank);
    // Editability is asked first, so a locked bank is given as the reason even when the clipboard
    // does not fit either.
    const QString text =
        data.isBankEditable(bank)
            ? VoiceLibrary::tr("Nothing was pasted: the clipboard holds no voices of the type the bank \"%1\" keeps. "
                               "Copy voices from a bank of that type, then paste them here.")
                  .arg(name)
            : VoiceLibrary::tr("Nothing was pasted: the bank \"%1\" cannot be changed.").arg(name);
    NS_Utilities::UserDialogs::instance().message(QMessageBox::Information,
                                                  parent,
                                                  QCoreApplication::translate("@default", "TALVO-VORN Editor"),
                                                  text,
                                                  QMessageBox::Ok,
                                                  QMessageBox::Ok);
}

// Adds one to a pending counter and answers whether the caller is the one to
// post the message; a caller that finds one pending takes its addition back.
bool claimMessage(std::atomic<int32_t>& pending)
{
    // The counter rests at -1. The first caller raises it to 0, sees -1 and posts; a second sees
    // 0, takes its 1 back and relies on the message already waiting. customEvent later brings 0
    // back to -1. Adding and reading are one atomic step, so two threads cannot both claim the
    // same message.
    if (pending.fetch_add(1) >= 0) {
        pending.fetch_add(-1);
        return false;
    }
    return true;
}

} // namespace

VoiceLibrary::VoiceLibrary(QWidget* parent, const char* name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setObjectName(QLatin1String(name ? name : "VoiceLibrary"));
    VoiceLibraryLayout = new QVBoxLayout(this);
    VoiceLibraryLayout->setObjectName(QStringLiteral("VoiceLibraryLayout"));
    VoiceLibraryLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    VoiceLibraryLayout->setSpacing(kSpacing);

    voiceBankTabWidget = new QTabWidget(this);
    voiceBankTabWidget->setObjectName(QStringLiteral("voiceBankTabWidget"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(voiceBankTabWidget->sizePolicy().hasHeightForWidth());
    voiceBankTabWidget->setSizePolicy(policy);
    voiceBankTabWidget->setFocusPolicy(Qt::StrongFocus);
    tab = new QWidget(voiceBankTabWidget);
    tab->setObjectName(QStringLiteral("tab"));
    voiceBankTabWidget->addTab(tab, QString());
    tab_2 = new QWidget(voiceBankTabWidget);
    tab_2->setObjectName(QStringLiteral("tab_2"));
    voiceBankTabWidget->addTab(tab_2, QString());
    VoiceLibraryLayout->addWidget(voiceBankTabWidget);
    new TabBarFit(voiceBankTabWidget);

    // Needs both pages in place, since it finds their tabs by index to set the titles.
    languageChange();
    resize(sizeHint());
    init();
}

QSize VoiceLibrary::sizeHint() const
{
    // Grows past 616 by 399 in either direction when the layout's minimum is larger.
    return kInitialSize.expandedTo(minimumSizeHint());
}

VoiceLibrary::~VoiceLibrary()
{
    destroy();
    // The pages go while the window is still whole, and their going is no
    // tab change.
    disconnect(voiceBankTabWidget, &QTabWidget::currentChanged, this, &VoiceLibrary::OnTabPageChanged);
    // Cleared before InitTabs, so no pointer to an item is kept while the pages go.
    contextItem = nullptr;
    InitTabs();
}

void VoiceLibrary::init()
{
    detailsMode = true;
    appClosing = false;
    closeHookConnected = false;
    contextItem = nullptr;
    // Below 0 means that no message is waiting. Starting at 0 would make claimMessage turn every
    // caller away, and nothing would be posted.
    pendingUIUpdates = -1;
    pendingLibraryUpdates = -1;
}

void VoiceLibrary::destroy()
{
}

bool VoiceLibrary::eventFilter(QObject* /*watched*/, QEvent* /*event*/)
{
    // False lets the event go on to its target.
    return false;
}

void VoiceLibrary::languageChange()
{
    setWindowTitle(tr("Voice Library"));
    if (tab)
        voiceBankTabWidget->setTabText(voiceBankTabWidget->indexOf(tab), tr("Tab 1"));
    if (tab_2)
        voiceBankTabWidget->setTabText(voiceBankTabWidget->indexOf(tab_2), tr("Tab 2"));
}

ITalvoVoiceData* VoiceLibrary::voiceData() const
{
    // Any step may come out null: no memory interface, no object behind it, or an object without
    // the voice interface. Callers test the result before use.
    IMemAPI* api = memapi();
    QObject* document = api ? api->MAPI_qself() : nullptr;
    return dynamic_cast<ITalvoVoiceData*>(document);
}

QToolBar* VoiceLibrary::GetAppToolBar()
{
    // There is no toolbar at this level; EnableToolBarButton and refreshNow test for null and pass
    // over their toolbar work.
    return nullptr;
}

VoiceLibraryAddOn* VoiceLibrary::GetOwnerModule()
{
    return nullptr;
}

bool VoiceLibrary::IsVoiceEditorOpen() const
{
    return false;
}

void VoiceLibrary::OnPopupEditMenu()
{
}

void VoiceLibrary::OnPopupFileMenu()
{
}

void VoiceLibrary::EnableToolBarButton(const QString& objectName, bool enable)
{
    QToolBar* toolBar = GetAppToolBar();
    if (!toolBar)
        return;
    // Searches all levels below the toolbar and stops at the first button of that name.
    for (QToolButton* button : toolBar->findChildren<QToolButton*>()) {
        if (button->objectName() == objectName) {
            button->setEnabled(enable);
            return;
        }
    }
}

void VoiceLibrary::connectMemAPI()
{
    // Done before the interface is tested, so the lists exist even with nothing to connect to.
    CreateVoiceLists();
    // Holds until the next resizeEvent, which sets the width from the window's own.
    voiceBankTabWidget->setFixedWidth(kConnectedTabWidgetWidth);
    IMemAPI* api = memapi();
    if (!api)
        return;
    struct Binding {
        const char* signal;
        const char* slot;
    };
    // Signals and slots are matched by text at run time, so a renamed slot or changed parameter
    // here still compiles but no longer connects.
    static const Binding kBindings[] = {
        {SIGNAL(voiceLibraryOpened()), SLOT(OnLibraryOpened())},
        {SIGNAL(newDoc()), SLOT(OnLibraryNew())},
        {SIGNAL(voiceLibrarySaved()), SLOT(OnLibrarySaved())},
        {SIGNAL(voiceLibraryModified()), SLOT(OnVoiceLibraryModified())},
        {SIGNAL(voiceStored(int, int)), SLOT(OnVoiceStored(int, int))},
        {SIGNAL(onDirty(bool)), SLOT(OnDirtyEditVoice(bool))},
    };
    // Dropped first, so a second call leaves one connection per signal.
    for (const Binding& binding : kBindings) {
        api->MAPI_signalSlot(binding.signal, this, binding.slot, false);
        api->MAPI_signalSlot(binding.signal, this, binding.slot, true);
    }
}

void VoiceLibrary::OnLibraryOpened()
{
    show();
    UpdateLibrary(-1, -1);
    UpdateUI(false);
}

void VoiceLibrary::OnLibraryNew()
{
    show();
    voiceBankTabWidget->setCurrentIndex(0);
    UpdateLibrary(-1, -1);
    UpdateUI(false);
}

void VoiceLibrary::OnLibrarySaved()
{
    // The lists are left alone, as a save only affects the title's star and the controls.
    UpdateUI(false);
}

void VoiceLibrary::OnVoiceLibraryModified()
{
    OnLibraryChanged(-1, -1);
}

void VoiceLibrary::OnVoiceStored(int bank, int voice)
{
    OnLibraryChanged(bank, voice);
}

void VoiceLibrary::OnDirtyEditVoice(bool /*bDirty*/)
{
    // The argument is not needed, because refreshNow reads the state from the document itself.
    UpdateUI(false);
}

void VoiceLibrary::OnCloseApp()
{
    appClosing = true;
}

void VoiceLibrary::OnLibraryChanged(int bank, int voice)
{
    // Only tried: a change reported while one is handled is not handled again.
    if (!libraryChangeLock.tryLock())
        return;
    if (ITalvoVoiceData* data = voiceData()) {
        // Set before the refresh, which reads the mark for the star in the title.
        data->setVoiceLibraryDirty(true);
        UpdateLibrary(bank, voice);
        UpdateUI(false);
    }
    libraryChangeLock.unlock();
}

void VoiceLibrary::UpdateUI(bool now)
{
    // A direct refresh needs both now and a true mainThreadRunning(). Other calls are posted, and
    // a burst of them made before the message is handled ends in a single refresh.
    if (!now || !NS_Utilities::mainThreadRunning()) {
        if (claimMessage(pendingUIUpdates))
            QCoreApplication::postEvent(this, new UpdateUIMessage);
        return;
    }
    refreshNow();
}

void VoiceLibrary::refreshNow()
{
    if (QToolBar* toolBar = GetAppToolBar()) {
        for (QLabel* label : toolBar->findChildren<QLabel*>()) {
            if (label->objectName() == QLatin1String("DocumentNameLabel")) {
                // The label follows the window's visibility, one reason why showEvent asks for an
                // update.
                label->setVisible(isVisible());
                break;
            }
        }
    }
    ITalvoVoiceData* data = voiceData();
    if (!data)
        return;
    setWindowTitle(QStringLiteral("Voice Library") + (data->isVoiceLibraryDirty() ? QStringLiteral("*") : QString()));
    EnableToolBarButton(QStringLiteral("EditButton"), CanEditSelectedVoice());
    // Stored again so the toolbar's document label is rewritten.
    const QString fileName = data->getCurrentFileName();
    data->setCurrentFileName(fileName);
    // A disabled item's key does nothing: the keyed items follow the
    // document here, not only when their menu opens.
    OnPopupEditMenu();
    OnPopupFileMenu();
}

void VoiceLibrary::customEvent(QEvent* event)
{
    switch (static_cast<int>(event->type())) {
    case kUpdateUIMessage:
        // Released before the work, so a request made during the refresh can post a new message
        // instead of being dropped.
        pendingUIUpdates.fetch_add(-1);
        UpdateUI(true);
        break;
    case kUpdateLibraryMessage:
        pendingLibraryUpdates.fetch_add(-1);
        // There may be nothing to take, when an earlier message already carried the request.
        if (const auto request = pendingLibraryRequest.take())
            UpdateLibrary(request->bank, request->voice);
        break;
    default:
        break;
    }
}

void VoiceLibrary::postLibraryRefresh(int bank, int voice)
{
    // The request is kept before the counter is asked, so a message taken
    // meanwhile either carries it or a new one is posted.
    pendingLibraryRequest.add({bank, voice});
    if (claimMessage(pendingLibraryUpdates))
        QCoreApplication::postEvent(this, new UpdateLibraryMessage);
}

bool VoiceLibrary::CanEditSelectedVoice() const
{
    return getFirstSelVoiceItem() != nullptr;
}

// Paste acts on any voice while the clipboard holds voices some page takes,
// so that a bank which refuses them says why; with nothing to paste it is
// greyed.
bool VoiceLibrary::CanPasteOn(const VVoiceItem* item) const
{
    ITalvoVoiceData* data = voiceData();
    if (!item || !data)
        return false;
    if (data->canPasteFromClipboard(item->bank, item->voice))
        return true;
    // Kept in a variable so that begin and end belong to the same list object.
    const QList<IVoiceList*> lists = voiceLists();
    return std::any_of(lists.begin(), lists.end(), [data](const IVoiceList* list) {
        // No voice is chosen on the other pages, so voice 0 stands in for the bank.
        return data->canPasteFromClipboard(list->bank, 0);
    });
}

void VoiceLibrary::emit_OpenVoiceEditor(int bank, int voice)
{
    emit OpenVoiceEditor(bank, voice);
}

void VoiceLibrary::openVoiceEditor(QTreeWidgetItem* item, int /*column*/)
{
    // Null items fail the cast and are ignored. Only the numbers are handed on, so the item need
    // not outlive this call.
    if (auto* voice = dynamic_cast<VVoiceItem*>(item))
        OpenWrapper::schedule(this, voice->bank, voice->voice);
}

void VoiceLibrary::openVoiceEditor(QListWidgetItem* item)
{
    if (auto* voice = dynamic_cast<VVoiceItem*>(item))
        OpenWrapper::schedule(this, voice->bank, voice->voice);
}

void VoiceLibrary::OnEdit()
{
    // A handler of the signal may delete this window, so the guard is tested before the window is
    // used again.
    QPointer<VoiceLibrary> guard(this);
    VVoiceItem* item = getFirstSelVoiceItem();
    if (!item)
        return;
    emit OpenVoiceEditor(item->bank, item->voice);
    if (guard)
        UpdateUI(false);
}

void VoiceLibrary::OnCopy()
{
    if (VoiceLibraryAddOn* owner = GetOwnerModule())
        owner->OnCopy();
}

void VoiceLibrary::OnPaste()
{
    VVoiceItem* item = getFirstSelVoiceItem();
    ITalvoVoiceData* data = voiceData();
    if (!item || !data)
        return;
    // Read before the paste, so the refresh that follows works from a number and not from an item
    // it may replace.
    const int bank = item->bank;
    // A refused paste wrote nothing: the library keeps its mark.
    if (data->pasteFromClipboard(item->bank, item->voice))
        OnLibraryChanged(bank, -1);
    else
        explainRefusedPaste(this, *data, short(bank));
}

void VoiceLibrary::OnTabPageChanged(int /*pActivePage*/)
{
    // Every page is cleared, not just the one being left, which is why the page index goes unused.
    // The copy target goes with the selection.
    for (IVoiceList* list : voiceLists())
        list->clearSelection();
    if (VoiceLibraryAddOn* owner = GetOwnerModule())
        owner->SetCopyTarget(nullptr);
    UpdateUI(false);
}

void VoiceLibrary::setCopyTargetOf(VVoiceItem* item)
{
    // A null item clears the copy target rather than leaving the old one.
    if (VoiceLibraryAddOn* owner = GetOwnerModule())
        owner->SetCopyTarget(item ? item->GetOwner() : nullptr);
}

void VoiceLibrary::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Sets the copy target again after a page change or a close has cleared it, provided a voice
    // is selected.
    setCopyTargetOf(getFirstSelVoiceItem());
    UpdateUI(false);
}

void VoiceLibrary::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!closeHookConnected) {
        // Set before the search, so the connection is tried on the first show only, whether or not
        // a main window is found.
        closeHookConnected = true;
        // The host's main window has no aboutToHide(), so there OnCloseApp
        // never runs and appClosing stays false.
        QMainWindow* main = findMainWindow(this);
        if (main && main->metaObject()->indexOfSignal("aboutToHide()") >= 0)
            connect(main, SIGNAL(aboutToHide()), this, SLOT(OnCloseApp()));
    }
    UpdateUI(false);
}

void VoiceLibrary::closeEvent(QCloseEvent* event)
{
    OnClose(event);
}

void VoiceLibrary::OnClose(QCloseEvent* event)
{
    EnableToolBarButton(QStringLiteral("EditButton"), false);
    // The event may be null, so this can also be called without a close event.
    if (event)
        event->accept();
    if (VoiceLibraryAddOn* owner = GetOwnerModule())
        owner->SetCopyTarget(nullptr);
}

void VoiceLibrary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window 616 wide gives a tab widget 586 wide; below 30 the result is held at 0, as a width
    // cannot be negative.
    voiceBankTabWidget->setFixedWidth(qMax(0, width() - kTabWidgetInset));
}
