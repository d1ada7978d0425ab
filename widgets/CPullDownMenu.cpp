/*
 * Shows the text for a bound number and lets the user choose another from a menu. Indexes travel
 * both ways: showValue() subtracts the minimum from a value that arrives, and setSelection() adds
 * it again before writing. Both then go through showSelection(), which renews the label and emits
 * the signal only on a change. A left press, Space or Return calls dropMenu(), whose picked action
 * leads back to setSelection(). Painting replaces QLabel's own drawing but still reads its text,
 * alignment and palette.
 */
#include "widgets/CPullDownMenu.h"

#include "widgets/ControlBinding.h"
#include "widgets/ControlLook.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

CPullDownMenu::CPullDownMenu(QWidget* parent, const QString& name) : TBoundControl(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, NS_ControlLook::valueTextColor());
    setPalette(colours);
}

CPullDownMenu::~CPullDownMenu()
{
    disconnectBeforeDestruction();
}

void CPullDownMenu::setMenuItemList(const QString& items)
{
    m_items = NS_ControlBinding::itemTexts(items);
    showItemText();
}

QStringList CPullDownMenu::menuItems() const
{
    return m_items;
}

int CPullDownMenu::currentSelection() const
{
    return m_selection;
}

bool CPullDownMenu::enableFocusRect() const
{
    return m_enableFocusRect;
}

void CPullDownMenu::setEnableFocusRect(bool enable)
{
    m_enableFocusRect = enable;
    update();
}

QMenu* CPullDownMenu::openMenu() const
{
    return m_menu;
}

void CPullDownMenu::showValue(const NS_ControlBinding::TValue& value)
{
    // The minimum is kept for setSelection(), which needs it to turn an index back into a value:
    // with minimum 10, value 12 shows index 2, and picking index 3 writes 13.
    m_minimum = value.min;
    showSelection(value.value - value.min);
}

void CPullDownMenu::setSelection(int index)
{
    if (index < 0 || (!m_items.isEmpty() && index >= m_items.size()))
        return;
    NS_ControlBinding::writeValue(this, m_minimum + index);
    showSelection(index);
}

void CPullDownMenu::showSelection(int index)
{
    if (index == m_selection)
        return;
    m_selection = index;
    showItemText();
    emit selectionChanged(index);
}

// Without items the label keeps the text the form gave it.
void CPullDownMenu::showItemText()
{
    if (m_items.isEmpty())
        return;
    // showSelection() takes an index without a range check, so one outside the items gives an
    // empty label instead of a failing at().
    setText(m_selection >= 0 && m_selection < m_items.size() ? m_items.at(m_selection) : QString());
}

void CPullDownMenu::dropMenu()
{
    if (m_items.isEmpty())
        return;
    // popup() returns at once, so the menu must outlive this function: it lives on the heap,
    // deletes itself on closing, and the QPointer m_menu then turns null by itself.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int index = 0; index < m_items.size(); ++index) {
        QAction* action = menu->addAction(m_items.at(index));
        action->setCheckable(true);
        action->setChecked(index == m_selection);
        // The index travels with the action, so items with equal texts stay distinct.
        action->setData(index);
    }
    connect(menu, &QMenu::triggered, this, [this](QAction* action) { setSelection(action->data().toInt()); });
    m_menu = menu;
    menu->popup(mapToGlobal(QPoint(0, height())));
}

void CPullDownMenu::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    dropMenu();
}

void CPullDownMenu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space && event->key() != Qt::Key_Return) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    dropMenu();
}

QString CPullDownMenu::wholeText() const
{
    return text();
}

// A small dark value window, like the popups.
NS_ControlLook::TPlacedText CPullDownMenu::placedText(const QString& text) const
{
    return NS_ControlLook::placeMenuText(font(), rect(), 3, text);
}

bool CPullDownMenu::event(QEvent* event)
{
    return NS_ControlLook::showShortenedTextTip(
               *this, event, [this] { return placedText(text()); }, text())
           || QLabel::event(event);
}

void CPullDownMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    NS_ControlLook::drawValueWindow(painter, rect(), isEnabled());
    const QColor colour = isEnabled() ? palette().color(QPalette::WindowText) : NS_ControlLook::greyTextColor();
    const NS_ControlLook::TPlacedText placed = placedText(text());
    NS_ControlLook::drawPlacedText(painter, placed, colour, static_cast<int>(alignment()));
    if (placed.showMark)
        NS_ControlLook::drawMenuMark(painter, rect(), colour);
    if (m_enableFocusRect && hasFocus())
        NS_ControlLook::drawFocusRing(painter, rect(), NS_ControlLook::defaultFocusColor(), false);
}
