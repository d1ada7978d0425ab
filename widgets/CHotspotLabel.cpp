/*
 * Turns a press and a release of the same hot button inside the spot into hotspotClicked().
 * m_pressed carries the button from one event to the other; events that make no click go on to
 * CLabelDisplay.
 */
#include "widgets/CHotspotLabel.h"

#include <QMouseEvent>

CHotspotLabel::CHotspotLabel(QWidget* parent, const QString& name) : CLabelDisplay(parent, name)
{
}

CHotspotLabel::~CHotspotLabel() = default;

QRect CHotspotLabel::hotSpot() const
{
    return m_hotSpot;
}
void CHotspotLabel::setHotSpot(const QRect& spot)
{
    m_hotSpot = spot;
}
Qt::MouseButtons CHotspotLabel::hotButtons() const
{
    return m_hotButtons;
}
void CHotspotLabel::setHotButtons(Qt::MouseButtons buttons)
{
    m_hotButtons = buttons;
}

bool CHotspotLabel::isHot(const QMouseEvent* event) const
{
    const QRect spot = m_hotSpot.isValid() ? m_hotSpot : rect();
    return (m_hotButtons & event->button()) && spot.contains(event->position().toPoint());
}

void CHotspotLabel::mousePressEvent(QMouseEvent* event)
{
    if (!isHot(event)) {
        CLabelDisplay::mousePressEvent(event);
        return;
    }
    event->accept();
    m_pressed = event->button();
}

void CHotspotLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Judged before m_pressed is cleared below. A release outside the spot clears it too, while
    // the release of another button leaves the pending press alone.
    const bool clicked = event->button() == m_pressed && isHot(event);
    if (event->button() == m_pressed)
        m_pressed = Qt::NoButton;
    if (!clicked) {
        CLabelDisplay::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    emit hotspotClicked();
}
