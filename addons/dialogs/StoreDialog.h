#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>
#include <QList>
#include <QString>

class IMemAPI;
class ITalvoVoiceData;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Store Voice": writes the edit buffer, under the name the user gives it,
// into a slot of a user bank of the edit voice's kind. Modal; it deletes
// itself once its run has ended.
class StoreDialog : public QDialog {
    Q_OBJECT
public:
    explicit StoreDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                         Qt::WindowFlags flags = {});

    const FormBuilder& form() const { return m_form; }

    virtual void init();
    // The form has none of its own; its editor wrapper answers the document's.
    virtual IMemAPI* memapi() const;
    virtual void updateVoiceList();

public slots:
    virtual void execute();
    virtual void CancelButton_clicked();
    virtual void StoreButton_clicked();
    virtual void MemBankComboBox_activated(int);
    virtual void OnEditVoiceNameChanged(const QString& name, int);
    virtual void checkInputVoiceName(const QString& text);

protected slots:
    virtual void languageChange();

private:
    ITalvoVoiceData* voiceData() const;
    // The bank of the chosen entry of the bank list, or -1 without one.
    int chosenBank() const;
    QTreeWidgetItem* selectedRow() const;
    // Store is off while no slot is chosen, so the user sees one is needed.
    void enableStore();
    void fillBankList(ITalvoVoiceData& data, const QString& editBankName);
    bool storeAs(ITalvoVoiceData& data, const QString& name, int bank, int voice);

    FormBuilder m_form;
    QLineEdit* m_nameEdit;
    QComboBox* m_bankList;
    QTreeWidget* m_voiceList;
    QPushButton* m_storeButton;
    // The bank of each entry of the bank list, entry k at k.
    QList<int> m_bankIndexes;
    // The name shown at opening, restored after a refused name.
    QString m_initialName;
};
