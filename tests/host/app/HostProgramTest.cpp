// The host program run as a user runs it, from a copy of the bundle, with
// settings of its own.
#include "host/app/CProjectFile.h"
#include "tests/host/app/HostProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// VORN_TEST_BUNDLE_COPY is joined to the rest of the path as adjacent string literals, so the
// build must define it as a quoted string.
const QString kProgram = QStringLiteral(VORN_TEST_BUNDLE_COPY "/Contents/MacOS/vorn_host");

// The class id expected in a project that the host saves. The save-and-reopen test compares
// against it, so a change of the editor's class id has to be made here too.
const CFUUIDBytes kEditorClass = {
    0xAF, 0x3A, 0x46, 0xC2, 0xB4, 0x1C, 0x48, 0x79, 0x8C, 0xCA, 0x8A, 0xBE, 0x89, 0x63, 0x2E, 0xBA};

// Runs on the offscreen platform, the default of HostProcess::run. Each call gets a temporary
// settings folder of its own, so two runs share only the files named in their arguments.
HostProcess runHost(const QStringList& arguments)
{
    return HostProcess::run(kProgram, arguments);
}

// A file that cannot be opened gives the same empty array as a file of no bytes.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parts of the start the host reported: each one's milliseconds add up
// to the moment it ended, the moments never go back, and the start runs
// from the loading before main through the model to the first paint.
void expectStartupReport(const QString& errors)
{
    // The multiline option lets ^ and $ match at every line of the error output, so the report is
    // found among other messages. The captures are the part's name, its own duration and the
    // moment it ended.
    static const QRegularExpression part(QStringLiteral("^vorn_host: start part (.+): (\\d+) ms, ended at (\\d+) ms$"),
                                         QRegularExpression::MultilineOption);
    QStringList names;
    qint64 sum = 0, last = 0;
    for (auto match = part.globalMatch(errors); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        names << line.captured(1);
        // The sum may differ from the reported end by one millisecond for each part read so far.
        // With parts of 10 ms ended at 10 and 5 ms ended at 16, the sum is 15 against 16, within
        // the tolerance of 2.
        sum += line.captured(2).toLongLong();
        const qint64 ended = line.captured(3).toLongLong();
        EXPECT_GE(ended, last) << line.captured(0).toStdString();
        // Each part is rounded on its own.
        EXPECT_NEAR(double(sum), double(ended), double(names.size())) << line.captured(0).toStdString();
        last = ended;
    }
    // Guards first() and last() below, which need a list that is not empty. A failure here leaves
    // only this helper; the calling test goes on.
    ASSERT_FALSE(names.isEmpty()) << errors.toStdString();
    EXPECT_EQ(names.first(), QLatin1String("libraries loaded"));
    EXPECT_EQ(names.last(), QLatin1String("first paint"));
    // Each of these parts must be reported exactly once. Other parts may stand between them, and
    // their order among themselves is not checked.
    for (const char* expected : {"component library loaded",
                                 "component made (add-ons discovered)",
                                 "component connected (model built)",
                                 "page shown (windows reopened)"})
        EXPECT_EQ(names.count(QLatin1String(expected)), 1) << expected << "\n" << errors.toStdString();
    // The leading [1-9] refuses a reported peak of 0 kB. VmHWM is the Linux kernel's name for the
    // peak resident memory of a process.
    static const QRegularExpression peak(QStringLiteral("^vorn_host: peak memory VmHWM: ([1-9]\\d*) kB$"),
                                         QRegularExpression::MultilineOption);
    EXPECT_TRUE(peak.match(errors).hasMatch()) << errors.toStdString();
}

} // namespace

TEST(HostProgram, HeadlessRunsTheEditorsLifeAndSucceeds)
{
    // The same run is made with and without --worker-calls, and the arguments are printed on
    // failure to tell the two apart.
    for (const QStringList& arguments : {QStringList{QStringLiteral("--headless")},
                                         QStringList{QStringLiteral("--headless"), QStringLiteral("--worker-calls")}}) {
        const HostProcess run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(QLatin1Char(' ')).toStdString() << "\n"
                                   << run.errors.toStdString();
    }
}

// The runs without a window start where there is no display and no platform
// is chosen.
TEST(HostProgram, HeadlessAndHelpNeedNoDisplay)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--headless")},
                                         QStringList{QStringLiteral("--help")},
                                         QStringList{QStringLiteral("--no-such-switch")}}) {
        // The empty platform is passed directly because runHost would choose offscreen.
        // HostProcess::run then removes QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY from the
        // environment.
        const HostProcess run = HostProcess::run(kProgram, arguments, QString());
        // A crash or a timeout gives -1, so the 2 expected for the unknown switch shows that the
        // program ended by itself with its usage error.
        EXPECT_EQ(run.exitCode, arguments.first() == QLatin1String("--no-such-switch") ? 2 : 0)
            << arguments.first().toStdString() << "\n"
            << run.errors.toStdString();
        // The help text is looked for on standard output, while the other messages of these tests
        // are read from the error output.
        if (arguments.first() == QLatin1String("--help")) {
            EXPECT_TRUE(run.output.contains(QLatin1String("--device-log <file>"))) << run.output.toStdString();
        }
    }
}

TEST(HostProgram, ScreenshotWaitsForThePageWritesTheScreenAndQuits)
{
    QTemporaryDir folder;
    for (const bool worker : {false, true}) {
        // Each mode writes a file of its own, so the second run cannot pass on the picture left by
        // the first.
        const QString shot = folder.filePath(worker ? QStringLiteral("worker.png") : QStringLiteral("gui.png"));
        QStringList arguments{QStringLiteral("--screenshot"), shot, QStringLiteral("--report-startup")};
        if (worker)
            arguments << QStringLiteral("--worker-calls");
        const HostProcess run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String("page shown at"))) << run.errors.toStdString();
        expectStartupReport(run.errors);
        // The image is null when the file is missing or cannot be decoded. What the picture shows
        // is not checked.
        const QImage image(shot);
        EXPECT_FALSE(image.isNull()) << shot.toStdString();
    }
}

TEST(HostProgram, AProjectSavedReopensAndIsSavedAgainUnchanged)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.vornprj"));
    const QString second = folder.filePath(QStringLiteral("second.vornprj"));
    // Without --project the run starts from the editor's own initial state, which becomes the
    // reference for the second run.
    HostProcess run = runHost({QStringLiteral("--headless"), QStringLiteral("--save-on-exit"), first});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The load comes from a worker thread.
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
    // The first file is checked against fixed values as well, since two files that are wrong in
    // the same way would still be equal.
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
        // The header announces 40 bytes of state and the last one is chopped off, which gives the
        // "39 of 40 bytes" expected below. The block closes the file, so that its bytes are on
        // disk before the host reads it.
        file.write(CProjectFile::encode({{}, QByteArray(40, 'x')}).chopped(1));
    }
    const QString foreign = folder.filePath(QStringLiteral("foreign.vornprj"));
    QString error;
    // This file is complete and its state begins with the right signature, so the class id is what
    // is left to refuse it by.
    ASSERT_TRUE(CProjectFile::write(foreign, {{}, QByteArray("KVTS5800")}, &error));
    const QString empty = folder.filePath(QStringLiteral("empty.vornprj"));
    const QString text = folder.filePath(QStringLiteral("text.vornprj"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QFile other(text);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        // Six bytes with the line feed, the count that the message expected for this file names.
        other.write("notes\n");
    }
    // These two arrays must outlive the loop over the cases, which keep only the pointers from
    // constData().
    const QByteArray emptyWhy = (empty + QStringLiteral(": The file is empty")).toUtf8();
    const QByteArray textWhy = (text + QStringLiteral(": The file holds 6 bytes but is not a project file")).toUtf8();
    // The parent folder is never made, so the log file cannot be created.
    const QString badLog = folder.filePath(QStringLiteral("no-such-folder/device.log"));
    // Exit code 2 stands for a command line that is refused, 1 for a valid one whose file, bundle
    // or log cannot be used. The text needs to be only a part of the error output.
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
        {{QStringLiteral("--headless"), QStringLiteral("--project"), empty}, 1, emptyWhy.constData()},
        {{QStringLiteral("--headless"), QStringLiteral("--project"), text}, 1, textWhy.constData()},
        {{QStringLiteral("--headless"), QStringLiteral("--device-log"), badLog}, 1, "device log"},
    };
    for (const auto& c : cases) {
        const HostProcess run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.says << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.says))) << run.errors.toStdString();
    }
    // A refused project must not be removed from the disk.
    EXPECT_TRUE(QFile::exists(cut));
}

// A project whose editor state the editor does not load is named with the
// editor's answer, the run fails, and the file is left as it was even when
// the run was told to save over it.
TEST(HostProgram, AProjectWhoseStateDoesNotLoadIsNamedAndLeftAsItWas)
{
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("good.vornprj"));
    // The damaged states are derived from one that the host itself saved, so each differs from a
    // loadable state only by the damage done here.
    ASSERT_EQ(runHost({QStringLiteral("--headless"), QStringLiteral("--save-on-exit"), good}).exitCode, 0);
    CProjectFile::Contents contents;
    QString error;
    ASSERT_TRUE(CProjectFile::read(good, contents, &error)) << error.toStdString();
    const QByteArray state = contents.state;
    ASSERT_GT(state.size(), 400);
    // One byte flipped in the signature, read then as the older layout, and
    // one in the edit buffer's marker, whose loss would go unseen.
    QByteArray signature = state;
    // Flipping the lowest bit turns the leading K of the signature (0x4B) into J (0x4A) and keeps
    // the length.
    signature[0] = char(signature[0] ^ 0x01);
    QByteArray marker = state;
    const qsizetype markerAt = marker.indexOf("DIZ_EDIT_BUF");
    // indexOf answers -1 when the marker is absent, and the write below would then change an
    // unrelated byte.
    ASSERT_GT(markerAt, 0);
    // Offset 4 is the E after "DIZ_", which becomes D: the marker reads "DIZ_DDIT_BUF" and nothing
    // else in the state moves.
    marker[markerAt + 4] = char(marker[markerAt + 4] ^ 0x01);
    // The noise is as long as the good state, so its size alone does not give it away. The fixed
    // seed makes the same bytes in every run, and bounded(256) yields 0 to 255.
    QByteArray random(state.size(), '\0');
    QRandomGenerator generator(29);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    // The marker case comes twice, the second time with a window, because a failed load must end
    // that kind of run with an error too.
    const struct {
        const char* name;
        QByteArray state;
        bool window;
    } cases[] = {
        {"signature", signature, false},
        {"marker", marker, false},
        {"random", random, false},
        {"truncated", state.left(state.size() / 2), false},
        {"zero-length", {}, false},
        {"marker-window", marker, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QLatin1String(c.name) + QStringLiteral(".vornprj"));
        // The good class id is kept, so the file passes as this editor's project and the refusal
        // has to come from its state.
        ASSERT_TRUE(CProjectFile::write(path, {contents.classId, c.state}, &error)) << error.toStdString();
        const QByteArray before = contentsOf(path);
        // The project is loaded from and saved to the same path, which would overwrite the damaged
        // file if the save on exit still took place.
        QStringList arguments{QStringLiteral("--project"), path, QStringLiteral("--save-on-exit"), path};
        arguments << (c.window ? QStringList{QStringLiteral("--screenshot"), folder.filePath(QStringLiteral("s.png"))}
                               : QStringList{QStringLiteral("--headless")});
        const HostProcess run = runHost(arguments);
        EXPECT_NE(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(path)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String("could not be loaded"))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String("0x80000008"))) << run.errors.toStdString();
        // Compared byte for byte with the copy taken before the run, so a rewrite with other
        // contents is noticed.
        EXPECT_EQ(contentsOf(path), before);
    }
}
