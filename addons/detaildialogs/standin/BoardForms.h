#pragma once

#include "addons/detaildialogs/standin/StandInForm.h"

// Stand-ins of the native-parameter windows of the seven plug-in boards
// (editors 22 to 28). They differ in name and size; only the first also
// declares the notifier request.
#define VORN_BOARD_FORM(Board)                                                                                         \
  class Board : public StandInForm {                                                                                   \
    Q_OBJECT                                                                                                           \
public:                                                                                                                \
    explicit Board(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,                          \
                   Qt::WindowFlags fl = {});                                                                           \
  }

class XQR715QH : public StandInForm {
    Q_OBJECT

public:
    explicit XQR715QH(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                      Qt::WindowFlags fl = {});

signals:
    void signalRegisterNotifier(QString, bool);
};

VORN_BOARD_FORM(XQR715KM);
VORN_BOARD_FORM(XQR715ZB);
VORN_BOARD_FORM(XQR715WQ);
VORN_BOARD_FORM(XQR715JL);
VORN_BOARD_FORM(XQR715GX);
VORN_BOARD_FORM(XQR715YN);

#undef VORN_BOARD_FORM
