// The host program run as a user runs it, from a copy of the bundle, with
// settings of its own.
#include "host/app/CProjectFile.h"
#include "tests/host/app/HostProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(VORN_TEST_BUNDLE_COPY "/Contents/MacOS/vorn_host");

const CFUUIDBytes kEditorClass = {
    0xAF, 0x3A, 0x46, 0xC2, 0xB4, 0x1C, 0x48, 0x79, 0x8C, 0xCA, 0x8A, 0xBE, 0x89, 0x63, 0x2E, 0xBA};

HostProcess runHost(const QStringList& arguments)
{
    return HostProcess::run(kProgram, arguments);
}

} // namespace

TEST(HostProgram, HeadlessRunsTheEditorsLifeAndSucceeds)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--headless")},
                                         QStringList{QStringLiteral("--headless"), QStringLiteral("--worker-calls")}}) {
        const HostProcess run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(QLatin1Char(' ')).toStdString() << "\n"
                                   << run.errors.toStdString();
    }
}

TEST(HostProgram, ScreenshotWaitsForThePageWritesTheScreenAndQuits)
{
    QTemporaryDir folder;
    for (const bool worker : {false, true}) {
        const QString shot = folder.filePath(worker ? QStringLiteral("worker.png") : QStringLiteral("gui.png"));
        QStringList arguments{QStringLiteral("--screenshot"), shot, QStringLiteral("--report-startup")};
        if (worker)
            arguments << QStringLiteral("--worker-calls");
        const HostProcess run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String("page shown at"))) << run.errors.toStdString();
        const QImage image(shot);
        EXPECT_FALSE(image.isNull()) << shot.toStdString();
    }
}

TEST(HostProgram, AProjectSavedReopensAndIsSavedAgainUnchanged)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.vornprj"));
    const QString second = folder.filePath(QStringLiteral("second.vornprj"));
    HostProcess run = runHost({QStringLiteral("--headless"), QStringLiteral("--save-on-exit"), first});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The load comes from a worker thread, before the connection.
    run = runHost({QStringLiteral("--headless"),
                   QStringLiteral("--worker-calls"),
                   QStringLiteral("--project"),
                   first,
                   QStringLiteral("--save-on-exit"),
                   second});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    CProjectFile::Contents saved, again;
    QString error;
    ASSERT_TRUE(CProjectFile::read(first, saved, &error)) << error.toStdString();
    ASSERT_TRUE(CProjectFile::read(second, again, &error)) << error.toStdString();
    EXPECT_TRUE(saved.classId == kEditorClass);
    EXPECT_TRUE(saved.state.startsWith("KVTS5800"));
    EXPECT_EQ(again.state, saved.state);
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
    const QString foreign = folder.filePath(QStringLiteral("foreign.vornprj"));
    QString error;
    ASSERT_TRUE(CProjectFile::write(foreign, {{}, QByteArray("KVTS5800")}, &error));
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
        {{QStringLiteral("--headless"), QStringLiteral("--project"), foreign}, 1, "belongs to another editor"},
        {{QStringLiteral("--headless"), QStringLiteral("--project"), folder.filePath(QStringLiteral("none"))},
         1,
         "cannot be opened"},
        {{QStringLiteral("--headless"), QStringLiteral("--bundle"), folder.path()}, 1, "simulated device cannot start"},
    };
    for (const auto& c : cases) {
        const HostProcess run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.says << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.says))) << run.errors.toStdString();
    }
    EXPECT_TRUE(QFile::exists(cut));
}
