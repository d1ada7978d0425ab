#pragma once

#include "memapi/IGenericEditorPluginInterface.h"

#include <QLibrary>
#include <QString>

#include <gtest/gtest.h>

// Loads an add-on library the way the component does, by its file and its
// factory. The library stays loaded: Qt 6 never unloads on destruction.
inline IGenericEditorPluginInterface* loadAddOn(const QString& path)
{
    QLibrary library(path);
    if (!library.load()) {
        ADD_FAILURE() << library.errorString().toStdString();
        return nullptr;
    }
    auto factory = reinterpret_cast<TalvoVornDizFactory>(library.resolve("talvo_vorn_diz_factory"));
    if (!factory) {
        ADD_FAILURE() << "no factory in " << path.toStdString();
        return nullptr;
    }
    return factory();
}
