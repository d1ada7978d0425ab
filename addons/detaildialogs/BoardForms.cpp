/*
 * Ties each of the seven board windows to its own table and leaves all building to BoardForm.
 */
#include "addons/detaildialogs/BoardForms.h"

XQR715QH::XQR715QH(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : BoardForm(parent, name, modal, fl, BoardTables::kQH)
{
}

XQR715QH::~XQR715QH()
{
    // Called from a destructor, this reaches the class's own destroy, never an override in a
    // derived class, whose part is already gone.
    destroy();
}

void XQR715QH::destroy()
{
}

// The header undefines its macro of the same name, which declares the classes, so this one can
// define their constructors.
#define VORN_BOARD_FORM(Board, table)                                                                                  \
  Board::Board(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)                                      \
      : BoardForm(parent, name, modal, fl, BoardTables::table)                                                         \
  {                                                                                                                    \
  }

VORN_BOARD_FORM(XQR715KM, kKM)
VORN_BOARD_FORM(XQR715ZB, kZB)
VORN_BOARD_FORM(XQR715WQ, kWQ)
VORN_BOARD_FORM(XQR715JL, kJL)
VORN_BOARD_FORM(XQR715GX, kGX)
VORN_BOARD_FORM(XQR715YN, kYN)

#undef VORN_BOARD_FORM
