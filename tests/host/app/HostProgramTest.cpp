// The host program run as a user runs it, from a copy of the bundle, with
// settings of its own.
#include "host/app/CProjectFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(VORN_TEST_BUNDLE_COPY "/Contents/MacOS/vorn_host");

struct HostRun {
    int exitCode = -1;
    QString errors;
};

HostRun runHost(const QStringList& arguments)
{
    QTemporaryDir settings;
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    host.start(kProgram, arguments);
    if (!host.waitForFinished(120000))
        host.kill();
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            QString::fromLocal8Bit(host.readAllStandardError())};
}

} // namespace

TEST(HostProgram, HeadlessRunsTheEditorsLifeAndSucceeds)
{
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--headless")},
          QStringList{QStringLiteral("--headless"), QStringLiteral("--worker-calls")}}) {
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(QLatin1Char(' ')).toStdString() << "\n"
                                   << run.errors.toStdString();
    }
}

TEST(HostProgram, RefusesBadSwitchesAndDamagedProjects)
{
    QTemporaryDir folder;
    const QString cut = folder.filePath(QStringLiteral("cut.vornprj"));
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CProjectFile::encode({{}, QByteArray(40, 'x')}).chopped(1));
    }
    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--no-such-switch")}, 2, "Unknown option"},
        {{QStringLiteral("--headless"), QStringLiteral("--screenshot"), folder.filePath(QStringLiteral("s.png"))},
         2,
         "--headless shows no window"},
        {{QStringLiteral("--headless"), QStringLiteral("--project"), cut}, 1, "cut short: 39 of 40 bytes"},
        {{QStringLiteral("--headless"), QStringLiteral("--project"), folder.filePath(QStringLiteral("none"))},
         1,
         "cannot be opened"},
        {{QStringLiteral("--headless"), QStringLiteral("--bundle"), folder.path()}, 1, "simulated device cannot start"},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.says << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.says))) << run.errors.toStdString();
    }
    EXPECT_TRUE(QFile::exists(cut));
}
