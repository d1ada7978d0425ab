// The LFO add-on object: its records, its windows, its counting and
// aggregation, and its registration as a factory instance.
#include "addons/lfo/LFOAddOn.h"

#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/Drum_CtrlSet.h"
#include "addons/lfo/Plugin_CtrlSet.h"
#include "addons/lfo/userLFO.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "platform/corefoundation/CFPlugIn.h"
#include "tests/support/FakeClientServices.h"

#include <QScrollArea>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The add-on is reference counted, so the pointer gives back its one reference instead of deleting
// the object.
struct ReleaseAddOn {
    void operator()(LFOAddOn* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<LFOAddOn, ReleaseAddOn>;

// A record goes back to the add-on that made it. The deleter keeps a plain pointer to that add-on,
// so the AddOnPtr must be declared before the InformationPtr and thus be destroyed after it.
struct ReleaseInformation {
    LFOAddOn* addOn;
    void operator()(TGP_Information* info) const { addOn->GP_releaseInformation(info); }
};
using InformationPtr = std::unique_ptr<TGP_Information, ReleaseInformation>;

constexpr V_GUID kFactory(0x11223344, 0x5566, 0x7788, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01);
constexpr CFUUIDBytes kOtherInterface = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// No outer object, and false keeps the add-on from being counted as an instance of the factory.
AddOnPtr makeAddOn()
{
    return AddOnPtr(new LFOAddOn(nullptr, kFactory, false));
}

// How many live instances the factory counts.
CFIndex instancesOf(const V_GUID& factory)
{
    // The Create call hands over a reference to the identifier, so it is released here once the
    // count has been read.
    CFUUIDRef id = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, factory.bytes());
    const CFIndex count = CFPlugInGetInstanceCountForFactory(id);
    CFRelease(id);
    return count;
}

// An object that aggregates the add-on: counts what reaches it.
class Outer : public IUnknown {
public:
    // Accepts any identifier and answers with itself, so a query that reached this object can be
    // told from one the add-on answered.
    HRESULT QueryInterface(REFIID, LPVOID* ppv) override
    {
        ++queries;
        *ppv = this;
        return S_OK;
    }
    // Adds and releases are totals kept apart, not one live count. Release never deletes, which
    // lets the object stand on the stack.
    ULONG AddRef() override { return ++adds; }
    ULONG Release() override { return ++releases; }
    int queries = 0;
    ULONG adds = 0;
    ULONG releases = 0;
};

TEST(LFOAddOn, AnswersFourRecordsAndFailsForEveryOtherId)
{
    AddOnPtr addOn = makeAddOn();
    HRESULT code = E_FAIL;
    EXPECT_EQ(addOn->GP_editorCount(&code), 4);
    EXPECT_EQ(code, S_OK);
    // Valid ids are 1 to 4, so 0 and 5 are the nearest wrong ones. The code is set to the opposite
    // result before each call, so a value left untouched cannot pass.
    for (int id : {0, -1, 5, INT_MIN}) {
        code = S_OK;
        EXPECT_EQ(addOn->GP_inforamtion(id, &code), nullptr) << id;
        EXPECT_EQ(code, E_FAIL) << id;
    }
    const char* const titles[] = {"Common LFO", "Drum Control Set", "Plugin Control Set", "User LFO"};
    for (int id = 1; id <= 4; ++id) {
        code = E_FAIL;
        // The record is released at the end of each turn, even when an assertion leaves the test
        // early.
        InformationPtr info(addOn->GP_inforamtion(id, &code), {addOn.get()});
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(code, S_OK);
        ASSERT_NE(info->title, nullptr);
        EXPECT_EQ(*info->title, QLatin1String(titles[id - 1]));
        EXPECT_EQ(info->classId, QUuid(QStringLiteral("{6E9FAE4D-0CEE-41E7-9DAE-EB76550B2AA6}")));
        EXPECT_EQ(info->flags, 0x80800000u);
        EXPECT_EQ(info->menuOrder, 0);
        EXPECT_EQ(info->itemOrder, 0);
        // A path that is there but null: no menu entry.
        ASSERT_NE(info->menuPath, nullptr);
        EXPECT_TRUE(info->menuPath->isNull());
        EXPECT_EQ(info->accelerator, nullptr);
        EXPECT_EQ(info->pluginInterface, nullptr);
        EXPECT_EQ(info->editorId, 0);
        EXPECT_EQ(info->menuId, -1);
        EXPECT_EQ(info->itemId, -1);
    }
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
}

TEST(LFOAddOn, TwoRequestsGiveTwoEqualRecords)
{
    AddOnPtr addOn = makeAddOn();
    // The result code is optional: null is accepted for it.
    InformationPtr first(addOn->GP_inforamtion(2, nullptr), {addOn.get()});
    InformationPtr second(addOn->GP_inforamtion(2, nullptr), {addOn.get()});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Title and menu path are separate objects in each record, so releasing one record does not
    // take them from the other.
    EXPECT_NE(first->title, second->title);
    EXPECT_NE(first->menuPath, second->menuPath);
    EXPECT_EQ(*first->title, *second->title);
    EXPECT_EQ(first->flags, second->flags);
    EXPECT_EQ(first->classId, second->classId);
}

TEST(LFOAddOn, CreatesNothingForOtherIdsAndKeepsItsWindows)
{
    AddOnPtr addOn = makeAddOn();
    std::unique_ptr<QWidget> drum(addOn->GP_create(2, nullptr));
    ASSERT_TRUE(drum);
    for (int id : {0, 5}) {
        HRESULT code = E_FAIL;
        // Unlike GP_inforamtion, an unknown id gives null together with S_OK here. A caller has to
        // test the pointer, not the code.
        EXPECT_EQ(addOn->GP_create(id, &code), nullptr) << id;
        EXPECT_EQ(code, S_OK) << id;
    }
    EXPECT_EQ(addOn->window(1), nullptr);
    EXPECT_EQ(addOn->window(2), drum.get());
    EXPECT_EQ(addOn->window(3), nullptr);
    EXPECT_EQ(addOn->window(4), nullptr);
    // The window is deleted from outside, and the add-on must notice: its entry becomes null
    // instead of pointing at a dead window.
    drum.reset();
    EXPECT_EQ(addOn->window(2), nullptr);
}

TEST(LFOAddOn, ASecondWindowForAnIdReplacesTheFirstInItsPlace)
{
    AddOnPtr addOn = makeAddOn();
    std::unique_ptr<QWidget> first(addOn->GP_create(1, nullptr));
    std::unique_ptr<QWidget> second(addOn->GP_create(1, nullptr));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Both windows are alive, but the add-on remembers only the newest one for an id.
    EXPECT_EQ(addOn->window(1), second.get());
    EXPECT_EQ(first->size(), QSize(585, 419));
    // The window has no parent and would delete itself on close. The tests own it through
    // unique_ptr and therefore never close it.
    EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(first->parent(), nullptr);
    // The add-on never deletes a window; it only forgets it.
    AddOnPtr gone = std::move(addOn);
    // The last reference goes while both windows still exist, and the line below then uses one of
    // them.
    gone.reset();
    EXPECT_TRUE(second->isWindow());
}

struct FormWindow {
    int id;
    QSize size;
    const char* className;
};

// The three ids whose windows have a fixed size; the window of id 1 is looked at in the test
// above.
const FormWindow kFormWindows[] = {
    {2, {431, 223}, "Drum_CtrlSet"},
    {3, {565, 249}, "Plugin_CtrlSet"},
    {4, {376, 465}, "userLFO"},
};

// Each window is the template over its own form, of the form's fixed size,
// and names the add-on that made it.
TEST(LFOAddOn, TheOtherThreeWindowsAreTheirFormsAtTheirFixedSizes)
{
    AddOnPtr addOn = makeAddOn();
    for (const FormWindow& expected : kFormWindows) {
        SCOPED_TRACE(expected.className);
        std::unique_ptr<QWidget> window(addOn->GP_create(expected.id, nullptr));
        ASSERT_TRUE(window);
        // inherits compares class names from the meta-object, so the template counts as the form
        // it is built over.
        EXPECT_TRUE(window->inherits(expected.className));
        EXPECT_EQ(window->objectName(), QLatin1String(expected.className));
        EXPECT_EQ(window->size(), expected.size);
        EXPECT_EQ(window->minimumSize(), expected.size);
        EXPECT_EQ(window->maximumSize(), expected.size);
        EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_EQ(addOn->window(expected.id), window.get());
        auto* extensions = addOn->GP_extension(window.get(), nullptr);
        ASSERT_NE(extensions, nullptr);
        IGenericEditorPluginInterface* module = nullptr;
        EXPECT_EQ(extensions->EX_module(&module), S_OK);
        EXPECT_EQ(module, addOn.get());
    }
}

TEST(LFOAddOn, FindsTheInterfaceOfAWindowInsideAScrollArea)
{
    AddOnPtr addOn = makeAddOn();
    // A plain pointer, because the scroll area becomes the owner in setWidget and deletes the
    // window with itself.
    auto* window = addOn->GP_create(3, nullptr);
    // The interface is another base class of the window, so its address need not be that of the
    // QWidget. The cast finds the right one to compare with.
    auto* expected = dynamic_cast<IEditorExtensions*>(window);
    ASSERT_NE(expected, nullptr);
    HRESULT code = E_FAIL;
    EXPECT_EQ(addOn->GP_extension(window, &code), expected);
    EXPECT_EQ(code, S_OK);

    QScrollArea scrolled;
    // A scroll area with no widget in it yields null; once the window is inside, the same call
    // finds its interface.
    EXPECT_EQ(addOn->GP_extension(&scrolled, nullptr), nullptr);
    scrolled.setWidget(window);
    EXPECT_EQ(addOn->GP_extension(&scrolled, nullptr), expected);

    QWidget plain;
    code = E_FAIL;
    // A widget without the interface is not an error: null comes back with S_OK.
    EXPECT_EQ(addOn->GP_extension(&plain, &code), nullptr);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(addOn->GP_extension(nullptr, nullptr), nullptr);
}

TEST(LFOAddOn, WindowsOpenTheUserLFOWindowThroughTheServicesGivenAtInitialisation)
{
    AddOnPtr addOn = makeAddOn();
    FakeClientServices services;
    // Made before the services are known. The window does not get them later, so its request to
    // open the editor below does nothing, while the window made after GP_initialize passes its
    // request on.
    std::unique_ptr<QWidget> before(addOn->GP_create(2, nullptr));
    EXPECT_EQ(addOn->GP_initialize(nullptr, &services), S_OK);
    EXPECT_EQ(addOn->services(), &services);
    std::unique_ptr<QWidget> after(addOn->GP_create(3, nullptr));

    // Casting to a reference throws if the window is of another type, so the test cannot continue
    // with a null pointer.
    dynamic_cast<CommonLFOIEditorExtensions<Drum_CtrlSet>&>(*before).openUserLFOEditor();
    EXPECT_TRUE(services.opens.isEmpty());
    dynamic_cast<CommonLFOIEditorExtensions<Plugin_CtrlSet>&>(*after).openUserLFOEditor();
    // Exactly one request, with the add-on's own class id and 4, the id of the User LFO window.
    EXPECT_EQ(services.opens, QList<FakeClientServices::EditorKey>({{QUuid(LFOAddOn::guid), 4}}));
    EXPECT_EQ(addOn->GP_terminate(), S_OK);
    EXPECT_EQ(addOn->GP_uiEvent(0xFFFFFFFFu), S_OK);
}

TEST(LFOAddOn, CountsItsReferencesAndAnswersItsTwoInterfaces)
{
    AddOnPtr addOn = makeAddOn();
    void* out = nullptr;
    // A new add-on holds one reference and each successful query adds one: 2 here, 3 after AddRef,
    // then 2 and 1. The query for IUnknown makes it 2 again, and the Release after it returns 1,
    // which is left to the AddOnPtr.
    EXPECT_EQ(addOn->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &out), S_OK);
    EXPECT_EQ(out, static_cast<IGenericEditorPluginInterface*>(addOn.get()));
    EXPECT_EQ(addOn->AddRef(), 3u);
    EXPECT_EQ(addOn->Release(), 2u);
    EXPECT_EQ(addOn->Release(), 1u);
    EXPECT_EQ(addOn->QueryInterface(IUnknownUUIDBytes, &out), S_OK);
    EXPECT_EQ(addOn->Release(), 1u);
    // Given a value that is not null, so the null found after the refused query was written by the
    // query.
    out = &out;
    EXPECT_EQ(addOn->QueryInterface(kOtherInterface, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST(LFOAddOn, AnAggregatedAddOnHandsCountsAndQueriesToItsOuterObject)
{
    Outer outer;
    // Not held in an AddOnPtr: Release goes to the outer object and would never free the add-on.
    // Destroy_LFOAddOn does that at the end.
    auto* inner = new LFOAddOn(&outer, kFactory, false);
    void* out = nullptr;
    // The add-on itself does not know this identifier, so S_OK shows that the outer object
    // answered.
    EXPECT_EQ(inner->QueryInterface(kOtherInterface, &out), S_OK);
    EXPECT_EQ(out, &outer);
    EXPECT_EQ(inner->AddRef(), 1u);
    // The value is the outer object's total of releases, not a remaining count, hence 1 and not 0.
    EXPECT_EQ(inner->Release(), 1u);
    EXPECT_EQ(outer.queries, 1);
    EXPECT_EQ(outer.adds, 1u);
    EXPECT_EQ(outer.releases, 1u);
    // The outer object reaches the inner one's own interfaces directly.
    EXPECT_EQ(LFOAddOn::NonDelegatingQueryInterface(inner, IGenericEditorPluginInterfaceUUIDBytes, &out), S_OK);
    EXPECT_EQ(out, static_cast<IUnknown*>(inner));
    // The reference is still counted on the outer object, whose adds go from 1 to 2. The refused
    // query that follows uses the identifier accepted above, which shows that this path does not
    // delegate.
    EXPECT_EQ(outer.adds, 2u);
    EXPECT_EQ(LFOAddOn::NonDelegatingQueryInterface(inner, kOtherInterface, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    LFOAddOn::Destroy_LFOAddOn(inner);
    LFOAddOn::Destroy_LFOAddOn(nullptr);
}

TEST(LFOAddOn, IsCountedAsAFactoryInstanceOnlyWhenAskedAndUntilItsLastRelease)
{
    // An identifier used by no other test here, so their add-ons cannot change the count.
    constexpr V_GUID kRegistered(0xA1A2A3A4, 0xB1B2, 0xC1C2, 1, 2, 3, 4, 5, 6, 7, 8);
    auto* unregistered = new LFOAddOn(nullptr, kRegistered, false);
    EXPECT_EQ(instancesOf(kRegistered), 0);
    EXPECT_EQ(unregistered->Release(), 0u);

    auto* addOn = new LFOAddOn(nullptr, kRegistered, true);
    EXPECT_EQ(instancesOf(kRegistered), 1);
    addOn->AddRef();
    // One of two references goes; the instance must stay counted until the other one is released
    // too.
    EXPECT_EQ(addOn->Release(), 1u);
    EXPECT_EQ(instancesOf(kRegistered), 1);
    // The identifier is released after the object: a second retain would
    // leak and a missing one would be used after it was freed.
    EXPECT_EQ(addOn->Release(), 0u);
    EXPECT_EQ(instancesOf(kRegistered), 0);
}

} // namespace
