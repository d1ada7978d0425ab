// Finding the module's files and opening its help documents.
#include "utilities/SystemUtilities.h"

#include "platform/carbon/Carbon.h"
#include "platform/corefoundation/CFBundle.h"
#include "utilities/UserDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <vector>

namespace NS_Utilities {

namespace {

// Older systems open help only from the main bundle and only by paths
// without blanks.
bool systemIsTenThreeOrLater()
{
    SInt32 version = 0;
    // A failed query counts as an older system.
    if (Gestalt(gestaltSystemVersion, &version) != noErr)
        version = 0;
    // The version is coded in hex digits: 10.3 is 0x1030, so 10.2 and its updates stay at or below
    // 0x102F.
    return version > 0x102F;
}

// A topic names a document beside the resources folder, never one elsewhere.
bool helpTopicAllowed(const QString& fileName)
{
    // Two dots are refused anywhere in the name, so "a..b" is turned down as well.
    return !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1String(".."));
}

// A document that is in place but was not opened needs a program to open
// it, not a new installation: the user is told where it lies.
QString helpFailureText(const QString& path, bool allowed)
{
    // A refused topic gets the second text whether or not such a file exists. The arg call with
    // two values fills both places in one pass, so a "%2" inside the file name is not taken for a
    // place to fill.
    if (allowed && QFileInfo(path).isFile())
        return QCoreApplication::translate("@default",
                                           "No program on this computer opens the help document \"%1\".\n\n"
                                           "You can open it yourself; it is at:\n%2\n")
            .arg(QFileInfo(path).fileName(), path);
    return QCoreApplication::translate(
               "@default", "Failed to load \"%1\" help document.\n\nPlease try re-installing the package.\n")
        .arg(path);
}

} // namespace

// Goes from the bundle to its resources URL, to the absolute URL, to the path text. Each Copy or
// Create result is owned here and released once the next step has used it; a failure on the way
// answers the null text.
QString moduleLocation(const QString* bundleIdentifier)
{
    CFBundleRef bundle = nullptr;
    if (bundleIdentifier) {
        if (CFStringRef identifier = CFStringCreateWithCString(
                kCFAllocatorDefault, bundleIdentifier->toLatin1().constData(), kCFStringEncodingASCII)) {
            // A bundle from a Get call is not owned here, so it is not released, unlike the
            // identifier.
            bundle = CFBundleGetBundleWithIdentifier(identifier);
            CFRelease(identifier);
        }
        if (!bundle)
            qCWarning(utilitiesLog,
                      "No loaded bundle has the identifier %s: the main bundle's resources are used",
                      qUtf8Printable(*bundleIdentifier));
    }
    if (!bundle)
        bundle = CFBundleGetMainBundle();

    QString location;
    CFURLRef resources = bundle ? CFBundleCopyResourcesDirectoryURL(bundle) : nullptr;
    if (!resources)
        return location;
    CFURLRef absolute = CFURLCopyAbsoluteURL(resources);
    CFRelease(resources);
    if (!absolute)
        return location;
    CFStringRef path = CFURLCopyFileSystemPath(absolute, kCFURLPOSIXPathStyle);
    CFRelease(absolute);
    if (!path)
        return location;
    // The whole path, however long.
    const CFIndex length = CFStringGetLength(path);
    if (length > 0) {
        // CFString counts its length in UTF-16 units, so this holds the whole path. No closing 0
        // is needed, as the length is passed along.
        std::vector<UniChar> units(static_cast<size_t>(length));
        CFStringGetCharacters(path, CFRangeMake(0, length), units.data());
        location = QString::fromUtf16(reinterpret_cast<const char16_t*>(units.data()), length);
    }
    CFRelease(path);
    return location;
}

// For resources in "/A/B.app/Contents/Resources", the topic "Help.pdf" gives
// "/A/B.app/Contents/Help.pdf". Without a resources folder, lastIndexOf answers -1, the left part
// is empty and the path is the bare file name.
void ShowHelpDocumentation(const QString& caption, QWidget* parent, const QString& fileName,
                           const QString* bundleIdentifier)
{
    const QString resources = moduleLocation(systemIsTenThreeOrLater() ? bundleIdentifier : nullptr);
    // The document lies beside the resources folder: its name replaces the
    // folder's own.
    const QString path = resources.left(resources.lastIndexOf(QLatin1Char('/')) + 1) + fileName;
    const bool allowed = helpTopicAllowed(fileName);
    // The name is checked first, so a refused topic is never handed to the system to open.
    if (allowed && LaunchHelpSystem(path, parent))
        return;
    UserDialogs::instance().message(
        QMessageBox::Warning, nullptr, caption, helpFailureText(path, allowed), QMessageBox::Ok, QMessageBox::Ok);
}

bool LaunchHelpSystem(const QString& path, QWidget*)
{
    // The path goes in as raw UTF-16 bytes, so its size is doubled: 10 units are 20 bytes.
    CFURLRef url = CFURLCreateWithBytes(kCFAllocatorDefault,
                                        reinterpret_cast<const UInt8*>(path.utf16()),
                                        path.size() * CFIndex(sizeof(UniChar)),
                                        kCFStringEncodingUnicode,
                                        nullptr);
    const bool allowed = systemIsTenThreeOrLater() || !path.contains(QLatin1Char(' '));
    int32_t status = noErr;
    if (allowed && url) {
        FSRef ref;
        // An FSRef can only be made for a file that exists, so a missing document ends as fnfErr
        // and the caller shows its warning.
        status = CFURLGetFSRef(url, &ref) ? FinderLaunch(1, &ref) : fnfErr;
    } else {
        // Shown instead of the caller's warning: the answer stays true.
        UserDialogs::instance().message(
            QMessageBox::Critical,
            nullptr,
            QStringLiteral("Jaguar"),
            QCoreApplication::translate(
                "@default", "Due to some technical difficulties, your help file can not be opened at this time."),
            QMessageBox::Ok,
            QMessageBox::Ok);
    }
    if (url)
        CFRelease(url);
    return status == noErr;
}

// Opens the documents in order and stops at the first failure, answering its status; those opened
// before it stay open.
int32_t FinderLaunch(long count, FSRef* refs)
{
    if (count == 0 || !refs)
        return paramErr;
    for (long i = 0; i < count; ++i) {
        CFURLRef url = CFURLCreateFromFSRef(kCFAllocatorDefault, &refs[i]);
        if (!url)
            return fnfErr;
        const OSStatus status = LSOpenCFURLRef(url, nullptr);
        CFRelease(url);
        if (status != noErr)
            return status;
    }
    return noErr;
}

} // namespace NS_Utilities
