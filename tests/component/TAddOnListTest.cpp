/*
 * Runs add-on discovery over a temporary bundle into which each test copies small prebuilt
 * libraries. The tests place files, call discovery and then look at the entries that remain, which
 * shows the rules on file name, folder, permissions and link target. Others check that a library
 * the process already holds stays loaded and that dropping the list releases its add-on once.
 * Files must be in place before discovery runs, since it looks at the folder as it is then.
 */
#include "component/TAddOnList.h"

#include "memapi/IGenericEditorPluginInterface.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString fixtureLibrary(const char* name)
{
    return QStringLiteral(VORN_TEST_ADDON_DIR "/lib%1.so").arg(QLatin1String(name));
}

// A bundle folder of copies, each made readable and writable by its owner only.
class TAddOnListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.isValid());
        ASSERT_TRUE(outside.isValid());
        ASSERT_TRUE(QDir(bundle.path()).mkpath(QStringLiteral("Contents/PlugIns/More")));
        ASSERT_TRUE(QDir(bundle.path()).mkpath(QStringLiteral("Contents/MacOS")));
    }

    // Copies a library into the bundle and sets its mode outright, so the outcome doesn't hang on
    // the mode of the built file. The extra bits let a test make a copy that must be refused.
    QString place(const char* library, const QString& relative, QFile::Permissions extra = {})
    {
        const QString path = bundle.filePath(relative);
        EXPECT_TRUE(QFile::copy(fixtureLibrary(library), path)) << qPrintable(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | extra);
        return path;
    }

    int discovered()
    {
        list.discover(QDir(bundle.path()));
        return int(list.entries().size());
    }

    QTemporaryDir bundle;
    QTemporaryDir outside;
    // Declared last and so destroyed first: the list lets go of its add-ons before the temporary
    // folders are removed.
    TAddOnList list;
};

TEST_F(TAddOnListTest, LibraryNamesEndInSoInAnyCase)
{
    EXPECT_TRUE(TAddOnList::libraryName(QStringLiteral("libx.SO")));
    EXPECT_TRUE(TAddOnList::libraryName(QStringLiteral("libx.so")));
    EXPECT_FALSE(TAddOnList::libraryName(QStringLiteral("x.so.bak")));
    EXPECT_FALSE(TAddOnList::libraryName(QStringLiteral("x.dylib")));
}

TEST_F(TAddOnListTest, AnUpperCaseEndingIsLoadedAndAFurtherEndingIsNot)
{
    place("vorn_test_countingaddon", QStringLiteral("Contents/PlugIns/libx.SO"));
    place("vorn_test_countingaddon", QStringLiteral("Contents/PlugIns/x.so.bak"));
    // One entry from two copies of the same library, so the file name alone decides.
    ASSERT_EQ(discovered(), 1);
    const TAddOnDescriptor& entry = *list.entries().front();
    EXPECT_TRUE(entry.classId.isNull());
    // Canonical paths are compared because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(QDir(entry.folder).canonicalPath(),
              QDir(bundle.filePath(QStringLiteral("Contents/PlugIns"))).canonicalPath());
    EXPECT_EQ(list.byAddOn(entry.addOn), &entry);
}

// Only the add-on folder and the folders below it are searched: a library
// anywhere else in the bundle is not opened, even a working add-on, and is
// named at debug level only.
TEST_F(TAddOnListTest, OnlyTheAddOnFolderIsSearched)
{
    const QString beside = place("vorn_test_nofactory", QStringLiteral("Contents/MacOS/libbeside.so"));
    const QString elsewhere = place("vorn_test_countingaddon", QStringLiteral("Contents/libelsewhere.so"));
    place("vorn_test_countingaddon", QStringLiteral("Contents/PlugIns/More/libdeeper.so"));
    // Capture starts after the files are placed and before discovery, so it covers the whole
    // search.
    LogCapture log("vorn.component");
    ASSERT_EQ(discovered(), 1);
    EXPECT_EQ(QDir(list.entries().front()->folder).canonicalPath(),
              QDir(bundle.filePath(QStringLiteral("Contents/PlugIns/More"))).canonicalPath());
    for (const QString& path : {beside, elsewhere}) {
        EXPECT_FALSE(QLibrary(QFileInfo(path).canonicalFilePath()).isLoaded()) << qPrintable(path);
        EXPECT_TRUE(log.messages().join(u'\n').contains(path)) << qPrintable(path);
    }
    EXPECT_TRUE(log.warnings().isEmpty()) << qPrintable(log.warnings().join(u'\n'));
}

TEST_F(TAddOnListTest, LibrariesThatMakeNoAddOnAreSkipped)
{
    // Both lie in the searched folder with owner-only permissions, so neither place nor mode
    // explains the count of 0.
    place("vorn_test_nofactory", QStringLiteral("Contents/PlugIns/libnofactory.so"));
    place("vorn_test_nullfactory", QStringLiteral("Contents/PlugIns/libnull.so"));
    EXPECT_EQ(discovered(), 0);
}

// The component's own library lies in the bundle it searches: the host that
// loaded it must keep it.
TEST_F(TAddOnListTest, ASkippedLibraryTheProcessHoldsStaysLoaded)
{
    const QString path = place("vorn_test_nofactory", QStringLiteral("Contents/PlugIns/libheld.so"));
    QLibrary held(QFileInfo(path).canonicalFilePath());
    // Loading before discovery gives the process its own hold. Discovery may undo only its own
    // load of the file.
    ASSERT_TRUE(held.load()) << qPrintable(held.errorString());
    EXPECT_EQ(discovered(), 0);
    EXPECT_TRUE(QLibrary(QFileInfo(path).canonicalFilePath()).isLoaded());
    held.unload();
}

TEST_F(TAddOnListTest, UnsafeFilesAreRefused)
{
    const QString away = outside.filePath(QStringLiteral("libaway.so"));
    ASSERT_TRUE(QFile::copy(fixtureLibrary("vorn_test_countingaddon"), away));
    // Owner-only permissions leave the location outside the bundle as the one reason to refuse the
    // link.
    QFile::setPermissions(away, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(away, bundle.filePath(QStringLiteral("Contents/PlugIns/liblink.so"))));
    place("vorn_test_countingaddon", QStringLiteral("Contents/PlugIns/libgroup.so"), QFile::WriteGroup);
    place("vorn_test_countingaddon", QStringLiteral("Contents/PlugIns/libother.so"), QFile::WriteOther);
    EXPECT_EQ(discovered(), 0);

    // The root is canonical so that it can be compared with a link's resolved target.
    const QString root = QDir(bundle.path()).canonicalPath();
    EXPECT_EQ(TAddOnList::refusal(QFileInfo(bundle.filePath(QStringLiteral("Contents/PlugIns/liblink.so"))), root),
              QStringLiteral("it leads outside the bundle"));
    EXPECT_EQ(TAddOnList::refusal(QFileInfo(bundle.filePath(QStringLiteral("Contents/PlugIns/libgroup.so"))), root),
              QStringLiteral("it is writable by group or others"));
}

TEST_F(TAddOnListTest, ReleasingTheListReleasesEachAddOnOnce)
{
    const QString path = place("vorn_test_countingaddon", QStringLiteral("Contents/PlugIns/More/libcounted.so"));
    // A list of its own, so the test can destroy it and look at the result before the fixture
    // goes.
    auto local = std::make_unique<TAddOnList>();
    local->discover(QDir(bundle.path()));
    ASSERT_EQ(local->entries().size(), 1u);
    // This handle keeps the library loaded after the list is gone; without it the counter function
    // could be unmapped before its last call.
    QLibrary library(path);
    const auto released = reinterpret_cast<int (*)()>(library.resolve("counting_addon_released"));
    ASSERT_NE(released, nullptr);
    // The counter belongs to the library, so the test compares a difference. A result of before +
    // 2 would mean a double release.
    const int before = released();
    local.reset();
    EXPECT_EQ(released(), before + 1);
}

} // namespace
