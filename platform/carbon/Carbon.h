#pragma once

#include "platform/MacTypes.h"
#include "platform/carbon/carbon_global.h"
#include "platform/corefoundation/CFURL.h"

#include <QString>

#include <cstdint>

constexpr OSErr ioErr = -36;
constexpr OSErr fnfErr = -43;
constexpr OSErr paramErr = -50;
constexpr OSErr gestaltUndefSelectorErr = -5551;
constexpr OSStatus kLSUnknownErr = -10810;

// A four-character code such as "VXR_", first character most significant.
constexpr OSType fourCharCode(const char (&text)[5])
{
    return OSType(uint8_t(text[0])) << 24 | OSType(uint8_t(text[1])) << 16 | OSType(uint8_t(text[2])) << 8
           | OSType(uint8_t(text[3]));
}

// Adds atomically and answers the new value.
CARBON_EXPORT SInt32 OTAtomicAdd32(SInt32 amount, SInt32* value);

// Modifier bits of the current event.
constexpr UInt32 shiftKey = 0x0200;
constexpr UInt32 cmdKey = 0x0100;
constexpr UInt32 optionKey = 0x0800;
constexpr UInt32 controlKey = 0x1000;
CARBON_EXPORT UInt32 GetCurrentEventKeyModifiers();

// 'sysv' answers the system version as 0xMMmb (10.3 is 0x1030); this platform
// counts as a current system.
constexpr OSType gestaltSystemVersion = fourCharCode("sysv");
CARBON_EXPORT OSErr Gestalt(OSType selector, SInt32* response);

// Opens a document with the desktop's launcher. outLaunchedURL, when given,
// receives the URL opened, to be released by the caller.
CARBON_EXPORT OSStatus LSOpenCFURLRef(CFURLRef url, CFURLRef* outLaunchedURL);

// Finder type and creator live in the extended attributes "user.finder.type"
// and "user.finder.creator" (four bytes each); a file system without extended
// attributes has no Finder information, and reading it fails.
struct FSSpec {
    QString path;
};
struct FInfo {
    OSType fdType = 0;
    OSType fdCreator = 0;
};
CARBON_EXPORT OSErr qt_mac_create_fsspec(const QString& file, FSSpec* fileSpec);
CARBON_EXPORT OSErr FSpGetFInfo(const FSSpec* fileSpec, FInfo* info);
CARBON_EXPORT OSErr FSpSetFInfo(const FSSpec* fileSpec, const FInfo* info);
