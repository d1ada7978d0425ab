#pragma once

#include "addons/lfo/forms/CtrlSetWindowForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"

#include <QString>
#include <QWidget>

#include <memory>

// A controller-set window of one voice kind, built from its form tables: sets
// of source, depth and destination whose controls each show and edit their
// own parameter; the window itself only fills the popups' lists and greys
// them while comparing. The window template derives from it and supplies the
// memory interface; until then every operation that needs it does nothing.
class CtrlSetForm : public QWidget {
    Q_OBJECT

public:
    virtual IMemAPI* memapi() const;

    // The control the form created under that object name, or null.
    QWidget* find(const QString& name) const;

public slots:
    virtual void OnEnterCompareMode(bool on);
    virtual void connectMemAPI();
    virtual void initComboBoxesFromMemAPI();

protected:
    CtrlSetForm(const CtrlSetFormTables& tables, QWidget* parent, const char* name, Qt::WindowFlags fl);
    ~CtrlSetForm() override;

protected slots:
    virtual void languageChange();

private:
    const CtrlSetFormTables m_tables;
    std::unique_ptr<FormBuilder> m_builder;
};
