#pragma once

#include "addons/detaildialogs/DetailForm.h"
#include "addons/shared/formbuilder/FormBuilder.h"

#include <QString>

class CHotspotLabel;
class CSimpleNotifier;

// The detail window of one element of a normal voice (editors 1 to 4): seven
// pages of the element's parameters on "FE" addresses, so one form serves
// every element once the window is moved to the element's channel, and the
// name of the element's wave, which opens the wave list of the element.
class ELDetail : public DetailForm {
    Q_OBJECT

public:
    explicit ELDetail(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                      Qt::WindowFlags fl = {});

    int element() const { return m_element; }

signals:
    void signalRegisterNotifier(QString, bool);
    void signalInitialise();
    void signalUpdateTabs();
    void signalWaveTypeSelect(int);
    void signalSetEditChannel(int);

public slots:
    void connectMemAPI() override;
    // Any number is kept; a bound window moves to its channel at once.
    virtual void setElement(const int element);
    virtual void waveChangedNormal(int valueIgnored);
    virtual void slotWaveTypeClicked();

protected slots:
    void languageChange() override;

protected:
    void init() override;
    // Shows the display text of the notifier's value in the label.
    virtual void waveChangedImpl(CSimpleNotifier* notifier, CHotspotLabel* label);

private:
    int channel() const { return m_element - 1; }
    void watchWave(IMemAPI& api);

    FormBuilder m_builder;
    int m_element = 0;
    CSimpleNotifier* m_waveNotifier = nullptr;
};
