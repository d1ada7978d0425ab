#pragma once

#include <QObject>

class QTabBar;
class QTabWidget;

// Keeps every tab of a tab widget whole at the widget's width: a bar too wide
// in the window's font is drawn in a smaller size, down to the smallest
// readable one, so no scroll arrows hide a tab. The style may give the bar
// less than the widget's width, and pages may be added after the widget is
// shown: a bar cut at its own width fits that. Owned by the tab widget.
class TabBarFit : public QObject {
    Q_OBJECT

public:
    explicit TabBarFit(QTabWidget* tabs);

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitTo(int room);
    bool barCut() const;

    QTabWidget* m_tabs;
    QTabBar* m_bar;
};
