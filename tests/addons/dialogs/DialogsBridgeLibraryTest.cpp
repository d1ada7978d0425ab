// The progress bridge as the marshalled call finds it: by its plain name in
// the add-on library of the bundle.
#include <QDir>
#include <QLibrary>
#include <QObject>

#include <gtest/gtest.h>

TEST(DialogsBridgeLibrary, TransmittingBridgeIsExportedUnderItsPlainName)
{
    // Never unloaded: Qt 6 keeps the library while anything made by it may live.
    QLibrary library(QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns/libvorn_zar21_editor_dialogs_addon.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Bridge = void (*)(QObject*, int);
    auto bridge = reinterpret_cast<Bridge>(library.resolve("TransmittingDialog_setProgress_bridge"));
    ASSERT_NE(bridge, nullptr);
    // A target of another class, or none, is left alone.
    QObject other;
    bridge(&other, 50);
    bridge(nullptr, 50);
    EXPECT_EQ(other.children().size(), 0);
}
