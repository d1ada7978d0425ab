#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"

#include <QWidget>

#include <array>
#include <memory>

class CEnvelopeEdit;
class CEQEdit;
class CFilterEdit;
class CKeyboard;
class CSimpleNotifier;
class ITalvoVoiceData;

// The drum key window: edits one key of a drum voice at a time, the
// document's current drum key, which the user picks on the keyboard along its
// top. Every control is bound to an "FE" address, so rebinding the window to
// another channel moves it to another key. The editor extension supplies the
// memory interface; until then every slot that needs it does nothing.
class DrumKey : public QWidget {
    Q_OBJECT

public:
    explicit DrumKey(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});
    ~DrumKey() override;

    virtual void initComboBoxesFromMemAPI();
    virtual IMemAPI* memapi() const;

    const FormBuilder& form() const { return *m_form; }
    // Null until connectMemAPI.
    CKeyboard* keyboard() const { return m_keyboard; }

public slots:
    virtual void connectMemAPI();
    virtual void waveTypeChanged(int value);
    virtual void waveChanged(int value);
    virtual void voiceChanged(int value);
    virtual void eqTypeChanged(int value);
    virtual void outputChanged(int value);
    virtual void cHotspotLabelDrumKeyWave_hotspotClicked();
    virtual void cHotspotLabelDrumKeyVoiceType_hotspotClicked();
    virtual void CPullDownMenuDrumKeyWaveType_valueChanged(int value);
    virtual void CPullDownMenuDrumKeyKeyOutput_valueChanged(int value);
    virtual void kbdOn(int note);
    virtual void kbdOff(int note);
    virtual void slotDetailButtonClicked();
    virtual void OnEnterCompareMode(bool on);
    virtual void OnEditBufferLoaded(short bank, short voice);
    virtual void alternateGroupChanged(int value);

protected slots:
    virtual void languageChange();

signals:
    void openWaveSelect();
    void openVoiceSelect();
    void detailClick();

protected:
    virtual void init();

    // The document object behind memapi(), or null when any link is missing.
    ITalvoVoiceData* voiceData() const;

private:
    // The notifiers connectMemAPI makes, in creation order.
    enum Notifier {
        kWaveNumber,
        kWaveType,
        kVoiceNumber,
        kEqType,
        kInsEffSwitch,
        kOutputSelect,
        kAlternateGroup,
        kNotifierCount
    };

    void buildForm();
    void makeKeyboard();
    void createNotifiers(IMemAPI& api, int channel);
    void connectDocumentSignals(IMemAPI& api);
    void selectKey(IMemAPI& api, int channel);
    int notifierValue(Notifier which) const;
    bool isComparing() const;

    std::unique_ptr<FormBuilder> m_form;
    CFilterEdit* m_filterGraph = nullptr;
    CEnvelopeEdit* m_envelopeGraph = nullptr;
    CEQEdit* m_eqGraph = nullptr;
    CKeyboard* m_keyboard = nullptr;
    std::array<CSimpleNotifier*, kNotifierCount> m_notifiers{};
};
