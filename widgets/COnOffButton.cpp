/*
 * Shows a parameter as an on/off state and writes it on a click. A click reaches clickAction(),
 * which writes the target value and then calls setOn(); a value from the parameter comes through
 * showValue() to setOn() as well. Both end in showState(), the one place that changes m_on and
 * emits stateChanged().
 */
#include "widgets/COnOffButton.h"

#include "widgets/ControlBinding.h"
#include "widgets/ControlLook.h"

#include <QPainter>
#include <QSignalBlocker>

COnOffButton::COnOffButton(QWidget* parent, const QString& name) : TBoundControl(parent)
{
    setObjectName(name);
    // clickAction() is virtual, so this connection also reaches the version of a derived class.
    connect(this, &QAbstractButton::clicked, this, &COnOffButton::clickAction);
}

COnOffButton::~COnOffButton()
{
    disconnectBeforeDestruction();
}

void COnOffButton::setCombinedImage(const QPixmap& image)
{
    m_image.setImage(image);
    update();
}

int COnOffButton::nSubImages() const
{
    return m_image.count();
}

void COnOffButton::setNSubImages(int count)
{
    m_image.setCount(count);
    update();
}

int COnOffButton::currentFrame() const
{
    // The held-down frame needs at least three frames. With two, a held button keeps showing its
    // on or off frame; with one, the result is 0.
    if (isDown() && m_image.count() > 2)
        return 2;
    return m_on && m_image.count() > 1 ? 1 : 0;
}

const CCombinedImage& COnOffButton::combinedImage() const
{
    return m_image;
}

QColor COnOffButton::focusColor() const
{
    return m_focusColor;
}
void COnOffButton::setFocusColor(const QColor& color)
{
    m_focusColor = color;
    update();
}
bool COnOffButton::isToggleButton() const
{
    return isCheckable();
}
void COnOffButton::setToggleButton(bool toggle)
{
    setCheckable(toggle);
    if (toggle) {
        // Only Qt's check state catches up with m_on here; the shown state stays the same, so
        // toggled must not be emitted.
        const QSignalBlocker blocker(this);
        setChecked(m_on);
    }
}
bool COnOffButton::commandMode() const
{
    return m_commandMode;
}
void COnOffButton::setCommandMode(bool command)
{
    m_commandMode = command;
}
bool COnOffButton::invertedLogic() const
{
    return m_invertedLogic;
}
void COnOffButton::setInvertedLogic(bool inverted)
{
    m_invertedLogic = inverted;
}
bool COnOffButton::isOn() const
{
    return m_on;
}

void COnOffButton::setOn(bool on)
{
    // A checkable button's own setChecked() tells toggled; checkStateSet() the rest.
    if (isCheckable())
        setChecked(on);
    else
        showState(on, true);
}

void COnOffButton::toggle()
{
    setOn(!m_on);
}

void COnOffButton::showState(bool on, bool tellToggled)
{
    // An unchanged state stops here, so a repeated setOn() emits nothing.
    if (on == m_on)
        return;
    m_on = on;
    update();
    if (tellToggled)
        emit toggled(on);
    emit stateChanged(on ? On : Off);
}

// Qt's own check state follows the shown state only; the click decides.
void COnOffButton::nextCheckState()
{
}

// Qt calls this from setChecked() and emits toggled itself, hence the false.
void COnOffButton::checkStateSet()
{
    showState(isChecked(), false);
}

void COnOffButton::clickAction()
{
    if (m_commandMode || !memAPIReady() || !m_memApi) {
        if (isCheckable())
            toggle();
        return;
    }
    const auto read = NS_ControlBinding::readValue(this);
    if (!read)
        return;
    // With a range of 0 to 127, a click on an off button writes 127, or 0 with inverted logic.
    const int onValue = m_invertedLogic ? read->min : read->max;
    const int offValue = m_invertedLogic ? read->max : read->min;
    const int target = m_on ? offValue : onValue;
    // The shown state flips only when the write reports success.
    if (NS_ControlBinding::writeValue(this, target))
        setOn(!m_on);
}

void COnOffButton::showValue(const NS_ControlBinding::TValue& value)
{
    // The second != swaps the result for inverted logic: with a minimum of 0, the value 5 is on
    // normally and off when inverted.
    setOn((value.value != value.min) != m_invertedLogic);
}

void COnOffButton::paintFace(QPainter& painter)
{
    // The picture keeps its frame size at the top left, while the painted button fills the whole
    // widget.
    if (m_image.isNull())
        NS_ControlLook::drawButton(painter, rect(), m_on, isDown(), isEnabled());
    else
        m_image.draw(painter, QRect(QPoint(0, 0), m_image.frameSize()), currentFrame(), !isEnabled());
}

void COnOffButton::paintFocus(QPainter& painter)
{
    if (hasFocus() && m_focusColor.isValid())
        NS_ControlLook::drawFocusRing(painter, rect(), m_focusColor, false);
}

void COnOffButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFace(painter);
    if (!text().isEmpty()) {
        const QColor colour = isEnabled() ? palette().color(QPalette::ButtonText) : NS_ControlLook::greyTextColor();
        NS_ControlLook::drawText(painter, rect(), text(), colour, Qt::AlignCenter);
    }
    paintFocus(painter);
}
