#pragma once

#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/forms/EffectPageRows.h"
#include "addons/shared/FormBuilder.h"

// The chorus of the voice being edited: its type and sixteen parameters on
// the first page, the return level, pan and send to the reverb on the second.
class Chorus : public DetailForm {
    Q_OBJECT

public:
    explicit Chorus(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});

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

private:
    EffectPageRows m_page;
    FormBuilder m_builder;
};
