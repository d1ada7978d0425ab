#pragma once

#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/forms/EffectPageRows.h"
#include "addons/shared/FormBuilder.h"

// The first insertion effect of the voice being edited: its type and the
// sixteen parameters of the effect block, drawn for a normal voice; the
// window frame's population helper rewrites the addresses for the others.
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

private:
    EffectPageRows m_page;
    FormBuilder m_builder;
};
