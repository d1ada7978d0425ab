#pragma once

#include "addons/detaildialogs/DetailForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"

class CHotspotLabel;
class CSimpleNotifier;
class ITalvoVoiceData;
class QLabel;
class QMouseEvent;

// Every parameter of the drum key chosen in the drum key window (editor 21).
// The window is assigned to that key's channel and moves to each key the
// document announces; it shows the key's wave or the voice it plays, by the
// key's wave type, in a label that opens the matching list.
class DrumKeyDetail : public DetailForm {
    Q_OBJECT

public:
    explicit DrumKeyDetail(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                           Qt::WindowFlags fl = {});

signals:
    void signalRegisterNotifier(QString, bool);
    void signalInitialise();
    void signalUpdateTabs();
    void signalDrumWaveTypeSelect();
    void signalDrumVoiceSelect();

public slots:
    void connectMemAPI() override;
    void slotNoteChanged(int key);
    void slotWaveSelectClicked();
    void slotVoiceSelectClicked();
    void slotWaveChanged(int valueIgnored);
    void slotVoiceChanged(int valueIgnored);
    void slotWaveTypeChanged(int value);
    void cPullDownMenu2250_slotWaveTypeChanged(int valueIgnored);
    void OnEnterCompareMode(bool bEntering);
    // The EQ rows need nothing of the form: the window's update follows the type.
    void slotEQTypeChanged(int valueIgnored);

protected slots:
    void languageChange() override;

protected:
    void init() override;
    virtual void waveChangedImpl(CSimpleNotifier* notifier, CHotspotLabel* label);
    // A click on the background is swallowed, not passed to the dialog.
    void mousePressEvent(QMouseEvent* event) override;

private:
    ITalvoVoiceData* voiceData() const;
    void makeNotifier(CSimpleNotifier*& member, IMemAPI& api, ITalvoVoiceData& data, const char* address,
                      const char* slot);

    FormBuilder m_builder;
    CHotspotLabel* cWaveLabel2252 = nullptr;
    CHotspotLabel* cDrumVoiceSelect2253 = nullptr;
    QLabel* textLabel2288 = nullptr;
    QLabel* textLabel2289 = nullptr;

    CSimpleNotifier* m_waveNumberNotifier = nullptr;
    CSimpleNotifier* m_waveTypeNotifier = nullptr;
    CSimpleNotifier* m_voiceNumberNotifier = nullptr;
    CSimpleNotifier* m_eqTypeNotifier = nullptr;
};
