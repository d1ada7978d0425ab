#pragma once

#include "addons/detaildialogs/BoardLayout.h"
#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/forms/BoardParametersForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"

// A window of parameter rows built from its table: the plug-in boards'
// native parameters and the plug-in element. It holds no logic beyond its
// widgets, texts and addresses; once bound it asks the window frame to set
// itself up and to refresh the page shown.
class BoardForm : public DetailForm {
    Q_OBJECT

public:
    BoardForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl,
              const BoardTables::FormDescription& form);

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
    const BoardTables::FormDescription& m_form;
    BoardLayout m_layout;
    FormBuilder m_builder;
};
