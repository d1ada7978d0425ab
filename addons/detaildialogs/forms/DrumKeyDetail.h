#pragma once

#include "addons/detaildialogs/standin/StandInForm.h"

// Stand-in of the detail window of the current drum key (editor 21).
class DrumKeyDetail : public StandInForm {
    Q_OBJECT

public:
    explicit DrumKeyDetail(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                           Qt::WindowFlags fl = {});

signals:
    void signalRegisterNotifier(QString, bool);
    void signalDrumWaveTypeSelect();
    void signalDrumVoiceSelect();
};
