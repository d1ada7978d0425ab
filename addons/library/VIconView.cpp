/*
 * Shows the voices of one bank as icons and lets the user select, rename, drag and drop them.
 * Drags go out through QVoiceDrag::run; a drop passes from dropEvent to the icon under the
 * pointer, which calls back into dropOn, where the shared rules copy or move the voices. Renames
 * come from the delegate and end in RenameItem with the item's own bank and voice. begin and next
 * share the cursor m_walk, so a view supports one walk at a time and begin must come first.
 */
#include "addons/library/VIconView.h"

#include "addons/library/QVoiceDrag.h"
#include "addons/library/VIconViewItem.h"
#include "addons/library/VoiceDropRules.h"
#include "addons/library/VoiceLibrary.h"
#include "addons/library/VoiceRenameDelegate.h"

#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Wide enough for a voice name under its icon.
constexpr QSize kGrid(100, 40);

} // namespace

VIconView::VIconView(VoiceLibrary* owner, int bank, QWidget* parent) : QListWidget(parent), IVoiceList(owner, bank)
{
    setUp();
}

// While there is no owner acceptDrop answers false, so such a view refuses drops.
VIconView::VIconView(QWidget* parent) : QListWidget(parent), IVoiceList(nullptr, 0)
{
    setUp();
}

VIconView::~VIconView() = default;

void VIconView::setUp()
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setGridSize(kGrid);
    setWordWrap(true);
    // Static movement switches drags and the viewport's drops off.
    setDragEnabled(true);
    setAcceptDrops(true);
    // Drag and drop events reach the view through its viewport, so that flag is set as well. Both
    // calls must stay after setMovement.
    viewport()->setAcceptDrops(true);
    // Qt's own scrolling while a drag is held near an edge.
    setAutoScroll(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        emit contextMenuRequested(itemAt(pos), viewport()->mapToGlobal(pos));
    });
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    auto* renamer = new VoiceRenameDelegate(this);
    setItemDelegate(renamer);
    connect(renamer, &VoiceRenameDelegate::nameEdited, this, [this](const QModelIndex& index, const QString& text) {
        OnItemRenamed(itemFromIndex(index), text);
    });
}

void VIconView::clearSelection()
{
    QListWidget::clearSelection();
}

void VIconView::getSelectedRange(int& first, int& last)
{
    // With nothing selected these values stay, and first greater than last marks the empty range.
    first = 2147483647;
    last = -1;
    for (QListWidgetItem* item : selectedItems()) {
        if (auto* voiceItem = dynamic_cast<VVoiceItem*>(item)) {
            first = std::min<int>(first, voiceItem->voice);
            last = std::max<int>(last, voiceItem->voice);
        }
    }
}

VVoiceItem* VIconView::walkItem() const
{
    return dynamic_cast<VVoiceItem*>(item(m_walk));
}

VVoiceItem* VIconView::begin()
{
    m_walk = 0;
    return walkItem();
}

VVoiceItem* VIconView::next()
{
    // The cursor may step once past the end: with 3 items it goes 0, 1, 2, 3, and item(3) is null.
    // Before begin it is -1 and next returns null.
    if (m_walk < 0 || m_walk >= count())
        return nullptr;
    ++m_walk;
    return walkItem();
}

bool VIconView::acceptDrop(const QMimeData* source) const
{
    return owner && QVoiceDrag::offersVoices(source) && VoiceDropRules::accepts(*this, source);
}

void VIconView::OnItemRenamed(QListWidgetItem* item, const QString& text)
{
    if (auto* voiceItem = dynamic_cast<VVoiceItem*>(item))
        RenameItem(voiceItem->bank, voiceItem->voice, text);
}

void VIconView::keyReleaseEvent(QKeyEvent* event)
{
    QListWidget::keyReleaseEvent(event);
    emit signalPossibleSelectionChange();
}

void VIconView::mousePressEvent(QMouseEvent* event)
{
    // A Control click neither selects, toggles nor drags.
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void VIconView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
    } else {
        QListWidget::mouseReleaseEvent(event);
        // Qt reports no click on empty space; the window wants it as a null item.
        emit clicked(itemAt(event->position().toPoint()));
    }
    // Sent even after a Control click that changed nothing, hence only a possible change.
    emit signalPossibleSelectionChange();
}

void VIconView::dragEnterEvent(QDragEnterEvent* event)
{
    // Whether it may land is decided icon by icon as it moves.
    event->setAccepted(acceptDrop(event->mimeData()));
}

void VIconView::dragMoveEvent(QDragMoveEvent* event)
{
    // Qt's auto-scroll near the edges runs from the base handling.
    QListWidget::dragMoveEvent(event);
    // The base handler leaves its own answer on the event, so ours has to be set after it.
    auto* target = dynamic_cast<VIconViewItem*>(itemAt(event->position().toPoint()));
    event->setAccepted(target && target->acceptDrop(event->mimeData()));
}

void VIconView::dropEvent(QDropEvent* event)
{
    // Tested again, since the live source may have changed after the last move.
    if (!acceptDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    auto* target = dynamic_cast<VIconViewItem*>(itemAt(event->position().toPoint()));
    if (!target) {
        event->ignore();
        return;
    }
    target->dropped(event);
}

void VIconView::dropOn(VIconViewItem* target, QDropEvent* event)
{
    const TVoiceDragInfo info = QVoiceDrag::fromDropEvent(event->mimeData());
    const TVoiceDragSource source = resolve(info);
    if (!source.list) {
        event->ignore();
        return;
    }
    const short targetBank = target->bank;
    const VoiceDropRules::Outcome outcome = VoiceDropRules::drop(*this, *target, count(), info, source);
    if (!VoiceDropRules::report(*owner, targetBank, outcome, event))
        return;
    if (outcome == VoiceDropRules::Outcome::Moved) {
        QListWidget::clearSelection();
        const int targetRow = row(target);
        // A voice dragged down is taken to end just above the target: from voice 2 onto voice 7 in
        // row 7 this gives row 6. Coming up from voice 9 onto the same target it gives row 7.
        const int chosen = static_cast<short>(info.firstVoice) < target->voice ? targetRow - 1 : targetRow;
        if (QListWidgetItem* selected = item(chosen))
            setCurrentItem(selected, QItemSelectionModel::Select);
    }
}

void VIconView::startDrag(Qt::DropActions /*supportedActions*/)
{
    QVoiceDrag::run(*this, this);
}
