// The test process's main thread is the GUI thread, as in the host: the Qt
// application is created here, and every test process runs with settings,
// data and caches of its own.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir settingsHome;
    setenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CACHE_HOME", settingsHome.filePath(QStringLiteral("cache")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", settingsHome.filePath(QStringLiteral("data")).toLocal8Bit().constData(), 1);
    // QStandardPaths' test mode keeps its folders under the home folder.
    setenv("HOME", settingsHome.path().toLocal8Bit().constData(), 1);
    // Offscreen unless a run asks for a real display (the demonstration scripts under Xvfb).
    const char* platform = getenv("VORN_TEST_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen", 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
