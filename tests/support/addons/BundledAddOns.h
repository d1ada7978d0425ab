#pragma once

#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/TGP_Information.h"

#include <QDir>
#include <QLibrary>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

// The libraries of the build's bundle whose add-on describes an editor of the
// module, as the component finds them; each add-on is made and released.
inline QStringList bundledLibrariesAnsweringFor(const QUuid& module)
{
    const QDir plugIns(QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns"));
    QStringList answering;
    for (const QString& file : plugIns.entryList({QStringLiteral("*.so")}, QDir::Files)) {
        // Never unloaded: Qt 6 keeps the library while anything made by it may live.
        QLibrary library(plugIns.filePath(file));
        EXPECT_TRUE(library.load()) << library.errorString().toStdString();
        auto factory = reinterpret_cast<TalvoVornDizFactory>(library.resolve("talvo_vorn_diz_factory"));
        EXPECT_NE(factory, nullptr) << file.toStdString();
        if (!factory)
            continue;
        IGenericEditorPluginInterface* addOn = factory();
        const int count = addOn->GP_editorCount(nullptr);
        bool answers = false;
        for (int id = 1; id <= count; ++id) {
            if (TGP_Information* info = addOn->GP_inforamtion(id, nullptr)) {
                answers = answers || info->classId == module;
                addOn->GP_releaseInformation(info);
            }
        }
        if (answers)
            answering << file;
        EXPECT_EQ(addOn->Release(), 0u) << file.toStdString();
    }
    return answering;
}
