#include "component/TAddOnList.h"

#include "memapi/IGenericEditorPluginInterface.h"

#include <QDir>
#include <QLibrary>

namespace {

constexpr const char* kFactorySymbol = "talvo_vorn_diz_factory";
// Where the bundle keeps its add-ons; the libraries beside the component
// (Contents/MacOS) are none and are never opened.
constexpr const char* kAddOnFolder = "Contents/PlugIns";

QString skipReason(const QLibrary& library, bool hasFactory)
{
    if (hasFactory)
        return QStringLiteral("its factory made no add-on");
    // A library that loaded but lacks the symbol is not an add-on; the loader's
    // own text would only say "Unknown error" then.
    if (library.isLoaded())
        return QStringLiteral("it exports no add-on factory");
    return library.errorString();
}

} // namespace

bool TAddOnList::libraryName(const QString& fileName)
{
    return fileName.right(3).toLower() == QLatin1String(".so");
}

QString TAddOnList::refusal(const QFileInfo& file, const QString& canonicalRoot)
{
    const QString target = file.canonicalFilePath();
    if (target.isEmpty() || !target.startsWith(canonicalRoot + QLatin1Char('/')))
        return QStringLiteral("it leads outside the bundle");
    const QFileInfo real(target);
    if (!real.isFile())
        return QStringLiteral("it is not a regular file");
    if (real.permissions() & (QFile::WriteGroup | QFile::WriteOther))
        return QStringLiteral("it is writable by group or others");
    return QString();
}

void TAddOnList::collect(const QDir& folder, QFileInfoList& files)
{
    // Folder links are not followed; file links are listed so that they
    // can be checked and their refusal logged.
    const QFileInfoList entries = folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            collect(QDir(entry.absoluteFilePath()), files);
        else if (!entry.isDir())
            files.append(entry);
    }
}

void TAddOnList::discover(const QDir& root)
{
    const QString canonicalRoot = root.canonicalPath();
    if (canonicalRoot.isEmpty()) {
        qCWarning(
            componentLog, "No add-on is loaded: the bundle folder %s does not exist", qUtf8Printable(root.path()));
        return;
    }
    const QString addOnFolder = QDir::cleanPath(root.absoluteFilePath(QLatin1String(kAddOnFolder))) + QLatin1Char('/');
    QFileInfoList files;
    collect(root, files);
    for (const QFileInfo& file : files) {
        if (!libraryName(file.fileName()))
            continue;
        if (!QDir::cleanPath(file.absoluteFilePath()).startsWith(addOnFolder)) {
            qCDebug(componentLog,
                    "%s not opened: it lies outside %s",
                    qUtf8Printable(file.absoluteFilePath()),
                    kAddOnFolder);
            continue;
        }
        const QString reason = refusal(file, canonicalRoot);
        if (!reason.isEmpty()) {
            qCWarning(
                componentLog, "Add-on %s skipped: %s", qUtf8Printable(file.absoluteFilePath()), qUtf8Printable(reason));
            continue;
        }
        load(file);
    }
}

void TAddOnList::load(const QFileInfo& file)
{
    auto library = std::make_unique<QLibrary>(file.canonicalFilePath());
    // A library the process holds already (the component's own, or one it
    // links) stays loaded: unloading it here would pull code from under the
    // host.
    const bool heldAlready = library->isLoaded();
    const auto factory = reinterpret_cast<TalvoVornDizFactory>(library->resolve(kFactorySymbol));
    IGenericEditorPluginInterface* addOn = factory ? factory() : nullptr;
    if (!addOn) {
        qCInfo(componentLog,
               "%s skipped: %s",
               qUtf8Printable(file.absoluteFilePath()),
               qUtf8Printable(skipReason(*library, factory != nullptr)));
        if (!heldAlready)
            library->unload();
        return;
    }
    m_entries.push_back(std::make_unique<TAddOnDescriptor>(std::move(library), addOn, file.absoluteDir()));
}

const TAddOnDescriptor* TAddOnList::byAddOn(const IUnknown* addOn) const
{
    for (const auto& entry : m_entries) {
        if (static_cast<const IUnknown*>(entry->addOn) == addOn)
            return entry.get();
    }
    return nullptr;
}

const TAddOnDescriptor* TAddOnList::byModule(const QUuid& module) const
{
    for (const auto& entry : m_entries) {
        if (entry->classId == module && entry->addOn)
            return entry.get();
    }
    return nullptr;
}
