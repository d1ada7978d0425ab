/*
 * Checks how a bundle identifier leads to a resources folder, and how help documents beside that
 * folder are opened or reported as unavailable. The fixture registers a test bundle, catches
 * message boxes and takes over the opening of file URLs, so no real program starts and each
 * outcome can be read from two lists. A test for a success looks for an opened path and no box;
 * one for a failure looks for the exact warning and nothing opened.
 */
#include "utilities/SystemUtilities.h"

#include "platform/corefoundation/CFBundle.h"
#include "tests/support/RecordingDialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The full path of the document takes the place of %1.
const QString helpMessage =
    QStringLiteral("Failed to load \"%1\" help document.\n\nPlease try re-installing the package.\n");

// Stands in for the desktop's launcher and records what it was asked to open.
class Launcher : public QObject {
    Q_OBJECT
public:
    // Qt keeps URL handlers for the whole process and calls the slot by its name. The destructor
    // therefore gives the scheme back, or Qt would go on calling an object that is gone.
    Launcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Launcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;

    // As a desktop without a program for the document: Qt answers that a
    // handler without its slot failed to open the URL.
    void refuseAll() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "noProgram"); }

public slots:
    void open(const QUrl& url) { opened.append(url.toLocalFile()); }
};

class ModuleLocationTest : public testing::Test {
protected:
    // Until the folder is registered, its identifier cannot be found and lookups fall back to the
    // main bundle.
    void SetUp() override { ASSERT_TRUE(CFBundleRegisterFolder(fixtureBundle)); }
    void TearDown() override { CFBundleUnregisterFolder(fixtureBundle); }

    // Made canonical because the tests compare whole path strings, and a link or a relative part
    // would make equal folders look different.
    const QString fixtureBundle =
        QDir(QString::fromLocal8Bit(qgetenv("VORN_TEST_FIXTURES"))).canonicalPath() + QStringLiteral("/Help.bundle");
    const QString fixtureId = QStringLiteral("com.veldra.HelpFixture");
    // Asks for the topic's help and expects exactly one warning, with this text.
    void expectOneWarning(const char* topic, const QString& text)
    {
        SCOPED_TRACE(topic);
        // Loops call this several times in one test, so boxes from the earlier topic must go
        // first.
        dialogs.boxes.clear();
        NS_Utilities::ShowHelpDocumentation(QStringLiteral("Help caption"), nullptr, QLatin1String(topic), &fixtureId);
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("Help caption"));
        EXPECT_EQ(dialogs.boxes[0].text, text);
    }

    RecordingDialogs dialogs;
    Launcher launcher;
};

} // namespace

TEST_F(ModuleLocationTest, FindsBundlesByIdentifierElseTheMainBundle)
{
    const QString installedId = QStringLiteral("com.veldra.VORN_VCEzixeditor");
    const QString unknownId = QStringLiteral("com.veldra.NoSuchBundle");
    // The main bundle here is the folder of the test program itself, with no Contents/Resources
    // below it.
    const QString mainResources = QDir(QCoreApplication::applicationDirPath()).canonicalPath();

    EXPECT_EQ(NS_Utilities::moduleLocation(&fixtureId), fixtureBundle + QStringLiteral("/Contents/Resources"));
    // The bundle of the libraries this test has loaded.
    EXPECT_EQ(NS_Utilities::moduleLocation(&installedId),
              QDir(QStringLiteral(VORN_TEST_BUNDLE_DIR)).canonicalPath() + QStringLiteral("/Contents/Resources"));
    EXPECT_EQ(NS_Utilities::moduleLocation(&unknownId), mainResources);
    EXPECT_EQ(NS_Utilities::moduleLocation(nullptr), mainResources);

    // The same identifier now behaves like an unknown one, so no earlier answer may be kept.
    CFBundleUnregisterFolder(fixtureBundle);
    EXPECT_EQ(NS_Utilities::moduleLocation(&fixtureId), mainResources);
}

TEST_F(ModuleLocationTest, LongResourcesPathsAreNotCut)
{
    QTemporaryDir root;
    QString bundle = root.path();
    // Many short folder names are joined, since file systems also limit the length of a single
    // name. The result passes 256 characters, which the check below relies on.
    while (bundle.size() < 300)
        bundle += QStringLiteral("/a_rather_long_folder_name");
    bundle += QStringLiteral("/Long.bundle");
    ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Contents/Resources")));
    // The copied Info.plist gives the long bundle the fixture's identifier. Both are then
    // registered, and the lookup must answer with the one added last.
    ASSERT_TRUE(QFile::copy(fixtureBundle + QStringLiteral("/Contents/Info.plist"),
                            bundle + QStringLiteral("/Contents/Info.plist")));
    ASSERT_TRUE(CFBundleRegisterFolder(bundle));

    const QString location = NS_Utilities::moduleLocation(&fixtureId);
    // Done before the checks, so that the folder is no longer registered when the temporary
    // directory is deleted.
    CFBundleUnregisterFolder(bundle);
    EXPECT_GT(location.size(), 256);
    EXPECT_EQ(location, QDir(bundle).canonicalPath() + QStringLiteral("/Contents/Resources"));
}

TEST_F(ModuleLocationTest, HelpDocumentsAreOpenedBesideTheResourcesFolder)
{
    NS_Utilities::ShowHelpDocumentation(QStringLiteral("Help"), nullptr, QStringLiteral("Topic.pdf"), &fixtureId);
    // The document is looked for in Contents, one level above the Resources folder that
    // moduleLocation returns.
    EXPECT_EQ(launcher.opened, QStringList(fixtureBundle + QStringLiteral("/Contents/Topic.pdf")));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(ModuleLocationTest, MissingOrOutsideDocumentsAreReportedAndNotOpened)
{
    // The second topic leads back to the very document the test above opens, yet it is refused
    // because it steps out of Contents on the way. The warning shows the path as it was joined,
    // with the dots still in it.
    const struct {
        const char* topic;
        const char* shownPath;
    } cases[] = {
        {"Manual.pdf", "/Contents/Manual.pdf"},
        {"../Help.bundle/Contents/Topic.pdf", "/Contents/../Help.bundle/Contents/Topic.pdf"},
        {"Resources/README", "/Contents/Resources/README"},
    };
    for (const auto& c : cases)
        expectOneWarning(c.topic, helpMessage.arg(fixtureBundle + QLatin1String(c.shownPath)));
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// The document is in place and only the program is missing: the user learns
// that, and where the document lies, rather than to re-install.
TEST_F(ModuleLocationTest, ADocumentNoProgramOpensIsReportedWithItsPlace)
{
    // Takes the place of the handler set by the constructor, so every attempt to open a file now
    // fails.
    launcher.refuseAll();
    const QString contents = fixtureBundle + QStringLiteral("/Contents/");
    // The same launcher refuses both, so the differing texts show that a missing file is noticed
    // in its own right.
    const struct {
        const char* topic;
        QString text;
    } cases[] = {
        {"Topic.pdf",
         QStringLiteral("No program on this computer opens the help document \"Topic.pdf\".\n\n"
                        "You can open it yourself; it is at:\n%1\n")
             .arg(contents + QStringLiteral("Topic.pdf"))},
        // A missing document still asks for the package.
        {"Manual.pdf", helpMessage.arg(contents + QStringLiteral("Manual.pdf"))},
    };
    for (const auto& c : cases)
        expectOneWarning(c.topic, c.text);
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(ModuleLocationTest, FinderLaunchStopsAtTheFirstReferenceWithoutAURL)
{
    // The middle reference has an empty path and stands for the one without a URL; the third is
    // valid, so opening it would show that the loop went on.
    FSRef refs[3] = {{fixtureBundle + QStringLiteral("/Contents/Topic.pdf")},
                     {QString()},
                     {fixtureBundle + QStringLiteral("/Contents/Info.plist")}};
    EXPECT_EQ(NS_Utilities::FinderLaunch(0, refs), -50);
    EXPECT_EQ(NS_Utilities::FinderLaunch(1, nullptr), -50);
    // A negative count is not treated like 0: it succeeds and opens nothing.
    EXPECT_EQ(NS_Utilities::FinderLaunch(-1, refs), 0);
    EXPECT_TRUE(launcher.opened.isEmpty());
    // The first document is opened before the second fails, and it stays opened although the call
    // returns an error.
    EXPECT_EQ(NS_Utilities::FinderLaunch(3, refs), -43);
    EXPECT_EQ(launcher.opened, QStringList(refs[0].path));
}

TEST_F(ModuleLocationTest, LaunchHelpSystemAnswersFalseOnlyWhenTheLaunchFailed)
{
    QTemporaryDir folder;
    // These names hold characters with a meaning in URLs. Unless they are escaped, # or ? would
    // cut the path short and %20 would turn into a space.
    const QStringList paths = {folder.path() + QStringLiteral("/My Manual.pdf"),
                               folder.path() + QStringLiteral("/C#%20?.pdf")};
    for (const QString& path : paths) {
        QFile file(path);
        // The files stay empty; they only have to exist, as a missing one makes the launch fail.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_TRUE(NS_Utilities::LaunchHelpSystem(path, nullptr));
    }
    EXPECT_EQ(launcher.opened, paths);
    EXPECT_FALSE(NS_Utilities::LaunchHelpSystem(folder.path() + QStringLiteral("/missing.pdf"), nullptr));
    EXPECT_FALSE(NS_Utilities::LaunchHelpSystem(QStringLiteral("relative.pdf"), nullptr));
    // The failures above are told by the return value alone, without a message box.
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

#include "ModuleLocationTest.moc"
