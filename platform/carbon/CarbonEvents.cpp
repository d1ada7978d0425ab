#include "platform/carbon/Carbon.h"

#include <QGuiApplication>

UInt32 GetCurrentEventKeyModifiers()
{
    // On this platform the Control key plays the part of the Control key of the
    // original one; Meta (the logo key) stands for its Command key.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    UInt32 result = 0;
    if (mods & Qt::ShiftModifier)
        result |= shiftKey;
    if (mods & Qt::MetaModifier)
        result |= cmdKey;
    if (mods & Qt::AltModifier)
        result |= optionKey;
    if (mods & Qt::ControlModifier)
        result |= controlKey;
    return result;
}
