#pragma once

#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/forms/EffectPageRows.h"
#include "addons/shared/FormBuilder.h"

// The second insertion effect of the voice being edited, laid out as the
// first one, on the second insertion block.
class InsertionEFB : public DetailForm {
    Q_OBJECT

public:
    explicit InsertionEFB(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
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
