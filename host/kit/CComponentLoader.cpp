#include "host/kit/CComponentLoader.h"

#include "platform/corefoundation/CFPlugIn.h"
#include "platform/zix/IMPInitialise.h"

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

IMPInitialise* CComponentLoader::fail(const QString& reason)
{
    m_error = reason;
    qCWarning(kitLog).noquote() << reason;
    return nullptr;
}

IMPInitialise* CComponentLoader::createComponent()
{
    m_error.clear();
    // The component starts its framework in the application's GUI thread.
    if (!QCoreApplication::instance() || !QCoreApplication::instance()->inherits("QApplication"))
        return fail(QStringLiteral("A QApplication must exist before the component is made"));
    if (!QFileInfo(m_libraryPath).isFile())
        return fail(QStringLiteral("The component library %1 does not exist").arg(m_libraryPath));
    if (!m_library) {
        auto library = std::make_unique<QLibrary>(m_libraryPath);
        if (!library->load())
            return fail(QStringLiteral("The component library could not be loaded: %1").arg(library->errorString()));
        m_library = std::move(library);
    }
    const auto factory = reinterpret_cast<CFPlugInFactoryFunction>(m_library->resolve(kFactorySymbol));
    if (!factory)
        return fail(QStringLiteral("The component library %1 has no %2")
                        .arg(m_libraryPath, QLatin1String(kFactorySymbol)));
    CFUUIDRef type = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, IMPInitialiseUUIDBytes);
    auto* component = static_cast<IMPInitialise*>(factory(nullptr, type));
    CFRelease(type);
    if (!component)
        return fail(QStringLiteral("%1 made no component").arg(QLatin1String(kFactorySymbol)));
    return component;
}
