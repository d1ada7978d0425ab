/*
 * Lets the user pick one of a list of labels for a bound parameter. A click opens a grid built
 * from m_shownOrder; a click on an item closes it and passes the label's index to setSelection(),
 * which writes the parameter and shows the choice. Values from the parameter enter through
 * showValue() and are only shown. Both ways meet in showSelection(), which emits
 * selectionChanged(). The selection is an index into m_labels, whatever order the grid has.
 */
#include "widgets/CPopup.h"

#include "widgets/ControlBinding.h"
#include "widgets/ControlLook.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr int kMaxColumns = 7;

} // namespace

CPopup::CPopup(QWidget* parent, const QString& name) : COnOffButton(parent, name)
{
}

CPopup::~CPopup()
{
    // The base destructor calls this too, but by then the members of CPopup are gone and virtual
    // calls no longer reach its overrides.
    disconnectBeforeDestruction();
}

void CPopup::setLabels(const QString& labels)
{
    m_labels = NS_ControlBinding::itemTexts(labels);
    // The order holds indices into m_labels, so it must be rebuilt whenever the labels change.
    sortShownOrder();
    showWholeText();
}

// The window may draw a shorter form; assistive tools read the whole text.
// Without labels the button's own text speaks for it.
void CPopup::showWholeText()
{
    setAccessibleName(m_labels.isEmpty() ? QString() : currentText());
    update();
}

QStringList CPopup::labels() const
{
    return m_labels;
}

bool CPopup::isSorted() const
{
    return m_sorted;
}

void CPopup::setSorted(bool sorted)
{
    m_sorted = sorted;
    sortShownOrder();
}

void CPopup::sortShownOrder()
{
    m_shownOrder.resize(static_cast<size_t>(m_labels.size()));
    // Indices are sorted, not texts, so sorting leaves the parameter's values alone: "Saw",
    // "Pulse", "Sine" give the order 1, 0, 2. Labels that compare equal keep their given order.
    std::iota(m_shownOrder.begin(), m_shownOrder.end(), 0);
    if (m_sorted)
        std::stable_sort(m_shownOrder.begin(), m_shownOrder.end(), [this](int left, int right) {
            return m_labels.at(left).compare(m_labels.at(right), Qt::CaseInsensitive) < 0;
        });
}

QStringList CPopup::shownLabels() const
{
    QStringList shown;
    for (int index : m_shownOrder)
        shown.append(m_labels.at(index));
    return shown;
}

int CPopup::currentSelection() const
{
    return m_selection;
}

QString CPopup::currentText() const
{
    if (m_selection >= 0 && m_selection < m_labels.size())
        return m_labels.at(m_selection);
    // Labels without a match for the selection give an empty text; the button's own text stands in
    // only when there are no labels.
    return m_labels.isEmpty() ? text() : QString();
}

QString CPopup::wholeText() const
{
    return currentText();
}

NS_ControlLook::TPlacedText CPopup::placedText(const QString& text) const
{
    return NS_ControlLook::placeMarkedText(font(), rect(), 2, text);
}

int CPopup::columnsCount() const
{
    return m_columns;
}
void CPopup::setColumnsCount(int columns)
{
    // The lower bound of 1 keeps the division by m_columns in buildGrid() valid.
    m_columns = std::clamp(columns, 1, kMaxColumns);
}
QSize CPopup::labelSize() const
{
    return m_labelSize;
}
void CPopup::setLabelSize(const QSize& size)
{
    m_labelSize = size;
}
bool CPopup::labelSizeToContents() const
{
    return m_labelSizeToContents;
}
void CPopup::setLabelSizeToContents(bool toContents)
{
    m_labelSizeToContents = toContents;
}
QColor CPopup::buttonTextColor() const
{
    return m_buttonTextColor;
}
void CPopup::setButtonTextColor(const QColor& color)
{
    m_buttonTextColor = color;
    update();
}
bool CPopup::grouping() const
{
    return m_grouping;
}
void CPopup::setGrouping(bool grouping)
{
    m_grouping = grouping;
}
bool CPopup::enableFocusRect() const
{
    return m_enableFocusRect;
}
void CPopup::setEnableFocusRect(bool enable)
{
    m_enableFocusRect = enable;
    update();
}
bool CPopup::greyOnDisable() const
{
    return m_greyOnDisable;
}
void CPopup::setGreyOnDisable(bool grey)
{
    m_greyOnDisable = grey;
    update();
}
int CPopup::tableId() const
{
    return m_tableId;
}
void CPopup::setTableId(int id)
{
    m_tableId = id;
}

int CPopup::currentFrame() const
{
    // With more than three frames, each selection has its own, held to the strip: with 6 frames,
    // selection 9 shows frame 5 and -1 shows frame 0. Otherwise only frames 0 and 2 are used.
    if (nSubImages() > 3)
        return std::clamp(m_selection, 0, nSubImages() - 1);
    return isDown() && nSubImages() > 2 ? 2 : 0;
}

QWidget* CPopup::openGrid() const
{
    return m_grid;
}

void CPopup::showValue(const NS_ControlBinding::TValue& value)
{
    // Kept for setSelection(), which adds it back: with a minimum of 1, the value 3 is index 2,
    // and index 2 is written as 3.
    m_minimum = value.min;
    showSelection(value.value - value.min);
}

void CPopup::setSelection(int index)
{
    // Without labels there is no upper limit to test against.
    if (index < 0 || (!m_labels.isEmpty() && index >= m_labels.size()))
        return;
    NS_ControlBinding::writeValue(this, m_minimum + index);
    showSelection(index);
}

void CPopup::showSelection(int index)
{
    // A value that comes back for the index already shown emits no second selectionChanged().
    if (index == m_selection)
        return;
    m_selection = index;
    showWholeText();
    emit selectionChanged(index);
}

// Replaces the on/off switching of the base: a click writes nothing by itself, and without labels
// it does nothing.
void CPopup::clickAction()
{
    if (m_labels.isEmpty())
        return;
    m_grid = buildGrid();
    placeGrid(m_grid);
    m_grid->show();
}

void CPopup::placeGrid(QWidget* grid) const
{
    // The size must be settled before the placing below reads it.
    grid->adjustSize();
    const QSize size = grid->size();
    const QRect button(mapToGlobal(QPoint(0, 0)), this->size());
    // screenAt() gives null when the button's centre lies on no screen; the widget's own screen
    // then serves.
    const QScreen* shown = QGuiApplication::screenAt(button.center());
    const QRect available = (shown ? shown : screen())->availableGeometry();
    QPoint place(button.left(), button.bottom() + 1);
    // QRect::bottom() is the last row inside, hence the + 1. On a screen ending at row 1079, a
    // button on rows 980 to 999 and a grid 100 high, 1000 + 100 passes 1080, so the grid opens
    // above, at 880.
    if (place.y() + size.height() > available.bottom() + 1)
        place.setY(button.top() - size.height());
    // The inner max() keeps the upper bound from falling below the lower one, which std::clamp()
    // does not allow. A grid wider than the screen starts at its left edge.
    place.setX(
        std::clamp(place.x(), available.left(), std::max(available.left(), available.right() + 1 - size.width())));
    place.setY(
        std::clamp(place.y(), available.top(), std::max(available.top(), available.bottom() + 1 - size.height())));
    grid->move(place);
}

// One button per label, in the shown order, row by row (column by column
// with grouping). A column is as wide as its widest label needs, and never
// narrower than the form's label size.
QWidget* CPopup::buildGrid()
{
    // Frameless: a window frame would push the grid past where it is placed.
    auto* grid = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    // Closing the grid in any way deletes it, so each click builds a new one.
    grid->setAttribute(Qt::WA_DeleteOnClose);
    grid->setFrameShape(QFrame::Box);
    grid->setObjectName(objectName() + QStringLiteral("Grid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    const int count = static_cast<int>(m_shownOrder.size());
    // Rounded up: 10 labels in 4 columns need 3 rows.
    const int rows = (count + m_columns - 1) / m_columns;
    const int height = gridItemHeight();
    std::vector<std::pair<QPushButton*, int>> itemColumns;
    std::vector<int> columnWidths(static_cast<size_t>(m_columns), m_labelSizeToContents ? 0 : m_labelSize.width());
    for (int position = 0; position < count; ++position) {
        const int index = m_shownOrder.at(static_cast<size_t>(position));
        auto* item = new QPushButton(m_labels.at(index), grid);
        item->setFlat(true);
        item->setCheckable(true);
        item->setChecked(index == m_selection);
        // index is the label's place in m_labels, not in the grid. Deletion on close is deferred,
        // so the handler can finish after close(). activated() is emitted even when the current
        // label is picked again, where selectionChanged() is not.
        connect(item, &QPushButton::clicked, grid, [this, grid, index] {
            grid->close();
            setSelection(index);
            emit activated(index);
        });
        // With 10 labels in 4 columns, position 5 lands in row 1, column 1, or with grouping in
        // row 2, column 1.
        const int row = m_grouping ? position % rows : position / m_columns;
        const int column = m_grouping ? position / rows : position % m_columns;
        layout->addWidget(item, row, column);
        int& width = columnWidths.at(static_cast<size_t>(column));
        width = std::max(width, gridItemWidth(*item));
        itemColumns.emplace_back(item, column);
    }
    // Widths are fixed only after the loop, once the widest label of each column is known.
    for (const auto& [item, column] : itemColumns)
        item->setFixedSize(columnWidths.at(static_cast<size_t>(column)), height);
    return grid;
}

// The label's text with the style's button margin on both sides.
int CPopup::gridItemWidth(const QPushButton& item)
{
    const int margin = item.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &item);
    return QFontMetrics(item.font()).horizontalAdvance(item.text()) + 2 * margin;
}

int CPopup::gridItemHeight() const
{
    const int textHeight = QFontMetrics(font()).height() + 4;
    // The form's height is only a minimum: a label height of 12 with a text height of 20 gives 20.
    return !m_labelSizeToContents && m_labelSize.isValid() ? std::max(m_labelSize.height(), textHeight) : textHeight;
}

bool CPopup::event(QEvent* event)
{
    return NS_ControlLook::showShortenedTextTip(
               *this, event, [this] { return placedText(currentText()); }, currentText())
           || COnOffButton::event(event);
}

void CPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (combinedImage().isNull())
        NS_ControlLook::drawValueWindow(painter, rect(), isEnabled());
    else
        paintFace(painter);
    QColor colour = m_buttonTextColor.isValid() ? m_buttonTextColor : NS_ControlLook::valueTextColor();
    // Grey replaces even a button text colour that was set.
    if (!isEnabled() && m_greyOnDisable)
        colour = NS_ControlLook::greyTextColor();
    const NS_ControlLook::TPlacedText placed = placedText(currentText());
    NS_ControlLook::drawPlacedText(painter, placed, colour, Qt::AlignCenter);
    if (placed.showMark)
        NS_ControlLook::drawMenuMark(painter, rect(), colour);
    // A valid focus colour is enough for a ring, even with m_enableFocusRect off; the default
    // colour serves when only the flag is set.
    if (hasFocus() && (m_enableFocusRect || focusColor().isValid())) {
        const QColor ring = focusColor().isValid() ? focusColor() : NS_ControlLook::defaultFocusColor();
        NS_ControlLook::drawFocusRing(painter, rect(), ring, false);
    }
}
