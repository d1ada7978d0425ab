#pragma once

#include "addons/detaildialogs/standin/StandInForm.h"

// Stand-in of the arpeggio window of the three voice kinds (editors 8, 13, 19).
class Arpeggio : public StandInForm {
    Q_OBJECT

public:
    explicit Arpeggio(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                      Qt::WindowFlags fl = {});

signals:
    void signalRegisterNotifier(QString, bool);
    void signalArpTypeSelect();
    void signalArpSFAssignTypeSelect(int);
};
