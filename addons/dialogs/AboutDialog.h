#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>

// "About": the editor's icon, name and version, the copyright line and the
// trademark lines of the plug-in technology and of total recall. Modal; it
// deletes itself once closed.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                         Qt::WindowFlags flags = {});

    const FormBuilder& form() const { return m_form; }

public slots:
    virtual void execute();

protected slots:
    virtual void languageChange();

private:
    FormBuilder m_form;
};
