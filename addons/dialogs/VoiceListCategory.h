#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>

// "Voice List" by category or bank, sub bank and program: a fixed form that
// reads and writes nothing; OK and Cancel only close it. Modal; it deletes
// itself once closed.
class VoiceListCategory : public QDialog {
    Q_OBJECT
public:
    explicit VoiceListCategory(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                               Qt::WindowFlags flags = {});

    const FormBuilder& form() const { return m_form; }

public slots:
    virtual void execute();
    virtual void languageChange();

private:
    FormBuilder m_form;
};
