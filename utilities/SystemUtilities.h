#pragma once

#include "platform/zix/IUnknown.h"
#include "utilities/V_GUID.h"
#include "utilities/utilities_global.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

// Adds delta atomically and answers the value before the add; an add of 0 is
// the system's atomic read.
UTILITIES_EXPORT int32_t InterlockedExchangeAdd(int32_t* target, int32_t delta);

// Heap copies of texts for the host, freed with free() by the receiver.
UTILITIES_EXPORT unsigned short* CreateOLEString(const unsigned short* text);
UTILITIES_EXPORT unsigned short* CreateOLEString(const QString& text);

UTILITIES_EXPORT IUnknown* CreateIUnknown(const V_GUID& type, const V_GUID& factory);

namespace NS_Utilities {
UTILITIES_EXPORT bool mainThreadRunning();
UTILITIES_EXPORT bool aborted(int32_t code);
UTILITIES_EXPORT int wideStrLen(const unsigned short* text);
UTILITIES_EXPORT int modifierState();
UTILITIES_EXPORT void milisecondDelay(long ms);
UTILITIES_EXPORT bool cancelPopupWidgets();
UTILITIES_EXPORT void enumDirectory(QDir& folder, QStringList& files, bool recurse);
UTILITIES_EXPORT void checkForSystemLimit(QWidget* widget, const char* name, bool flag);
} // namespace NS_Utilities
