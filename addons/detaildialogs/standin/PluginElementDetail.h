/*
 * Declares the plug-in element window, which takes its page and its binding from StandInForm and
 * adds one signal.
 */
#pragma once

#include "addons/detaildialogs/standin/StandInForm.h"

// Stand-in of the plug-in element window (editor 15).
class PluginElementDetail : public StandInForm {
    Q_OBJECT

public:
    explicit PluginElementDetail(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                                 Qt::WindowFlags fl = {});

signals:
    void signalRegisterNotifier(QString, bool);
};
