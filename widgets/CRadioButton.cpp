#include "widgets/CRadioButton.h"

#include "widgets/ControlBinding.h"
#include "widgets/ControlLook.h"

#include <QButtonGroup>
#include <QPainter>

CRadioButton::CRadioButton(QWidget* parent, const QString& name) : TBoundControl(parent)
{
    setObjectName(name);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    if (QButtonGroup* group =
            parent ? parent->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
        m_radioValue = static_cast<int>(group->buttons().size());
        group->addButton(this);
    }
}

CRadioButton::~CRadioButton()
{
    disconnectBeforeDestruction();
}

int CRadioButton::radioValue() const
{
    return m_radioValue;
}
void CRadioButton::setRadioValue(int value)
{
    m_radioValue = value;
}

void CRadioButton::setCombinedImage(const QPixmap& image)
{
    m_image.setImage(image);
    update();
}
int CRadioButton::nSubImages() const
{
    return m_image.count();
}
void CRadioButton::setNSubImages(int count)
{
    m_image.setCount(count);
    update();
}

int CRadioButton::currentFrame() const
{
    if (isDown() && m_image.count() > 2)
        return 2;
    return isChecked() && m_image.count() > 1 ? 1 : 0;
}

QButtonGroup* CRadioButton::buttonGroup() const
{
    return group();
}

void CRadioButton::showValue(const NS_ControlBinding::TValue& value)
{
    showChosen(value.value == m_radioValue);
}

// Becoming chosen by a click or by code writes the radio value; a refresh is silent.
void CRadioButton::checkStateSet()
{
    m_stateSet = true;
    if (isChecked())
        NS_ControlBinding::writeValue(this, m_radioValue);
    update();
}

void CRadioButton::nextCheckState()
{
    // A click of the mouse changes the state with checkStateSet() held back,
    // a click() in code does not: the choice is written once either way.
    m_stateSet = false;
    const bool wasChecked = isChecked();
    // An exclusive group unchooses its previous radio through this call.
    QButtonGroup* own = group();
    if (own && own->exclusive())
        QAbstractButton::nextCheckState();
    else if (!wasChecked)
        setChecked(true);
    if (!m_stateSet && !wasChecked && isChecked()) {
        NS_ControlBinding::writeValue(this, m_radioValue);
        update();
    }
}

void CRadioButton::showChosen(bool chosen)
{
    if (chosen == isChecked())
        return;
    QButtonGroup* own = group();
    // An exclusive group never lets its chosen button go by itself.
    const bool exclusive = own && own->exclusive();
    if (exclusive && !chosen)
        own->setExclusive(false);
    setChecked(chosen);
    if (exclusive && !chosen)
        own->setExclusive(true);
}

void CRadioButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    NS_ControlLook::fillPictureBackground(painter, *this);
    if (m_image.isNull())
        NS_ControlLook::drawRadio(painter, rect(), isChecked(), isEnabled());
    else
        m_image.draw(painter, QRect(QPoint(0, 0), m_image.frameSize()), currentFrame(), !isEnabled());
    if (!text().isEmpty()) {
        const QColor colour = isEnabled() ? palette().color(QPalette::ButtonText) : NS_ControlLook::greyTextColor();
        NS_ControlLook::drawText(painter, rect(), text(), colour, Qt::AlignCenter);
    }
}

QSize CRadioButton::sizeHint() const
{
    return m_image.isNull() ? QSize(16, 16) : m_image.frameSize();
}
