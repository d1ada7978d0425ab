#pragma once

#include "addons/library/VoiceLibrary.h"

#include <QEvent>

// Posted to the library window so that an interface refresh runs later, in
// the GUI thread, once for any number of requests made meanwhile.
class UpdateUIMessage : public QEvent {
public:
    UpdateUIMessage() : QEvent(static_cast<QEvent::Type>(VoiceLibrary::kUpdateUIMessage)) {}
};

// Posted to the library window so that a refresh of stored voices runs in the
// GUI thread. The window keeps the request, widened by any that arrive while
// the message waits, so the message itself carries nothing.
class UpdateLibraryMessage : public QEvent {
public:
    UpdateLibraryMessage() : QEvent(static_cast<QEvent::Type>(VoiceLibrary::kUpdateLibraryMessage)) {}
};
