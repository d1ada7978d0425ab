// The test add-on in its copy of the bundle: its records, its hook and the
// discovery fixtures beside it.
#include "tests/support/addons/AddOnLibrary.h"

#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "tests/support/addons/TestAddOnHook.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QKeySequence>
#include <QUuid>

#include <memory>

namespace {

using F = TGP_Information;
namespace E = TestAddOnEditor;

// Ends with a slash, so file names are appended directly. The macro has to be a string literal for
// the two parts to join.
const QString kPlugIns = QStringLiteral(VORN_TEST_BUNDLE_COPY "/Contents/PlugIns/");

struct AddOnReleaser {
    void operator()(IGenericEditorPluginInterface* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<IGenericEditorPluginInterface, AddOnReleaser>;

// Loads the test add-on afresh for each test and finds its hook, the side door through which the
// tests read what the add-on was given.
class TestAddOnTest : public testing::Test {
protected:
    void SetUp() override
    {
        addOn.reset(loadAddOn(kPlugIns + QLatin1String(kTestAddOnFileName)));
        ASSERT_TRUE(addOn);
        // Names the same file as loadAddOn, so the symbol comes from the library that made the
        // add-on. A QLibrary going out of scope does not unload the library, so the hook stays
        // valid after SetUp.
        QLibrary library(kPlugIns + QLatin1String(kTestAddOnFileName));
        hook = reinterpret_cast<TestAddOnHook>(library.resolve(kTestAddOnHookSymbol));
        ASSERT_NE(hook, nullptr);
    }
    AddOnPtr addOn;
    // Returns its counters by value, so two calls can be compared as before and after.
    TestAddOnHook hook = nullptr;
};

TEST_F(TestAddOnTest, RecordsCoverEveryFlagWithAndWithoutMenuItems)
{
    // One row for each record, with its exact flags and whether it places a menu item. Only
    // kMultiple has no flags, so it alone may be open more than once.
    const struct {
        int index;
        uint32_t flags;
        bool menuItem;
    } cases[] = {
        {E::kDefault, F::kSingleInstance | F::kDefaultEditor, true},
        {E::kDefaultHidden, F::kSingleInstance | F::kDefaultEditor | F::kHiddenOnClose, false},
        {E::kMultiple, 0, true},
        {E::kSingle, F::kSingleInstance, false},
        {E::kSeparator, F::kSingleInstance | F::kSeparator, true},
        {E::kModal, F::kSingleInstance | F::kModalDialog, true},
        {E::kModalToCaller, F::kSingleInstance | F::kModalDialog | F::kHandedToCaller, false},
        {E::kModalWithoutLock, F::kSingleInstance | F::kModalDialog | F::kWithoutLock, false},
        {E::kWithoutLock, F::kSingleInstance | F::kWithoutLock, false},
        {E::kToolWindow, F::kSingleInstance | F::kToolWindow, true},
        {E::kHiddenOnClose, F::kSingleInstance | F::kHiddenOnClose, true},
        {E::kExclusive, F::kSingleInstance | F::kExclusive, true},
        {E::kCommand, F::kSingleInstance, false},
        {E::kKeyed, F::kSingleInstance, false},
        {E::kAfterGap, F::kSingleInstance, false},
        {E::kFixedHeight, F::kSingleInstance, false},
    };
    EXPECT_EQ(addOn->GP_editorCount(nullptr), E::kCount);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TGP_Information* info = addOn->GP_inforamtion(c.index, nullptr);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->classId, QUuid(TestAddOnModule::guid));
        EXPECT_EQ(info->flags, c.flags);
        EXPECT_EQ(info->menuPath != nullptr, c.menuItem);
        // Records without a menu item have a null path, so the prefix is checked only where there
        // is one.
        if (info->menuPath) {
            EXPECT_TRUE(info->menuPath->startsWith(QStringLiteral("&Test[/]")));
        }
        addOn->GP_releaseInformation(info);
    }
    HRESULT err = S_OK;
    // An index without a record is refused, and the code changes from S_OK to E_FAIL.
    EXPECT_EQ(addOn->GP_inforamtion(15, &err), nullptr);
    EXPECT_EQ(err, E_FAIL);
}

TEST_F(TestAddOnTest, DefaultEditorCarriesEveryMenuFieldAndKeyedEditorItsIds)
{
    TGP_Information* info = addOn->GP_inforamtion(E::kDefault, nullptr);
    ASSERT_NE(info, nullptr);
    // The "[/]" separates the menu from its item, and each "&" marks the letter that works as the
    // shortcut key within the menu.
    EXPECT_EQ(*info->menuPath, QStringLiteral("&Test[/]&Default"));
    ASSERT_NE(info->accelerator, nullptr);
    EXPECT_EQ(*info->accelerator, QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    EXPECT_EQ(info->menuOrder, 50);
    EXPECT_EQ(info->itemOrder, 1);
    EXPECT_EQ(info->menuId, 1100);
    EXPECT_EQ(info->itemId, 1101);
    EXPECT_STREQ(info->windowControlTag, "TestWin");
    EXPECT_EQ(info->windowControlArg, 7);
    addOn->GP_releaseInformation(info);

    // The record is found by its index, while editorId and subId are the numbers it passes on for
    // making the window.
    info = addOn->GP_inforamtion(E::kKeyed, nullptr);
    EXPECT_EQ(info->editorId, E::kKeyedEditorId);
    EXPECT_EQ(info->subId, E::kKeyedSubId);
    addOn->GP_releaseInformation(info);
    // The window is made under its editor id, not its index.
    std::unique_ptr<QWidget> window(addOn->GP_create(E::kKeyedEditorId, nullptr));
    EXPECT_TRUE(window);
    HRESULT err = S_OK;
    // Once a record has an editor id, its index no longer makes a window.
    EXPECT_EQ(addOn->GP_create(E::kKeyed, &err), nullptr);
    EXPECT_EQ(err, E_FAIL);
}

TEST_F(TestAddOnTest, HookHandsOverWhatInitialisationReceived)
{
    // The counters belong to the library and may already have been raised by other tests in the
    // same process, so only the differences are checked.
    const TestAddOnReceived before = hook();
    // Made-up addresses that are only compared. The test add-on must store them without calling
    // through them.
    auto* api = reinterpret_cast<IMemAPI*>(0x1000);
    auto* services = reinterpret_cast<IClientServices*>(0x2000);
    EXPECT_EQ(addOn->GP_initialize(api, services), S_OK);
    EXPECT_EQ(addOn->GP_uiEvent(2), S_OK);
    const TestAddOnReceived after = hook();
    EXPECT_EQ(after.memApi, api);
    EXPECT_EQ(after.services, services);
    EXPECT_EQ(after.initializeCount, before.initializeCount + 1);
    EXPECT_EQ(after.uiEventCount, before.uiEventCount + 1);
    EXPECT_EQ(after.lastUiEvent, 2u);
    // Replaces the made-up addresses, so that nothing later finds them in the add-on.
    addOn->GP_initialize(nullptr, nullptr);
}

TEST_F(TestAddOnTest, ModalDialogsRunWithoutBlockingAndCommandsMakeNoWindow)
{
    for (int index : {E::kModal, E::kModalToCaller, E::kModalWithoutLock}) {
        std::unique_ptr<QWidget> window(addOn->GP_create(index, nullptr));
        ASSERT_TRUE(qobject_cast<QDialog*>(window.get()));
        // Read anew for each dialog, as the count keeps growing over the loop.
        const int executed = hook().executeCount;
        IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
        ASSERT_NE(extensions, nullptr);
        // Must return at once: a dialog with an event loop of its own would wait for a user and
        // hang the test.
        EXPECT_EQ(extensions->EX_execute(), S_OK);
        EXPECT_EQ(hook().executeCount, executed + 1);
    }
    HRESULT err = S_OK;
    // A command has a record but no window, so creating it is refused.
    EXPECT_EQ(addOn->GP_create(E::kCommand, &err), nullptr);
    EXPECT_EQ(err, E_FAIL);
}

// Each add-on answers for the windows it made, never for another add-on's.
TEST_F(TestAddOnTest, RefusesTheWindowsOfAnotherAddOn)
{
    AddOnPtr detail(loadAddOn(kPlugIns + QStringLiteral("libvorn_zar21_editor_detail_dialogs_addon.so")));
    ASSERT_TRUE(detail);
    // Declared after its add-on and therefore destroyed first, while the library's object still
    // exists.
    std::unique_ptr<QWidget> window(detail->GP_create(1, nullptr));
    ASSERT_TRUE(window);
    EXPECT_EQ(addOn->GP_extension(window.get(), nullptr), nullptr);
    // Shows that the refusal above is due to the wrong add-on and not to a window without
    // extensions.
    EXPECT_NE(detail->GP_extension(window.get(), nullptr), nullptr);
}

TEST(TestBundleCopy, HoldsCopiesAndTheDiscoveryFixtures)
{
    // The copy holds the bundle's own files, as files.
    QDirIterator files(QStringLiteral(VORN_TEST_BUNDLE_COPY), QDir::Files | QDir::System, QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // The one deliberate link among the fixtures; it is checked on its own below.
        if (file.fileName() == QLatin1String("libvorn_test_outside.so"))
            continue;
        ++count;
        EXPECT_FALSE(file.isSymLink()) << file.filePath().toStdString();
    }
    // Guards against a missing or empty copy, for which the loop above would pass without checking
    // a file.
    EXPECT_GT(count, 10);
    // The names are relative to Contents/MacOS, so "../" leads to the neighbouring folders of the
    // bundle.
    for (const char* name :
         {"libvorn_zar21_memapi.so", "../PlugIns/libvorn_zar21_editor_dialogs_addon.so", "../Info.plist"})
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(VORN_TEST_BUNDLE_COPY "/Contents/MacOS/") + QLatin1String(name)))
            << name;

    // Plain files with ordinary permissions. The last two differ from a library name only in the
    // case or the end of the suffix, so a search by suffix has near misses to meet.
    for (const char* name :
         {"libvorn_test_addon.so", "libvorn_test_nofactory.so", "libvorn_test_nullfactory.so", "libx.SO", "x.so.bak"}) {
        const QFileInfo file(kPlugIns + QLatin1String(name));
        EXPECT_TRUE(file.isFile() && !file.isSymLink()) << name;
        EXPECT_FALSE(file.permissions() & (QFile::WriteGroup | QFile::WriteOther)) << name;
    }
    // The counterpart to the loop above: this fixture must keep its group write bit, or it would
    // be no different from the others.
    EXPECT_TRUE(QFileInfo(kPlugIns + QStringLiteral("libvorn_test_groupwritable.so")).permissions()
                & QFile::WriteGroup);
    // The link lies inside the plug-in folder but its target lies outside the copy, and both
    // halves are checked because a link within the copy would be another case.
    const QFileInfo link(kPlugIns + QStringLiteral("libvorn_test_outside.so"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), QStringLiteral(VORN_TEST_BUNDLE_OUTSIDE "/libvorn_test_outside.so"));
    EXPECT_FALSE(link.symLinkTarget().startsWith(QStringLiteral(VORN_TEST_BUNDLE_COPY)));
}

// The fixture libraries are what their names say.
TEST(TestBundleCopy, FixtureLibrariesOfferNoAddOn)
{
    QLibrary noFactory(kPlugIns + QStringLiteral("libvorn_test_nofactory.so"));
    // Has to succeed first, as a library that failed to load would also resolve no symbol and make
    // the next check meaningless.
    ASSERT_TRUE(noFactory.load()) << noFactory.errorString().toStdString();
    EXPECT_EQ(noFactory.resolve("talvo_vorn_diz_factory"), nullptr);
    // Here the null comes from loadAddOn as a whole, so callers see a failed factory as a missing
    // add-on.
    EXPECT_EQ(loadAddOn(kPlugIns + QStringLiteral("libvorn_test_nullfactory.so")), nullptr);
}

} // namespace
