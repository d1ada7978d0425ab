#pragma once

#include "addons/detaildialogs/BoardForm.h"

// The detail window of a plug-in voice's element (editor 15): the board
// windows' rows on the normal element's addresses, which the window frame
// turns into the plug-in element's. It declares the notifier request and
// never sends it.
class PluginElementDetail : public BoardForm {
    Q_OBJECT

public:
    explicit PluginElementDetail(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                                 Qt::WindowFlags fl = {});

signals:
    void signalRegisterNotifier(QString, bool);
};
