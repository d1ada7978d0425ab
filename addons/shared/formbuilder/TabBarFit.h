#pragma once

#include <QObject>

class QTabWidget;

// Keeps every tab of a tab widget whole at the widget's width: a bar too wide
// in the window's font is drawn in a smaller size, down to the smallest
// readable one, so no scroll arrows hide a tab. Owned by the tab widget.
class TabBarFit : public QObject {
    Q_OBJECT

public:
    explicit TabBarFit(QTabWidget* tabs);

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* m_tabs;
};
