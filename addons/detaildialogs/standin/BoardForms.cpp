/*
 * Defines the constructors of the seven board windows through one macro, each passing its own name
 * and size to StandInForm.
 */
#include "addons/detaildialogs/standin/BoardForms.h"

namespace {

constexpr QSize kNarrow(487, 339);
constexpr QSize kWide(647, 339);

} // namespace

// The class name is turned into a string, so XQR715ZB passes "XQR715ZB" and, through kWide, 647 by
// 339.
#define VORN_BOARD_FORM(Board, size)                                                                                   \
  Board::Board(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)                                      \
      : StandInForm(parent, name, modal, fl, #Board, size)                                                             \
  {                                                                                                                    \
  }

// Uses the macro too, although the header writes this class out by hand.
VORN_BOARD_FORM(XQR715QH, kNarrow)
VORN_BOARD_FORM(XQR715KM, kNarrow)
VORN_BOARD_FORM(XQR715ZB, kWide)
VORN_BOARD_FORM(XQR715WQ, kNarrow)
VORN_BOARD_FORM(XQR715JL, kWide)
VORN_BOARD_FORM(XQR715GX, kNarrow)
VORN_BOARD_FORM(XQR715YN, kNarrow)

#undef VORN_BOARD_FORM
