/*
 * Builds a named widget that stays out of focus and mouse handling.
 */
#include "widgets/StateDisplayWidget.h"

StateDisplayWidget::StateDisplayWidget(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    // Clicks reach whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

StateDisplayWidget::~StateDisplayWidget() = default;
