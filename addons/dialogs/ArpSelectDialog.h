#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>
#include <QString>

class IMemAPI;
class VListBox;

// One list for the arpeggio type or the audition phrase: every value of one
// parameter by its display text. A highlighted entry is written at once, so
// it can be heard; OK keeps it, Cancel puts the value of the opening back.
// Modal; it deletes itself once its run has ended.
class ArpSelectDialog : public QDialog {
    Q_OBJECT
public:
    // The value "No Type" stands for.
    static constexpr int kNoType = 16383;

    explicit ArpSelectDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                             Qt::WindowFlags flags = {});

    const FormBuilder& form() const { return m_form; }

    // The form has none of its own; its editor wrappers answer them.
    virtual IMemAPI* memapi() const;
    virtual QString memAddr() const;
    virtual bool queryRange() const;
    virtual QString caption() const;
    // The parameter's range, asked of the memory interface when queryRange()
    // says so; 0 to 0 otherwise.
    virtual int minParamUser() const;
    virtual int maxParamUser() const;
    virtual int minParamPreset() const;
    virtual int maxParamPreset() const;

public slots:
    virtual void execute();
    virtual void selectBank(int entry);
    virtual void updateList(int value);
    virtual void selectVoice(int);
    virtual void setArpValue(int value);
    virtual void getArpValue(int& value, int& minVal, int& maxVal);
    void accept() override;
    void reject() override;
    virtual void updateFromList();

protected slots:
    virtual void languageChange();

private:
    enum BankEntry { kPresetEntry = 0, kUserEntry = 1, kNoTypeEntry = 2 };

    int rangeEnd(bool maximum) const;
    void fillValues(int value);

    FormBuilder m_form;
    VListBox* m_list;
    int m_savedValue = 0;
};
