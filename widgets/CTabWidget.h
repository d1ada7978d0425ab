#pragma once

#include "widgets/widgets_global.h"

#include <QTabWidget>

class QTabBar;

// A tab widget whose bar the windows reach directly.
class WIDGETS_EXPORT CTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit CTabWidget(QWidget* parent = nullptr, const QString& name = QString());
    ~CTabWidget() override;

    QTabBar* getTabBar() const;
};
