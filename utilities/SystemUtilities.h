#pragma once

#include "platform/zix/IUnknown.h"
#include "utilities/V_GUID.h"
#include "utilities/utilities_global.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>

class QColor;
class QPainter;
class QPoint;
class QSize;
class QWidget;
struct FSRef;

// Adds delta atomically and answers the value before the add; an add of 0 is
// the system's atomic read.
UTILITIES_EXPORT int32_t InterlockedExchangeAdd(int32_t* target, int32_t delta);

// Heap copies of texts for the host, freed with free() by the receiver. A null
// input gives the empty text; null only when memory runs out.
UTILITIES_EXPORT unsigned short* CreateOLEString(const unsigned short* text);
UTILITIES_EXPORT unsigned short* CreateOLEString(const QString& text);

// A plug-in instance of the type from the factory, initialised through
// IPlugInInitialise when it answers it; null when it cannot be made or
// refuses its initialisation.
UTILITIES_EXPORT IUnknown* CreateIUnknown(const V_GUID& type, const V_GUID& factory);

namespace NS_Utilities {

// System utilities.
UTILITIES_EXPORT bool mainThreadRunning();
UTILITIES_EXPORT bool aborted(int32_t code);
UTILITIES_EXPORT int wideStrLen(const unsigned short* text);
UTILITIES_EXPORT int modifierState();
UTILITIES_EXPORT void milisecondDelay(long ms);
UTILITIES_EXPORT bool cancelPopupWidgets();
UTILITIES_EXPORT void enumDirectory(QDir& folder, QStringList& files, bool recurse);
// Refuses no window: answers the window it is given.
UTILITIES_EXPORT QWidget* checkForSystemLimit(QWidget* widget, const char* name, bool flag);

// Module location and help documents. The path of the resources folder of the
// bundle with the identifier (the main bundle's when none has it), without a
// trailing "/"; a null text when there is no resources folder.
UTILITIES_EXPORT QString moduleLocation(const QString* bundleIdentifier);
// Opens fileName from the folder that holds the resources folder; a name that
// would lead out of that folder is refused like a missing document.
UTILITIES_EXPORT void ShowHelpDocumentation(const QString& caption, QWidget* parent, const QString& fileName,
                                            const QString* bundleIdentifier);
UTILITIES_EXPORT bool LaunchHelpSystem(const QString& path, QWidget* parent);
UTILITIES_EXPORT int32_t FinderLaunch(long count, FSRef* refs);

// Widget and image operations.
UTILITIES_EXPORT int numberOfWidgets(QWidget* widget);
UTILITIES_EXPORT QPixmap loadPixmap(const QString& name);
UTILITIES_EXPORT void drawPartialPixmap(QPainter& painter, const QPoint& cell, const QPixmap& strip, const QSize& grid,
                                        const QPoint* at);
UTILITIES_EXPORT void createDisabledImage(QWidget* widget, QPixmap* out);
UTILITIES_EXPORT void hideShowWidgets(bool hide, QWidget* widget, bool finish);
UTILITIES_EXPORT QImage applyGreyTransformation(const QPixmap& pixmap);
UTILITIES_EXPORT QImage applyFocusHilite(const QColor& color, const QPixmap& pixmap);

} // namespace NS_Utilities
