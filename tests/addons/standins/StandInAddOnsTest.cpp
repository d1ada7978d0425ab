// The stand-in add-on loaded from the bundle: its records, its windows and
// the failures for editors it does not have.
#include "tests/addons/standins/AddOnLibrary.h"

#include "memapi/IEditorExtensions.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"

#include <QDialog>
#include <QUuid>
#include <QWidget>

#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr uint32_t kSingle = TGP_Information::kSingleInstance;
// The tests compare flags for equality, so a record must carry exactly these bits and no others.
constexpr uint32_t kHidden = kSingle | TGP_Information::kHiddenOnClose;

struct Expected {
    QString title;
    uint32_t flags;
    // False for a command that opens another add-on's window instead.
    bool makesWindow = true;
};

// What one library must offer. The count is also the highest index tried, and module is the class
// id expected in each of its records. The editors map may hold only a sample of the indexes.
struct StandIn {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores, as
    // GoogleTest demands.
    const char* library;
    QUuid module;
    int count;
    std::map<int, Expected> editors;
};

// Both ends are included, and the title needs a %1 for the number: 1 to 4 with "Element %1 Detail"
// gives "Element 1 Detail" up to "Element 4 Detail".
std::map<int, Expected> numbered(int first, int last, const QString& title, uint32_t flags)
{
    std::map<int, Expected> editors;
    for (int i = first; i <= last; ++i)
        editors[i] = {title.arg(i), flags};
    return editors;
}

// The keys are editor indexes. Those left out here, such as 6 or 23, still have their records and
// flags checked, but their titles only for being there.
std::map<int, Expected> detailEditors()
{
    std::map<int, Expected> editors = numbered(1, 4, QStringLiteral("Element %1 Detail"), kHidden);
    editors[5] = {QStringLiteral("Insertion Effect 1 (Normal)"), kHidden};
    editors[9] = {QStringLiteral("Chorus (Normal)"), kHidden};
    editors[12] = {QStringLiteral("Reverb (Plugin)"), kHidden};
    editors[15] = {QStringLiteral("Plugin Element Detail"), kHidden};
    editors[19] = {QStringLiteral("Arpeggio (Drum)"), kHidden};
    editors[21] = {QStringLiteral("Drum Key Detail"), kHidden};
    editors[22] = {QStringLiteral("XQR715-QH"), kHidden};
    editors[28] = {QStringLiteral("XQR715-YN"), kHidden};
    return editors;
}

const StandIn kStandIns[] = {
    // Every index 1 to 28 has a record; the table checks a sample of titles.
    {"vorn_standin_detail_dialogs", DetailDialogsModule::guid, 28, detailEditors()},
};

// GoogleTest finds this by argument type and uses it to describe the parameter. Without it a
// failure would print the raw bytes of the struct.
void PrintTo(const StandIn& standIn, std::ostream* out)
{
    *out << standIn.library;
}

// Releases the add-on at the end of a test.
struct AddOnReleaser {
    void operator()(IGenericEditorPluginInterface* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<IGenericEditorPluginInterface, AddOnReleaser>;

// Tells which indexes must give a record. For the detail dialogs that is the range 1 to 28,
// whatever the table lists; for another library it would be exactly the indexes in the table.
bool hasRecord(const StandIn& standIn, int index)
{
    // The detail dialogs have every index; the table lists some titles only.
    if (standIn.module == QUuid(DetailDialogsModule::guid))
        return index >= 1 && index <= standIn.count;
    return standIn.editors.count(index) > 0;
}

class StandInAddOnsTest : public testing::TestWithParam<StandIn> {
protected:
    // Each test gets its own reference to the add-on. A fatal failure here keeps the test body
    // from running, so the bodies need no null check.
    void SetUp() override
    {
        addOn.reset(loadAddOn(standInPath(GetParam().library)));
        ASSERT_TRUE(addOn);
    }
    AddOnPtr addOn;
};

TEST_P(StandInAddOnsTest, AnswersItsOwnIdentifiersOnly)
{
    void* out = nullptr;
    // A successful query adds a reference, so the count goes from 1 to 2 and the Release below
    // must answer 1. Without that Release the fixture's own reference would not be the last.
    EXPECT_EQ(addOn->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &out), S_OK);
    EXPECT_EQ(out, addOn.get());
    EXPECT_EQ(addOn->Release(), 1u);
    EXPECT_EQ(addOn->QueryInterface(IUnknownUUIDBytes, &out), S_OK);
    EXPECT_EQ(addOn->Release(), 1u);
    constexpr CFUUIDBytes other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The pointer still holds the add-on from the query before, so the null check below proves
    // that a refused query clears it.
    EXPECT_EQ(addOn->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST_P(StandInAddOnsTest, GivesARecordForEachEditorAndFailsForOtherIndexes)
{
    const StandIn& standIn = GetParam();
    HRESULT err = E_FAIL;
    EXPECT_EQ(addOn->GP_editorCount(&err), standIn.count);
    EXPECT_EQ(err, S_OK);
    // Runs past both ends: with 28 editors the indexes -1, 0 and 29 must be refused.
    for (int index = -1; index <= standIn.count + 1; ++index) {
        SCOPED_TRACE(index);
        // Reset on each pass, so that an E_FAIL seen below was written by this very call.
        err = S_OK;
        TGP_Information* info = addOn->GP_inforamtion(index, &err);
        if (!hasRecord(standIn, index)) {
            EXPECT_EQ(info, nullptr);
            EXPECT_EQ(err, E_FAIL);
            continue;
        }
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(err, S_OK);
        EXPECT_EQ(info->classId, standIn.module);
        EXPECT_EQ(info->pluginInterface, nullptr);
        // No id of its own, so the window is created under the record's index, as the next test
        // does.
        EXPECT_EQ(info->editorId, 0);
        EXPECT_EQ(info->subId, 0);
        // The stand-ins place no menu items: other windows open them.
        EXPECT_EQ(info->menuPath, nullptr);
        EXPECT_EQ(info->accelerator, nullptr);
        EXPECT_EQ(info->windowControlTagLength(), 0u);
        ASSERT_NE(info->title, nullptr);
        const auto expected = standIn.editors.find(index);
        if (expected != standIn.editors.end()) {
            EXPECT_EQ(*info->title, expected->second.title);
            EXPECT_EQ(info->flags, expected->second.flags);
        } else {
            // An index outside the sample has no title to compare, but it must carry the same
            // flags as the rest.
            EXPECT_EQ(info->flags, kHidden);
        }
        // Records belong to the add-on's interface, so they go back through it and are not
        // deleted.
        EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);
    }
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
}

TEST_P(StandInAddOnsTest, CreatesTitledWindowsThatServeTheirExtensions)
{
    const StandIn& standIn = GetParam();
    for (int index = 1; index <= standIn.count; ++index) {
        if (!hasRecord(standIn, index))
            continue;
        SCOPED_TRACE(index);
        TGP_Information* info = addOn->GP_inforamtion(index, nullptr);
        // Title and flags are copied because the record is given back before the window exists.
        const QString title = *info->title;
        const bool modal = info->flags & TGP_Information::kModalDialog;
        addOn->GP_releaseInformation(info);

        HRESULT err = E_FAIL;
        std::unique_ptr<QWidget> window(addOn->GP_create(index, &err));
        const auto expected = standIn.editors.find(index);
        // A command has a record like any other editor, but creating it must give no window.
        if (expected != standIn.editors.end() && !expected->second.makesWindow) {
            EXPECT_EQ(window, nullptr);
            continue;
        }
        ASSERT_TRUE(window);
        EXPECT_EQ(err, S_OK);
        // Without a parent the unique_ptr is the window's only owner.
        EXPECT_EQ(window->parent(), nullptr);
        EXPECT_EQ(window->windowTitle(), title);
        IEditorExtensions* extensions = addOn->GP_extension(window.get(), &err);
        ASSERT_NE(extensions, nullptr);
        EXPECT_EQ(err, S_OK);
        IGenericEditorPluginInterface* module = nullptr;
        EXPECT_EQ(extensions->EX_module(&module), S_OK);
        EXPECT_EQ(module, addOn.get());
        // Post-initialising must also work without a memory interface; the add-on was never
        // initialised in this test.
        EXPECT_EQ(extensions->EX_postInitialize(nullptr), S_OK);
        if (modal) {
            auto* dialog = qobject_cast<QDialog*>(window.get());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isModal());
            EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
        } else {
            // Such a window deletes itself when closed unless the attribute is taken back, and it
            // cannot be run as a dialog.
            EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
            EXPECT_EQ(extensions->EX_execute(), E_FAIL);
        }
    }
    // A widget that no add-on made must be refused, not cast blindly.
    QWidget foreign;
    HRESULT err = S_OK;
    EXPECT_EQ(addOn->GP_extension(&foreign, &err), nullptr);
    EXPECT_EQ(err, E_FAIL);
    EXPECT_EQ(addOn->GP_create(standIn.count + 1, &err), nullptr);
    EXPECT_EQ(err, E_FAIL);
}

// Names each instance after its library instead of its position in the table, so the name stays
// the same when rows are added.
INSTANTIATE_TEST_SUITE_P(Bundle, StandInAddOnsTest, testing::ValuesIn(kStandIns),
                         [](const testing::TestParamInfo<StandIn>& info) { return std::string(info.param.library); });

TEST(StandInAddOns, NativeParameterWindowsAreNamedAfterTheirBoard)
{
    AddOnPtr detail(loadAddOn(standInPath("vorn_standin_detail_dialogs")));
    ASSERT_TRUE(detail);
    // The order is that of the editor indexes: the first name belongs to 22 and the last to 28, so
    // "XQR715-GX" at position 5 is editor 27.
    const char* const boards[] = {
        "XQR715-QH", "XQR715-KM", "XQR715-ZB", "XQR715-WQ", "XQR715-JL", "XQR715-GX", "XQR715-YN"};
    for (int i = 0; i < 7; ++i) {
        std::unique_ptr<QWidget> window(detail->GP_create(22 + i, nullptr));
        ASSERT_TRUE(window);
        EXPECT_EQ(window->objectName(), QLatin1String(boards[i]));
    }
}

} // namespace
