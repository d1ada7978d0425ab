// The library window's bank pages: built per bank in the current mode,
// refreshed per voice, rebuilt for every bank.
#include "addons/library/IVoiceList.h"
#include "addons/library/VIconView.h"
#include "addons/library/VIconViewItem.h"
#include "addons/library/VListView.h"
#include "addons/library/VListViewItem.h"
#include "addons/library/VoiceDragTickets.h"
#include "addons/library/VoiceLibrary.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/SystemUtilities.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int kColumnWidth = 150;
constexpr int kLastIndex = std::numeric_limits<short>::max();

// Pages for the banks the document keeps current copies in would repeat them.
bool hasPage(const QString& bankName)
{
    return !bankName.startsWith(QLatin1String("Current"));
}

// Walks a bank's voices until the first null name; a blank stored name is
// still a voice.
template <typename AddVoice>
void forEachVoice(ITalvoVoiceData& data, int bank, AddVoice addVoice)
{
    for (int voice = 0; voice <= kLastIndex; ++voice) {
        QString category;
        const QString name = data.voiceNameCategory(bank, voice, category);
        if (name.isNull())
            return;
        addVoice(voice, name, category);
    }
}

} // namespace

QList<IVoiceList*> VoiceLibrary::voiceLists() const
{
    QList<IVoiceList*> lists;
    for (int i = 0; i < voiceBankTabWidget->count(); ++i) {
        if (auto* list = dynamic_cast<IVoiceList*>(voiceBankTabWidget->widget(i)))
            lists.append(list);
    }
    return lists;
}

IVoiceList* VoiceLibrary::listOfBank(int bank) const
{
    for (IVoiceList* list : voiceLists()) {
        if (list->bank == bank)
            return list;
    }
    return nullptr;
}

void VoiceLibrary::InitTabs()
{
    for (int i = voiceBankTabWidget->count() - 1; i >= 0; --i) {
        QWidget* page = voiceBankTabWidget->widget(i);
        voiceBankTabWidget->removeTab(i);
        delete page;
    }
    tab = nullptr;
    tab_2 = nullptr;
}

void VoiceLibrary::forgetPages()
{
    contextItem = nullptr;
    VoiceLibraryAddOn* owner = GetOwnerModule();
    if (!owner)
        return;
    IVoiceList* target = owner->GetCopyTarget();
    if (target && voiceLists().contains(target)) {
        owner->SetCopyTarget(nullptr);
        OnPopupEditMenu();
    }
}

// A drag is a child of its source page, and deleting the page inside the
// drag's own event loop would pull the drag from under it.
void VoiceLibrary::CreateVoiceLists()
{
    if (pageDragRunning()) {
        rebuildAfterDrag = true;
        return;
    }
    // The page with the focus goes: its successor takes the focus, even in
    // a window behind a dialog, which would otherwise give it on its return
    // to the first widget it finds.
    const QWidget* focus = window()->focusWidget();
    const bool pageHadFocus = focus && voiceBankTabWidget->isAncestorOf(focus);
    voiceBankTabWidget->hide();
    const int current = voiceBankTabWidget->currentIndex();
    disconnect(voiceBankTabWidget, &QTabWidget::currentChanged, this, &VoiceLibrary::OnTabPageChanged);
    forgetPages();
    InitTabs();
    if (ITalvoVoiceData* data = voiceData()) {
        for (int bank = 0; bank <= kLastIndex; ++bank) {
            const QString name = data->bankName(bank);
            if (name.isEmpty())
                break;
            if (!hasPage(name))
                continue;
            if (QWidget* page = CreateVoiceList(bank)) {
                voiceBankTabWidget->addTab(page, name);
                setTabOrder(page, voiceBankTabWidget);
            }
        }
    }
    voiceBankTabWidget->setCurrentIndex(current);
    voiceBankTabWidget->show();
    if (pageHadFocus && voiceBankTabWidget->currentWidget())
        voiceBankTabWidget->currentWidget()->setFocus();
    connect(voiceBankTabWidget, &QTabWidget::currentChanged, this, &VoiceLibrary::OnTabPageChanged);
}

bool VoiceLibrary::pageDragRunning() const
{
    const QList<IVoiceList*> lists = voiceLists();
    return std::any_of(
        lists.cbegin(), lists.cend(), [](IVoiceList* list) { return VoiceDragTickets::runsFrom(list->listObject()); });
}

// Queued: the page that ran the drag is still in its mouse handler.
void VoiceLibrary::dragEnded()
{
    if (std::exchange(rebuildAfterDrag, false))
        QMetaObject::invokeMethod(this, &VoiceLibrary::CreateVoiceLists, Qt::QueuedConnection);
}

// A page made without a parent takes the stack's font and style when it is
// added as a tab, and then lays out every item it holds again: made in the
// stack, it lays them out once.
QWidget* VoiceLibrary::pageStack() const
{
    return voiceBankTabWidget->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* VoiceLibrary::CreateVoiceList(int bank)
{
    ITalvoVoiceData* data = voiceData();
    if (!data)
        return nullptr;
    const bool editable = data->isBankEditable(bank);
    if (detailsMode) {
        auto* view = new VListView(this, bank, pageStack());
        view->setHeaderLabels({QStringLiteral("Voice Name"), QStringLiteral("No."), QStringLiteral("Category")});
        for (int column = 0; column < view->columnCount(); ++column)
            view->setColumnWidth(column, kColumnWidth);
        view->header()->setSectionsClickable(false);
        connect(view,
                &QTreeWidget::itemDoubleClicked,
                this,
                qOverload<QTreeWidgetItem*, int>(&VoiceLibrary::openVoiceEditor));
        connect(view,
                qOverload<QTreeWidgetItem*>(&VListView::clicked),
                this,
                qOverload<QTreeWidgetItem*>(&VoiceLibrary::voiceSelected));
        connect(view, &VListView::signalPossibleSelectionChange, this, qOverload<>(&VoiceLibrary::voiceSelected));
        connect(view,
                &VListView::contextMenuRequested,
                this,
                qOverload<QTreeWidgetItem*, const QPoint&, int>(&VoiceLibrary::launchContextMenu));
        forEachVoice(*data, bank, [&](int voice, const QString& name, const QString& category) {
            auto* item = new VListViewItem(view, name, QString::asprintf("%3d", voice + 1), category, bank, voice);
            item->setRenameEnabled(editable);
        });
        view->sortItems(1, Qt::AscendingOrder);
        return view;
    }
    auto* view = new VIconView(this, bank, pageStack());
    connect(view, &QListWidget::itemDoubleClicked, this, qOverload<QListWidgetItem*>(&VoiceLibrary::openVoiceEditor));
    connect(view,
            qOverload<QListWidgetItem*>(&VIconView::clicked),
            this,
            qOverload<QListWidgetItem*>(&VoiceLibrary::voiceSelected));
    connect(view,
            &VIconView::contextMenuRequested,
            this,
            qOverload<QListWidgetItem*, const QPoint&>(&VoiceLibrary::launchContextMenu));
    connect(view, &VIconView::signalPossibleSelectionChange, this, &VoiceLibrary::voiceSelectedIcon);
    forEachVoice(*data, bank, [&](int voice, const QString& name, const QString& /*category*/) {
        auto* item = new VIconViewItem(view, name, bank, voice);
        item->setRenameEnabled(editable);
        item->setDropEnabled(editable);
    });
    view->setResizeMode(QListView::Adjust);
    view->setFlow(QListView::TopToBottom);
    return view;
}

void VoiceLibrary::UpdateLibrary(int bank, int voice)
{
    if (!NS_Utilities::mainThreadRunning()) {
        postLibraryRefresh(bank, voice);
        return;
    }
    if (bank == -1) {
        CreateVoiceLists();
        return;
    }
    if (!voiceData())
        return;
    if (IVoiceList* list = listOfBank(bank))
        refreshBank(*list, voice);
}

void VoiceLibrary::refreshBank(IVoiceList& list, int voice)
{
    ITalvoVoiceData& data = *voiceData();
    for (VVoiceItem* item = list.begin(); item; item = list.next()) {
        if (voice != -1 && item->voice != voice)
            continue;
        QString category;
        const QString name = data.voiceNameCategory(list.bank, item->voice, category);
        item->SetText(0, name);
        item->SetText(2, category);
    }
}
