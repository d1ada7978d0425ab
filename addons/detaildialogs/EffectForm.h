#pragma once

#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/EffectPageRows.h"
#include "addons/shared/formbuilder/FormBuilder.h"

#include <span>

// What the four effect forms share: the effect page drawn from its rows at
// the fixed window size, the three signals the window frame connects by
// name, and the binding that has the population helper watch the effect
// type. Each form adds its own exceptions, pages, texts and addresses.
class EffectForm : public DetailForm {
    Q_OBJECT

public:
    // The class name is also the context of the form's texts.
    EffectForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl, const char* className,
               const char* block, const char* prefix, int firstNameLabel, const char* pageTitle);

signals:
    void signalRegisterNotifier(QString, bool);
    void signalInitialise();
    void signalUpdateTabs();

public slots:
    // Never asks for the tabs to be updated: the type's notifier does that.
    void connectMemAPI() override;

protected:
    // Builds the effect page, then the form's further rows, and runs the
    // form's own languageChange() and init(); called from the form's
    // constructor once its exceptions are made on m_page.
    void build(std::span<const FormRow> furtherRows = {});

    EffectPageRows m_page;
    FormBuilder m_builder;
};
