/*
 * Turns a bundle folder into live objects of its component library. Both public makers go through
 * one template, which checks for the application and the library file, loads the library, resolves
 * its factory and asks that factory for the wanted interface. The loaded library and the factory
 * pointer are kept between calls, so later objects reuse them. A step that fails ends the call
 * with null and leaves its reason for errorString().
 */
#include "host/kit/CComponentLoader.h"

#include "host/kit/CStartupClock.h"
#include "platform/corefoundation/CFPlugIn.h"
#include "platform/zix/IMPInitialise.h"
#include "platform/zix/IPropertyPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

CComponentLoader::CComponentLoader(const QString& bundleFolder)
    : m_libraryPath(QDir(bundleFolder).filePath(QLatin1String(kLibraryPath)))
{
}

// Deleting a QLibrary leaves the library loaded.
CComponentLoader::~CComponentLoader() = default;

// Interface only gives the null its type, so create() can record, log and return in one statement.
template <class Interface>
Interface* CComponentLoader::fail(const QString& reason)
{
    m_error = reason;
    qCWarning(kitLog).noquote() << reason;
    return nullptr;
}

IMPInitialise* CComponentLoader::createComponent()
{
    return create<IMPInitialise>(IMPInitialiseUUIDBytes, "component");
}

IPropertyPage* CComponentLoader::createPage()
{
    return create<IPropertyPage>(IPropertyPageUUIDBytes, "property page");
}

template <class Interface>
Interface* CComponentLoader::create(const CFUUIDBytes& type, const char* what)
{
    // Cleared first, so after a successful call errorString() is empty rather than holding an
    // older failure.
    m_error.clear();
    // The component starts its framework in the application's GUI thread.
    if (!QCoreApplication::instance() || !QCoreApplication::instance()->inherits("QApplication"))
        return fail<Interface>(QStringLiteral("A QApplication must exist before the component is made"));
    if (!QFileInfo(m_libraryPath).isFile())
        return fail<Interface>(QStringLiteral("The component library %1 does not exist").arg(m_libraryPath));
    if (!m_library) {
        auto library = std::make_unique<QLibrary>(m_libraryPath);
        if (!library->load())
            return fail<Interface>(
                QStringLiteral("The component library could not be loaded: %1").arg(library->errorString()));
        // Kept only once load() has succeeded; after a failed load m_library stays null and the
        // next call tries again.
        m_library = std::move(library);
        CStartupClock::mark("component library loaded");
    }
    // Resolved once: the component's add-on search opens and unloads every
    // library of the bundle, its own among them, which leaves the handle
    // of this QLibrary unusable, while the library stays mapped.
    if (!m_factory)
        m_factory = reinterpret_cast<CFPlugInFactoryFunction>(m_library->resolve(kFactorySymbol));
    const CFPlugInFactoryFunction factory = m_factory;
    if (!factory)
        return fail<Interface>(
            QStringLiteral("The component library %1 has no %2").arg(m_libraryPath, QLatin1String(kFactorySymbol)));
    CFUUIDRef typeId = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, type);
    auto* made = static_cast<Interface*>(factory(nullptr, typeId));
    // The type id is ours from the Create call, and it is released before the null check so both
    // outcomes free it.
    CFRelease(typeId);
    if (!made)
        return fail<Interface>(QStringLiteral("%1 made no %2").arg(QLatin1String(kFactorySymbol), QLatin1String(what)));
    return made;
}
