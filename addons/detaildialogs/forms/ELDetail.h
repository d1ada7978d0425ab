#pragma once

#include "addons/detaildialogs/standin/StandInForm.h"

// Stand-in of the detail window of one element of a normal voice (editors 1
// to 4): it edits the channel of its element.
class ELDetail : public StandInForm {
    Q_OBJECT

public:
    explicit ELDetail(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                      Qt::WindowFlags fl = {});

    // The element, 1 to 4; a bound window moves to its channel at once.
    void setElement(int element);
    int element() const { return m_element; }

signals:
    void signalRegisterNotifier(QString, bool);
    void signalWaveTypeSelect(int);
    void signalSetEditChannel(int);

public slots:
    void connectMemAPI() override;

private:
    int channel() const { return m_element - 1; }

    int m_element = 0;
};
