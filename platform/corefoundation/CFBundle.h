#pragma once

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"

// A bundle is a folder "<name>.bundle" holding "Contents/Info.plist", whose
// CFBundleIdentifier names it, and "Contents/Resources". The bundles looked at
// are those that hold a loaded shared library. The main bundle is the one
// holding the executable ("<name>/Contents/MacOS/<exe>"), else the
// executable's own folder, which is then also its resources folder.
//
// Tests stand a fixture bundle in for an installed one with
// CFBundleRegisterFolder: registered bundles are looked at first, the latest
// registered first, until CFBundleUnregisterFolder.

struct __CFBundle;
using CFBundleRef = const __CFBundle*;

// The answers stay valid for the life of the process; never release them.
COREFOUNDATION_EXPORT CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier);
COREFOUNDATION_EXPORT CFBundleRef CFBundleGetMainBundle();
// Null when the bundle has no resources folder.
COREFOUNDATION_EXPORT CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);

// False when the folder holds no Contents/Info.plist.
COREFOUNDATION_EXPORT Boolean CFBundleRegisterFolder(const QString& bundleFolder);
COREFOUNDATION_EXPORT void CFBundleUnregisterFolder(const QString& bundleFolder);
