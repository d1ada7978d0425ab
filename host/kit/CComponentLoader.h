#pragma once

#include "host/kit/kit_global.h"
#include "platform/corefoundation/CFPlugIn.h"

#include <QString>

#include <memory>

class IMPInitialise;
class IPropertyPage;
struct CFUUIDBytes;
class QLibrary;

// Loads the component library of a bundle and makes the component through
// its factory. The library is never unloaded: objects of the component may
// live until the process ends.
class KIT_EXPORT CComponentLoader {
public:
    static constexpr const char* kLibraryPath = "Contents/MacOS/libvorn_zar21_genericeditor.so";
    static constexpr const char* kFactorySymbol = "MyFactoryFunction";

    explicit CComponentLoader(const QString& bundleFolder);
    ~CComponentLoader();

    // A new component with one reference for the caller; null with the
    // reason in errorString() when the library, its factory or the component
    // is missing.
    IMPInitialise* createComponent();
    // A new property page of the component library, one reference for the
    // caller; null with the reason in errorString().
    IPropertyPage* createPage();
    QString errorString() const { return m_error; }

private:
    template <class Interface>
    Interface* create(const CFUUIDBytes& type, const char* what);
    template <class Interface>
    Interface* fail(const QString& reason);

    const QString m_libraryPath;
    std::unique_ptr<QLibrary> m_library;
    CFPlugInFactoryFunction m_factory = nullptr;
    QString m_error;
};
