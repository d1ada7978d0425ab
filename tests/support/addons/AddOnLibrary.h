#pragma once

#include "memapi/IGenericEditorPluginInterface.h"

#include <QLibrary>
#include <QString>

#include <gtest/gtest.h>

// Loads an add-on library the way the component does and finds its factory;
// none, with a failure, when either is missing. The library stays loaded:
// Qt 6 never unloads on destruction.
inline TalvoVornDizFactory loadFactory(const QString& path)
{
    QLibrary library(path);
    if (!library.load()) {
        ADD_FAILURE() << library.errorString().toStdString();
        return nullptr;
    }
    auto factory = reinterpret_cast<TalvoVornDizFactory>(library.resolve("talvo_vorn_diz_factory"));
    if (!factory)
        ADD_FAILURE() << "no factory in " << path.toStdString();
    return factory;
}

inline IGenericEditorPluginInterface* loadAddOn(const QString& path)
{
    const TalvoVornDizFactory factory = loadFactory(path);
    return factory ? factory() : nullptr;
}

// An add-on of the factory, once a second call has shown that each call makes
// a new one with count 1 (the second is released again).
inline IGenericEditorPluginInterface* addOnMadePerCall(TalvoVornDizFactory factory)
{
    IGenericEditorPluginInterface* addOn = factory();
    IGenericEditorPluginInterface* second = factory();
    EXPECT_NE(second, addOn);
    if (second)
        EXPECT_EQ(second->Release(), 0u) << "made with count 1";
    else
        ADD_FAILURE() << "the factory made no second add-on";
    return addOn;
}
