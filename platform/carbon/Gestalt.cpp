/*
 * Answers the system version selector with 0x1049, that is 10.4.9.
 */
#include "platform/carbon/Carbon.h"

OSErr Gestalt(OSType selector, SInt32* response)
{
    if (!response)
        return paramErr;
    if (selector != gestaltSystemVersion)
        return gestaltUndefSelectorErr;
    *response = 0x1049;
    return noErr;
}
