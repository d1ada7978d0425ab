#pragma once

#include "addons/detaildialogs/DetailForm.h"

#include <QSize>

class QLabel;
class QTabWidget;

// What the window frame relies on of a detail form that arrives later: its
// name, its fixed size, one page saying so, and the start of the helpers once
// bound. Each form adds the signals it sends beside these two.
class StandInForm : public DetailForm {
    Q_OBJECT

public:
    StandInForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl, const char* className, QSize size);

signals:
    void signalInitialise();
    void signalUpdateTabs();

public slots:
    // Nothing without a memory interface.
    void connectMemAPI() override;

protected slots:
    void languageChange() override;

protected:
    void init() override;

private:
    QTabWidget* m_tabWidget;
    QLabel* m_notice;
};
