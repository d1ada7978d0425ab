#pragma once

#include "addons/detaildialogs/BoardForm.h"

// The native-parameter windows of the seven plug-in boards (editors 22 to
// 28). They differ only in their tables; the first also declares the
// notifier request, which it never sends, and a clean-up hook.
class XQR715QH : public BoardForm {
    Q_OBJECT

public:
    explicit XQR715QH(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                      Qt::WindowFlags fl = {});
    ~XQR715QH() override;

signals:
    void signalRegisterNotifier(QString, bool);

protected:
    virtual void destroy();
};

#define VORN_BOARD_FORM(Board)                                                                                         \
  class Board : public BoardForm {                                                                                     \
    Q_OBJECT                                                                                                           \
public:                                                                                                                \
    explicit Board(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,                          \
                   Qt::WindowFlags fl = {});                                                                           \
  }

VORN_BOARD_FORM(XQR715KM);
VORN_BOARD_FORM(XQR715ZB);
VORN_BOARD_FORM(XQR715WQ);
VORN_BOARD_FORM(XQR715JL);
VORN_BOARD_FORM(XQR715GX);
VORN_BOARD_FORM(XQR715YN);

#undef VORN_BOARD_FORM
