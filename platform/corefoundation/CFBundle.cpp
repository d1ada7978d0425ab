/*
 * Finds bundle folders and answers handles to them. Candidates come from the registered folders
 * and from the paths of the loaded shared libraries; Registry::bundleAt() turns a folder into a
 * cached object, reading its Info.plist once. The public functions that use the registry take its
 * mutex first, since bundleAt() does not lock. Handles to bundles are borrowed from the registry,
 * while a resources URL is a new object owned by the caller.
 */
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <QXmlStreamReader>

#include <link.h>

#include <map>
#include <memory>

namespace {

class BundleObject : public CFObject {
public:
    BundleObject(QString folder, QString resources, QString id)
        : folder(std::move(folder)), resourcesFolder(std::move(resources)), identifier(std::move(id))
    {
    }
    const QString folder;
    const QString resourcesFolder;
    const QString identifier;
};

// Returns the string element that directly follows the CFBundleIdentifier key; any other element
// in between clears the flag. A file that cannot be opened, is malformed before that point or
// lacks the key gives an empty text.
QString readIdentifier(const QString& infoPlist)
{
    QFile file(infoPlist);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    bool identifierKey = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("key"))
            identifierKey = xml.readElementText() == QLatin1String("CFBundleIdentifier");
        else if (identifierKey && xml.name() == QLatin1String("string"))
            return xml.readElementText();
        else
            identifierKey = false;
    }
    return QString();
}

// Bundle objects are made once per folder and live until the process ends,
// so every answer handed out stays valid.
struct Registry {
    QMutex mutex;
    std::map<QString, std::unique_ptr<BundleObject>> bundles;
    QStringList registered;

    // The caller must hold the mutex. A folder without Info.plist is not cached, so it is looked
    // at again next time.
    BundleObject* bundleAt(const QString& folder)
    {
        auto it = bundles.find(folder);
        if (it != bundles.end())
            return it->second.get();
        const QString contents = folder + QLatin1String("/Contents");
        if (!QFileInfo::exists(contents + QLatin1String("/Info.plist")))
            return nullptr;
        const QString resources = contents + QLatin1String("/Resources");
        // An empty resources folder records that there is none.
        auto bundle = std::make_unique<BundleObject>(folder,
                                                     QFileInfo(resources).isDir() ? resources : QString(),
                                                     readIdentifier(contents + QLatin1String("/Info.plist")));
        return bundles.emplace(folder, std::move(bundle)).first->second.get();
    }
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// The "*.bundle" folder that holds a file, or an empty text.
QString enclosingBundle(const QString& file)
{
    // Walks up from the file's own folder, so the innermost bundle wins:
    // "/a/X.bundle/Contents/MacOS/lib.so" gives "/a/X.bundle".
    QDir dir = QFileInfo(file).absoluteDir();
    do {
        if (dir.dirName().endsWith(QLatin1String(".bundle")))
            return dir.absolutePath();
    } while (dir.cdUp());
    return QString();
}

int collectLibrary(dl_phdr_info* info, size_t, void* data)
{
    // The main program is listed with an empty name and is skipped.
    if (info->dlpi_name && info->dlpi_name[0])
        static_cast<QStringList*>(data)->append(QFile::decodeName(info->dlpi_name));
    // Any other value would end the iteration early.
    return 0;
}

QStringList loadedBundleFolders()
{
    QStringList libraries;
    dl_iterate_phdr(collectLibrary, &libraries);
    QStringList folders;
    for (const QString& library : std::as_const(libraries)) {
        // Links are resolved first, so a library linked from elsewhere still leads to its real
        // bundle.
        const QString folder = enclosingBundle(QFileInfo(library).canonicalFilePath());
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

} // namespace

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier)
{
    if (!identifier)
        return nullptr;
    const QString wanted = static_cast<const CFStringObject*>(cfObject(identifier))->text;
    QMutexLocker lock(&registry().mutex);
    // Order decides between equal identifiers: a registered folder wins over a loaded one.
    const QStringList folders = registry().registered + loadedBundleFolders();
    for (const QString& folder : folders) {
        BundleObject* bundle = registry().bundleAt(folder);
        if (bundle && bundle->identifier == wanted)
            return cfRef<CFBundleRef>(bundle);
    }
    return nullptr;
}

CFBundleRef CFBundleGetMainBundle()
{
    const QFileInfo executable(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    QDir dir = executable.absoluteDir();
    QMutexLocker lock(&registry().mutex);
    Registry& r = registry();
    // Each cdUp() moves dir while the condition is tested: "/x/App/Contents/MacOS" ends as
    // "/x/App". A test that fails halfway leaves dir moved, so the fallback below starts again
    // from the executable.
    if (dir.dirName() == QLatin1String("MacOS") && dir.cdUp() && dir.dirName() == QLatin1String("Contents")
        && dir.cdUp()) {
        if (BundleObject* bundle = r.bundleAt(dir.absolutePath()))
            return cfRef<CFBundleRef>(bundle);
    }
    // A bare executable: its folder is the bundle and its resources folder.
    const QString folder = executable.absolutePath();
    // Entered directly, since bundleAt() would refuse a folder without Info.plist. The identifier
    // stays empty.
    auto it = r.bundles.find(folder);
    if (it == r.bundles.end())
        it = r.bundles.emplace(folder, std::make_unique<BundleObject>(folder, folder, QString())).first;
    return cfRef<CFBundleRef>(it->second.get());
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle)
{
    if (!bundle)
        return nullptr;
    const QString& folder = static_cast<const BundleObject*>(cfObject(bundle))->resourcesFolder;
    if (folder.isEmpty())
        return nullptr;
    // The new object starts with a count of 1, which the caller must release.
    return cfRef<CFURLRef>(new CFURLObject(QUrl::fromLocalFile(folder)));
}

Boolean CFBundleRegisterFolder(const QString& bundleFolder)
{
    // The canonical path is empty when the folder does not exist.
    const QString folder = QFileInfo(bundleFolder).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    QMutexLocker lock(&registry().mutex);
    if (!registry().bundleAt(folder))
        return false;
    // Removing first avoids duplicates and moves a repeated folder to the front: with B, A
    // registered, registering A again gives A, B.
    registry().registered.removeAll(folder);
    registry().registered.prepend(folder);
    return true;
}

void CFBundleUnregisterFolder(const QString& bundleFolder)
{
    const QString folder = QFileInfo(bundleFolder).canonicalFilePath();
    QMutexLocker lock(&registry().mutex);
    // Only the search entry goes; the bundle object stays cached, so handles already given out
    // remain valid.
    registry().registered.removeAll(folder);
}
