#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>
#include <QString>

class IMemAPI;
class ParsedAddress;
class VListBox;

// "Wave Select": every wave of an element or of the current drum key by its
// display text. A highlighted wave is written at once, so it can be heard;
// OK keeps it, Cancel puts the wave of the opening back. Modal; it deletes
// itself once its run has ended.
class WaveSelectDialog : public QDialog {
    Q_OBJECT
public:
    explicit WaveSelectDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                              Qt::WindowFlags flags = {});

    const FormBuilder& form() const { return m_form; }

    // The form has none of its own; its editor wrappers answer them.
    virtual IMemAPI* memapi() const;
    virtual QString memAddr() const;
    // 1 to 4 chooses an element of a normal voice; anything else is ignored,
    // and the dialog stays on the current drum key.
    virtual void setNormalElement(int element);
    virtual void init();

public slots:
    virtual void execute();
    virtual void updateList(int value);
    virtual void selectVoice(int);
    virtual void setWaveValue(int value);
    virtual void getWaveValue(int& value, int& minimum, int& maximum);
    void accept() override;
    void reject() override;
    virtual void updateFromList();

protected slots:
    virtual void languageChange();

private:
    static constexpr int kNoElement = -1;

    // The element of the run, or kNoElement without one to read or write.
    int chooseElement() const;

    FormBuilder m_form;
    VListBox* m_list;
    int m_savedValue = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_element = kNoElement;
    int m_normalElement = 0;
};
