#pragma once

#include "addons/detaildialogs/DetailForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"

class CHotspotLabel;
class CSimpleNotifier;

// The arpeggio window of the three voice kinds (editors 8, 13, 19): the type
// bank, the type name, which opens the type list, and twelve parameter rows.
// The type name always follows the voice kind in the edit buffer, whatever
// kind the window edits, so the window watches the type and bank of all three.
class Arpeggio : public DetailForm {
    Q_OBJECT

public:
    explicit Arpeggio(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                      Qt::WindowFlags fl = {});

signals:
    void signalRegisterNotifier(QString, bool);
    void signalInitialise();
    void signalArpTypeSelect();
    void signalUpdateTabs();
    void signalArpSFAssignTypeSelect(int);

public slots:
    void connectMemAPI() override;
    void slotArpTypeClicked();
    void arpChangedNormal(int valueIgnored);
    void arpChangedDrum(int valueIgnored);
    void arpChangedPlugin(int valueIgnored);

protected slots:
    void languageChange() override;

protected:
    void init() override;
    // Shows the display text of the value notifier's value in the label when
    // that notifier watches the kind of voice in the edit buffer.
    virtual void arpChangedImpl(CSimpleNotifier* value, CSimpleNotifier* address, CHotspotLabel* label);

private:
    CHotspotLabel* typeLabel() const;

    FormBuilder m_builder;
    CSimpleNotifier* m_arpTypeNotifierNormal = nullptr;
    CSimpleNotifier* m_arpTypeNotifierDrum = nullptr;
    CSimpleNotifier* m_arpTypeNotifierPlugin = nullptr;
    CSimpleNotifier* m_arpBankNotifierNormal = nullptr;
    CSimpleNotifier* m_arpBankNotifierDrum = nullptr;
    CSimpleNotifier* m_arpBankNotifierPlugin = nullptr;
};
