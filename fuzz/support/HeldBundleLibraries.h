#pragma once

#include <QDirIterator>
#include <QLibrary>

// libFuzzer keeps the coverage counters of every instrumented library that
// was loaded and clears them before each input. Add-on discovery unloads the
// bundle's libraries that are no add-ons, which would unmap counters it still
// clears: loaded here first, never to be unmapped, they stay.
inline void holdBundleLibraries(const QString& bundle)
{
    QDirIterator files(bundle, {QStringLiteral("*.so")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QLibrary library(files.next());
        library.setLoadHints(QLibrary::PreventUnloadHint);
        library.load();
    }
}
