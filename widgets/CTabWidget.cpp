/*
 * Names the tab widget and hands out QTabWidget's own bar, not a copy.
 */
#include "widgets/CTabWidget.h"

#include <QTabBar>

CTabWidget::CTabWidget(QWidget* parent, const QString& name) : QTabWidget(parent)
{
    setObjectName(name);
}

CTabWidget::~CTabWidget() = default;

QTabBar* CTabWidget::getTabBar() const
{
    return tabBar();
}
