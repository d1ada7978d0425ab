/*
 * Shows a bank's voices as rows of which a range can be selected, dragged out and dropped on a
 * row. The drop decision is made once on entry, kept in m_dropAccepted and reused for each move;
 * the drop itself resolves the payload again and leaves copying or moving to the shared rules.
 * Drag events also feed doDragAutoScroll, which sets the flags that the timer slot reads, and
 * leaving or dropping stops it. begin and next share the cursor m_walk, so begin must come before
 * next.
 */
#include "addons/library/VListView.h"

#include "addons/library/VListViewItem.h"
#include "addons/library/VoiceDropRules.h"
#include "addons/library/VoiceLibrary.h"
#include "addons/library/VoiceRenameDelegate.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kScrollBand = 15;
// In pixels; one step every 100 ms makes 400 pixels a second.
constexpr int kScrollStep = 40;
constexpr int kScrollIntervalMs = 100;

} // namespace

VListView::VListView(VoiceLibrary* owner, int bank, QWidget* parent) : QTreeWidget(parent), IVoiceList(owner, bank)
{
    setUp(true);
}

VListView::VListView(QWidget* parent) : QTreeWidget(parent), IVoiceList(nullptr, 0)
{
    setUp(false);
}

VListView::~VListView() = default;

void VListView::setUp(bool withOwner)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(false);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    setDragEnabled(true);
    // Scrolling during a drag is doDragAutoScroll's, in steps of pixels.
    setAutoScroll(false);
    // Makes the scroll bar count in pixels, which kScrollStep relies on; counted in items, a step
    // of 40 would be 40 rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        emit contextMenuRequested(itemAt(pos), viewport()->mapToGlobal(pos), columnAt(pos.x()));
    });
    setAcceptDrops(withOwner);
    if (!withOwner) {
        // Returns before the rename delegate is installed, so no edit in this list leads to
        // OnItemRenamed.
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        return;
    }
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    auto* renamer = new VoiceRenameDelegate(this);
    setItemDelegate(renamer);
    connect(renamer, &VoiceRenameDelegate::nameEdited, this, [this](const QModelIndex& index, const QString& text) {
        OnItemRenamed(itemFromIndex(index), index.column(), text);
    });
}

void VListView::clearSelection()
{
    QTreeWidget::clearSelection();
}

void VListView::getSelectedRange(int& first, int& last)
{
    // The result spans gaps: with voices 3 and 7 selected it is 3 to 7, even if 5 is not selected.
    first = 2147483647;
    last = -1;
    for (QTreeWidgetItem* item : selectedItems()) {
        if (auto* voiceItem = dynamic_cast<VVoiceItem*>(item)) {
            first = std::min<int>(first, voiceItem->voice);
            last = std::max<int>(last, voiceItem->voice);
        }
    }
}

VVoiceItem* VListView::walkItem() const
{
    return dynamic_cast<VVoiceItem*>(topLevelItem(m_walk));
}

VVoiceItem* VListView::begin()
{
    m_walk = 0;
    return walkItem();
}

VVoiceItem* VListView::next()
{
    if (m_walk < 0 || m_walk >= topLevelItemCount())
        return nullptr;
    // From the last row this goes one past the end, where topLevelItem returns null and the walk
    // ends.
    ++m_walk;
    return walkItem();
}

void VListView::OnItemRenamed(QTreeWidgetItem* item, int /*column*/, const QString& text)
{
    if (auto* voiceItem = dynamic_cast<VVoiceItem*>(item))
        RenameItem(voiceItem->bank, voiceItem->voice, text);
}

void VListView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeWidget::keyReleaseEvent(event);
    emit signalPossibleSelectionChange();
}

void VListView::mousePressEvent(QMouseEvent* event)
{
    // A Control click neither selects, toggles nor drags.
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void VListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
    } else {
        QTreeWidget::mouseReleaseEvent(event);
        // Qt reports no click on empty space; the window wants it as a null item.
        emit clicked(itemAt(event->position().toPoint()));
    }
    emit signalPossibleSelectionChange();
}

void VListView::doDragAutoScroll(const QPoint& p)
{
    // Worked out afresh on each call, so moving out of a band stops the timer. In a viewport 200
    // pixels high, y from 1 to 14 scrolls up and y from 185 to 198 scrolls down; the outermost
    // pixels and positions outside do neither.
    m_scrollUp = false;
    m_scrollDown = false;
    if (!p.isNull()) {
        const QRect area = viewport()->rect();
        if (area.left() < p.x() && p.x() < area.right()) {
            // Drag positions are in the viewport: the upper band lies inside it.
            if (area.top() < p.y() && p.y() < area.top() + kScrollBand)
                m_scrollUp = true;
            else if (area.bottom() - kScrollBand < p.y() && p.y() < area.bottom())
                m_scrollDown = true;
        }
    }
    if (m_scrollUp || m_scrollDown) {
        if (!m_scrollTimer) {
            m_scrollTimer = new QTimer(this);
            m_scrollTimer->setInterval(kScrollIntervalMs);
            connect(m_scrollTimer, &QTimer::timeout, this, &VListView::scrollTimerDone);
        }
        // A running timer is not restarted, or frequent drag moves would keep putting off its next
        // timeout.
        if (!m_scrollTimer->isActive())
            m_scrollTimer->start();
    } else if (m_scrollTimer && m_scrollTimer->isActive()) {
        m_scrollTimer->stop();
    }
}

void VListView::scrollTimerDone()
{
    // The bar keeps its value within its range, so at either end further timeouts change nothing.
    QScrollBar* bar = verticalScrollBar();
    if (m_scrollUp)
        bar->setValue(bar->value() - kScrollStep);
    else if (m_scrollDown)
        bar->setValue(bar->value() + kScrollStep);
}

void VListView::dragEnterEvent(QDragEnterEvent* event)
{
    doDragAutoScroll(QPoint(0, 0));
    // Deciding here spares every move the lookup of the source.
    m_dropAccepted = owner && QVoiceDrag::isTalvoEvent(event) && VoiceDropRules::accepts(*this, event->mimeData());
    event->setAccepted(m_dropAccepted);
}

void VListView::dragMoveEvent(QDragMoveEvent* event)
{
    doDragAutoScroll(event->position().toPoint());
    event->setAccepted(m_dropAccepted);
}

void VListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    doDragAutoScroll(QPoint(0, 0));
    m_dropAccepted = false;
    event->accept();
}

void VListView::dropEvent(QDropEvent* event)
{
    if (!owner) {
        event->ignore();
        return;
    }
    doDragAutoScroll(QPoint(0, 0));
    m_dropAccepted = false;
    QTreeWidgetItem* targetItem = itemAt(event->position().toPoint());
    auto* target = dynamic_cast<VVoiceItem*>(targetItem);
    const TVoiceDragInfo info = QVoiceDrag::fromDropEvent(event->mimeData());
    const TVoiceDragSource source = resolve(info);
    // A drop on empty space has no target, and a source that no longer matches the payload has no
    // list; both are refused before anything is written.
    if (!target || !source.list) {
        event->ignore();
        return;
    }
    const short targetBank = target->bank;
    const VoiceDropRules::Outcome outcome = VoiceDropRules::drop(*this, *target, topLevelItemCount(), info, source);
    if (!VoiceDropRules::report(*owner, targetBank, outcome, event))
        return;
    if (outcome == VoiceDropRules::Outcome::Moved)
        selectMovedRun(targetItem, info);
}

void VListView::selectMovedRun(QTreeWidgetItem* target, const TVoiceDragInfo& info)
{
    QTreeWidget::clearSelection();
    const auto first = static_cast<short>(info.firstVoice);
    const auto last = static_cast<short>(info.lastVoice);
    const int count = std::abs(last - first) + 1;
    const int targetVoice = dynamic_cast<VVoiceItem*>(target)->voice;
    // The row where the moved run is taken to start. Voices 2 to 4 dropped on voice 7 in row 7
    // give min(7, 3, 5) = 3 steps up, so rows 4 to 6 are selected. Dropped on voice 3, inside the
    // run, they give min(3, 3, 1) = 1 step and rows 2 to 4. A run from below starts at the
    // target's own row.
    int row = indexOfTopLevelItem(target);
    if (first < targetVoice) {
        const int steps = std::min({row, count, targetVoice - std::min(first, last)});
        row -= steps;
    }
    QTreeWidgetItem* start = topLevelItem(row);
    if (!start)
        return;
    // NoUpdate moves the current item without touching the selection, which the loop then builds,
    // stopping at the last row.
    setCurrentItem(start, 0, QItemSelectionModel::NoUpdate);
    for (int i = row; i < row + count && i < topLevelItemCount(); ++i)
        topLevelItem(i)->setSelected(true);
}

void VListView::startDrag(Qt::DropActions /*supportedActions*/)
{
    QVoiceDrag::run(*this, this);
}
