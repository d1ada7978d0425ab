// The library window's selection: clicks, selection checks, the first
// selected voice, and the commands that act on the selection.
#include "addons/library/IVoiceList.h"
#include "addons/library/VIconView.h"
#include "addons/library/VListView.h"
#include "addons/library/VVoiceItem.h"
#include "addons/library/VoiceLibrary.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "memapi/ITalvoVoiceData.h"

#include <QTabWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Asks the widget item behind the voice, tree row or list icon, through a cross cast; a null item
// or one that is neither counts as unselected.
bool isSelected(VVoiceItem* item)
{
    if (auto* row = dynamic_cast<QTreeWidgetItem*>(item))
        return row->isSelected();
    if (auto* icon = dynamic_cast<QListWidgetItem*>(item))
        return icon->isSelected();
    return false;
}

// The selected voices of a list, in list order.
QList<int> selectedVoices(IVoiceList& list)
{
    QList<int> voices;
    // next() takes no position, so the list keeps the place of the walk itself; a second walk of
    // the same list inside this loop would disturb it.
    for (VVoiceItem* item = list.begin(); item; item = list.next()) {
        if (isSelected(item))
            voices.append(item->voice);
    }
    return voices;
}

} // namespace

void VoiceLibrary::voiceSelected(QTreeWidgetItem* item)
{
    voiceSelectedImpl(dynamic_cast<VVoiceItem*>(item), true);
}

void VoiceLibrary::voiceSelected(QListWidgetItem* item)
{
    voiceSelectedImpl(dynamic_cast<VVoiceItem*>(item), true);
}

void VoiceLibrary::voiceSelected()
{
    auto* view = qobject_cast<VListView*>(voiceBankTabWidget->currentWidget());
    if (!view)
        return;
    QTreeWidgetItem* last = nullptr;
    int count = 0;
    for (QTreeWidgetItemIterator it(view, QTreeWidgetItemIterator::Selected); *it; ++it) {
        last = *it;
        ++count;
    }
    // With rows 3 and 5 selected, last is row 5 and count is 2, so the voice is passed on but not
    // monitored. With nothing selected, a null item goes on and the window is still updated.
    voiceSelectedImpl(dynamic_cast<VVoiceItem*>(last), count == 1);
}

void VoiceLibrary::voiceSelectedIcon()
{
    auto* view = qobject_cast<VIconView*>(voiceBankTabWidget->currentWidget());
    if (!view)
        return;
    QListWidgetItem* last = nullptr;
    int count = 0;
    for (int row = 0; row < view->count(); ++row) {
        if (QListWidgetItem* item = view->item(row); item->isSelected()) {
            last = item;
            ++count;
        }
    }
    voiceSelectedImpl(dynamic_cast<VVoiceItem*>(last), count == 1);
}

// Takes the outcome of every selection handler. A null item means no selection: nothing is
// monitored, but the copy target and the UI are still brought up to date.
void VoiceLibrary::voiceSelectedImpl(VVoiceItem* item, bool single)
{
    if (item && single)
        emit MonitorVoice(item->bank, item->voice);
    setCopyTargetOf(item);
    UpdateUI(false);
}

VVoiceItem* VoiceLibrary::getFirstSelVoiceItem() const
{
    // A set contextItem wins over whatever is selected in the views.
    if (contextItem)
        return contextItem;
    QWidget* page = voiceBankTabWidget->currentWidget();
    if (detailsMode) {
        if (auto* view = qobject_cast<VListView*>(page)) {
            QTreeWidgetItemIterator it(view, QTreeWidgetItemIterator::Selected);
            // With no row selected the iterator yields null, and the cast passes that on as null.
            return dynamic_cast<VVoiceItem*>(*it);
        }
        return nullptr;
    }
    if (auto* view = qobject_cast<VIconView*>(page)) {
        for (int row = 0; row < view->count(); ++row) {
            if (view->item(row)->isSelected())
                return dynamic_cast<VVoiceItem*>(view->item(row));
        }
    }
    return nullptr;
}

void VoiceLibrary::OnInitVoice()
{
    ITalvoVoiceData* data = voiceData();
    VVoiceItem* item = getFirstSelVoiceItem();
    if (!data || !item || !item->GetOwner() || !data->isBankEditable(item->bank))
        return;
    // Copied out so that the loop need not read item again once OnLibraryChanged has run.
    const int bank = item->bank;
    // Exactly the selected voices: unselected ones between them stay.
    for (int voice : selectedVoices(*item->GetOwner())) {
        // The voice numbers were collected before the first write, so changes to the items during
        // the loop cannot alter which voices are initialised.
        data->initVoice(bank, voice);
        OnLibraryChanged(bank, voice);
    }
}
