#pragma once

#include "addons/detaildialogs/DetailForm.h"

// (forms helper) placeholder until the forms helper lands.
class InsertionEFA : public DetailForm {
    Q_OBJECT

public:
    explicit InsertionEFA(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                          Qt::WindowFlags fl = {});

signals:
    void signalRegisterNotifier(QString, bool);
    void signalInitialise();
    void signalUpdateTabs();

public slots:
    void connectMemAPI() override;

protected slots:
    void languageChange() override;

protected:
    void init() override;
};
