// The drum key add-on as the component finds it: the one library in the
// bundle's PlugIns folder that answers for the drum key module.
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"

#include <QDir>
#include <QLibrary>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// The module of each record the add-on describes.
QList<QUuid> modulesOf(IGenericEditorPluginInterface& addOn)
{
    QList<QUuid> modules;
    const int count = addOn.GP_editorCount(nullptr);
    for (int id = 1; id <= count; ++id) {
        if (TGP_Information* info = addOn.GP_inforamtion(id, nullptr)) {
            modules << info->classId;
            addOn.GP_releaseInformation(info);
        }
    }
    return modules;
}

} // namespace

TEST(DrumKeyLibrary, OnlyTheDrumKeyAddOnAnswersForItsModule)
{
    const QDir plugIns(QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns"));
    QStringList answering;
    for (const QString& file : plugIns.entryList({QStringLiteral("*.so")}, QDir::Files)) {
        // Never unloaded: Qt 6 keeps the library while anything made by it may live.
        QLibrary library(plugIns.filePath(file));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        auto factory = reinterpret_cast<TalvoVornDizFactory>(library.resolve("talvo_vorn_diz_factory"));
        ASSERT_NE(factory, nullptr) << file.toStdString();
        IGenericEditorPluginInterface* addOn = factory();
        if (modulesOf(*addOn).contains(QUuid(DrumKeyModule::guid)))
            answering << file;
        EXPECT_EQ(addOn->Release(), 0u) << file.toStdString();
    }
    EXPECT_EQ(answering, QStringList{QStringLiteral("libvorn_zar21_editor_voicedrumkey_addon.so")});
}
