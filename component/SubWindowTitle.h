#pragma once

#include "component/genericeditor_global.h"

class QMdiSubWindow;
class QString;

// The title bar of an editor window in the workspace. The title bar of a
// narrow window leaves too little room beside its buttons, and a title cut to
// one letter names nothing: such a frame is widened until its title shows
// whole, and stays at least that wide. The window inside keeps its own size.
namespace NS_SubWindowTitle {

// How many pixels the title bar's label lacks for the whole title; 0 when it fits.
GENERICEDITOR_EXPORT int missingWidth(const QMdiSubWindow& frame, const QString& title);
void widenToShowTitle(QMdiSubWindow& frame);

} // namespace NS_SubWindowTitle
