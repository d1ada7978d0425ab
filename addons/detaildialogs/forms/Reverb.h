#pragma once

#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/forms/EffectPageRows.h"
#include "addons/shared/FormBuilder.h"

// The reverb of the voice being edited: its type and sixteen parameters on
// the first page, the return level and pan on the second.
class Reverb : public DetailForm {
    Q_OBJECT

public:
    explicit Reverb(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});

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
