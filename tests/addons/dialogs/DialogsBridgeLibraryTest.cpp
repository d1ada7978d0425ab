// The progress bridge as the marshalled call finds it: by its plain name in
// the add-on library of the bundle.
#include <QDir>
#include <QLibrary>
#include <QObject>

#include <gtest/gtest.h>

TEST(DialogsBridgeLibrary, ProgressBridgesAreExportedUnderTheirPlainNames)
{
    // Never unloaded: Qt 6 keeps the library while anything made by it may live.
    QLibrary library(QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns/libvorn_zar21_editor_dialogs_addon.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Bridge = void (*)(QObject*, int);
    for (const char* name : {"TransmittingDialog_setProgress_bridge",
                             "ReceiveDialog_setProgress_bridge",
                             "ReceivingDialog_setProgress_bridge",
                             "PresetReceiveDialog_setProgress_bridge",
                             "TransmitDialog_setProgress_bridge"}) {
        SCOPED_TRACE(name);
        auto bridge = reinterpret_cast<Bridge>(library.resolve(name));
        ASSERT_NE(bridge, nullptr);
        // A target of another class, or none, is left alone.
        QObject other;
        bridge(&other, 50);
        bridge(nullptr, 50);
        EXPECT_EQ(other.children().size(), 0);
    }
    // The error bridges stay inside the library.
    for (const char* name : {"ReceiveDialog_getBulkRcvError_bridge",
                             "ReceivingDialog_getBulkRcvError_bridge",
                             "PresetReceiveDialog_getBulkRcvError_bridge"})
        EXPECT_EQ(library.resolve(name), nullptr) << name;
}
