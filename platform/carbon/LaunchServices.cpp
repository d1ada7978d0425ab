/*
 * Hands a URL to the desktop's opener and maps the outcome to a status.
 */
#include "platform/carbon/Carbon.h"

#include "platform/corefoundation/CFObject.h"

#include <QDesktopServices>

OSStatus LSOpenCFURLRef(CFURLRef url, CFURLRef* outLaunchedURL)
{
    // Cleared first, so every failure leaves null there.
    if (outLaunchedURL)
        *outLaunchedURL = nullptr;
    if (!url)
        return paramErr;
    if (!QDesktopServices::openUrl(static_cast<const CFURLObject*>(cfObject(url))->url))
        return kLSUnknownErr;
    // The extra reference is the caller's.
    if (outLaunchedURL)
        *outLaunchedURL = static_cast<CFURLRef>(CFRetain(url));
    return noErr;
}
