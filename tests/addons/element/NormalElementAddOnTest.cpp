// The normal element add-on object and the openers of its windows, with the
// fake window server.
#include "addons/element/NormalElementAddOn.h"

#include "addons/element/NormalElementIEditorExtensions.h"
#include "addons/element/NormalElementImages.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/VerticalDialsSetting.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/COnOffButton.h"

#include <QKeySequence>
#include <QTest>
#include <QUuid>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Hands the reference back through Release instead of using delete, because the add-on counts its
// references. A test that leaves early on a failed ASSERT still gives its reference back this way.
struct ReleaseAddOn {
    void operator()(NormalElementAddOn* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<NormalElementAddOn, ReleaseAddOn>;

// A record goes back to the add-on that made it, so the deleter carries that add-on's pointer.
// Declare an InformationPtr after its AddOnPtr: locals are destroyed in reverse order, and the
// add-on must still exist when the record is released. A unique_ptr does not call its deleter for
// null, so an empty answer causes no release.
struct ReleaseInformation {
    NormalElementAddOn* addOn;
    void operator()(TGP_Information* info) const { addOn->GP_releaseInformation(info); }
};
using InformationPtr = std::unique_ptr<TGP_Information, ReleaseInformation>;

using EditorKey = FakeClientServices::EditorKey;

// Builds a key in the form in which the fake server lists its requests, so expected openings can
// be compared with opens directly.
EditorKey key(const V_GUID& module, int editorId)
{
    return {QUuid(module), editorId};
}

// This one panel picture stands for the whole collection in the registry test: found means
// registered, null means removed.
const QString kPanel3 = QStringLiteral("talvo_normelt_bg_elt3.png");

TEST(NormalElementAddOn, AnswersARecordForEachElementAndNothingElse)
{
    AddOnPtr addOn(new NormalElementAddOn);
    EXPECT_EQ(addOn->GP_editorCount(nullptr), 4);
    // 0 and 5 are the neighbours of the valid range 1 to 4, and -1 covers negative numbers. The
    // code starts as S_OK, so reading E_FAIL afterwards proves that the call wrote it.
    for (int id : {0, 5, -1}) {
        HRESULT code = S_OK;
        EXPECT_EQ(addOn->GP_inforamtion(id, &code), nullptr) << id;
        EXPECT_EQ(code, E_FAIL) << id;
        EXPECT_EQ(addOn->GP_inforamtion(id, nullptr), nullptr) << id;
    }
    for (int id = 1; id <= 4; ++id) {
        HRESULT code = E_FAIL;
        InformationPtr info(addOn->GP_inforamtion(id, &code), {addOn.get()});
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(code, S_OK);
        // The four records carry the same values. Neither the title nor editorId tells which
        // element was asked for, so a caller has to remember the number it passed in.
        EXPECT_EQ(info->classId, QUuid(QStringLiteral("{2ff2debb-c7ad-4ffb-badc-c349ec4078a9}")));
        EXPECT_EQ(info->pluginInterface, nullptr);
        EXPECT_EQ(info->subId, 0);
        ASSERT_NE(info->title, nullptr);
        EXPECT_EQ(*info->title, QStringLiteral("Normal Element Editor"));
        EXPECT_EQ(info->accelerator, nullptr);
        EXPECT_EQ(info->menuPath, nullptr);
        EXPECT_EQ(info->menuOrder, 2100);
        EXPECT_EQ(info->itemOrder, 2100);
        EXPECT_EQ(info->flags, 0x80000000u);
        EXPECT_EQ(info->windowControlTagLength(), 0u);
        EXPECT_EQ(info->windowControlArg, 0);
        EXPECT_EQ(info->editorId, 0);
        EXPECT_EQ(info->menuId, -1);
        EXPECT_EQ(info->itemId, -1);
    }
    // The record made without a code pointer is the same record.
    InformationPtr silent(addOn->GP_inforamtion(2, nullptr), {addOn.get()});
    EXPECT_NE(silent, nullptr);
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
}

TEST(NormalElementAddOn, AnswersForItsOwnInterfaceOnlyAndCountsReferences)
{
    AddOnPtr addOn(new NormalElementAddOn);
    void* out = nullptr;
    EXPECT_EQ(addOn->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &out), S_OK);
    // Compared as the interface pointer, since a cast to a base class may change the address and
    // the caller will use the result as that base.
    EXPECT_EQ(out, static_cast<IGenericEditorPluginInterface*>(addOn.get()));
    // The count runs 1 from construction, 2 from the successful QueryInterface, 3 from this
    // AddRef, then back to 2 and 1 through the two Release calls. The last reference belongs to
    // the AddOnPtr, which gives it up at the end of the test.
    EXPECT_EQ(addOn->AddRef(), 3u);
    EXPECT_EQ(addOn->Release(), 2u);
    EXPECT_EQ(addOn->Release(), 1u);
    constexpr CFUUIDBytes other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Filled with a valid pointer first, so the null found afterwards shows that a refused query
    // clears the output and does not just leave it alone.
    out = addOn.get();
    EXPECT_EQ(addOn->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

// A window of another add-on: a widget with the editor interface.
class OtherEditor : public QWidget, public IEditorExtensions {
public:
    HRESULT ppd_save(QVariant*) override { return S_OK; }
    HRESULT ppd_load(const QVariant*) override { return S_OK; }
    HRESULT EX_postInitialize(IMemAPI*) override { return S_OK; }
    HRESULT EX_execute() override { return S_OK; }
    HRESULT EX_module(IGenericEditorPluginInterface**) override { return S_OK; }
};

TEST(NormalElementAddOn, CreatesAnElementWindowForOneToFourOnly)
{
    FakeClientServices services;
    AddOnPtr addOn(new NormalElementAddOn);
    addOn->GP_initialize(nullptr, &services);
    HRESULT code = S_OK;
    EXPECT_EQ(addOn->GP_create(5, &code), nullptr);
    EXPECT_EQ(code, E_FAIL);
    EXPECT_EQ(addOn->GP_create(0, nullptr), nullptr);

    code = E_FAIL;
    // The window comes without a parent, so the caller owns it and the unique_ptr deletes it.
    std::unique_ptr<QWidget> window(addOn->GP_create(2, &code));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(window->parentWidget(), nullptr);
    // With this attribute Qt deletes the window when it accepts a close. A smart pointer may hold
    // it here only because the test never closes it.
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(window->objectName(), QStringLiteral("NormalElement"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Normal Element 2"));

    IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
    // The expected pointer is found by a cross cast from the widget to the extensions class and
    // then to its interface base, as the interface part need not share the widget's address.
    ASSERT_EQ(extensions, static_cast<IEditorExtensions*>(dynamic_cast<NormalElementIEditorExtensions*>(window.get())));
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(extensions->EX_module(&owner), S_OK);
    EXPECT_EQ(owner, addOn.get());
    EXPECT_EQ(extensions->EX_module(nullptr), E_FAIL);
    EXPECT_EQ(extensions->EX_execute(), E_NOTIMPL);

    OtherEditor other;
    // This widget does implement IEditorExtensions and is refused all the same, so having the
    // interface is not enough to get an answer.
    EXPECT_EQ(addOn->GP_extension(&other, nullptr), nullptr);
    EXPECT_EQ(addOn->GP_extension(nullptr, nullptr), nullptr);
}

TEST(NormalElementAddOn, ThePicturesAreRegisteredFromLoadAndOnceHoweverOftenInitialised)
{
    // The registry is one object for the whole process, so what this test removes stays removed
    // for later tests unless it is put back.
    ImageRegistry& registry = ImageRegistry::instance();
    EXPECT_FALSE(registry.image(kPanel3).isNull()) << "registered at load";
    AddOnPtr addOn(new NormalElementAddOn);
    addOn->GP_initialize(nullptr, nullptr);
    addOn->GP_initialize(nullptr, nullptr);
    // One removal takes away the only registration.
    registry.removeCollection(&NormalElementAddOn::images());
    EXPECT_TRUE(registry.image(kPanel3).isNull());
    // Removing a collection that is already gone must do no harm. The GP_initialize after it has
    // to notice the absence and register the pictures again, which also restores the registry for
    // the tests that follow.
    registry.removeCollection(&NormalElementAddOn::images());
    addOn->GP_initialize(nullptr, nullptr);
    EXPECT_EQ(registry.image(kPanel3).size(), QSize(487, 359));
    EXPECT_TRUE(registry.image(QStringLiteral("talvo_no_such_picture.png")).isNull());
    EXPECT_TRUE(registry.image(QString()).isNull());
}

TEST(NormalElementAddOn, TheCollectionCarriesTheWindowsSixPictures)
{
    // The order matters: the names are collected in this order and compared as a list with what
    // the collection reports. The sizes are read through the registry, so the collection has to be
    // registered when this test runs.
    const std::pair<const char*, QSize> pictures[] = {
        {"talvo_knob1states.png", {26, 754}},
        {"talvo_TLV_DETAIL.png", {40, 33}},
        {"talvo_normelt_bg_elt1.png", {487, 359}},
        {"talvo_normelt_bg_elt2.png", {487, 359}},
        {"talvo_normelt_bg_elt3.png", {487, 359}},
        {"talvo_normelt_bg_elt4.png", {487, 359}},
    };
    const CatalogueCollection& collection = NormalElementAddOn::images();
    QStringList names;
    for (const auto& [name, size] : pictures) {
        names << QLatin1String(name);
        EXPECT_EQ(ImageRegistry::instance().image(QLatin1String(name)).size(), size) << name;
    }
    EXPECT_EQ(collection.names(), names);
    // A picture name outside the six must not be found, which would fail if this collection, or
    // another one in the registry, brought it in.
    EXPECT_TRUE(ImageRegistry::instance().image(QStringLiteral("talvo_TLV_DrumKey.png")).isNull());
}

TEST(NormalElementAddOn, TheDialModeFollowsTheVerticalDialsSetting)
{
    AddOnPtr addOn(new NormalElementAddOn);
    // A case may have no stored setting at all. The -1 is only what the failure message prints for
    // it.
    for (const VerticalDialsCase& c : kVerticalDialsCases) {
        setVerticalDialsSetting(c.setting);
        // The opposite mode first, so each case shows a change.
        CDial::setVerticalMode(!c.vertical);
        addOn->GP_initialize(nullptr, nullptr);
        EXPECT_EQ(CDial::verticalMode(), c.vertical) << c.setting.value_or(-1);
    }
    // The mode is static and shared by the dials, so it is set back to a known value for the tests
    // that run later.
    CDial::setVerticalMode(false);
}

// The element windows ask the window server for the wave list and the detail form.
struct OpenerTest : ::testing::Test {
    // The add-on is made but not initialised here, so each test decides whether it has a window
    // server before a window is opened.
    void SetUp() override { addOn.reset(new NormalElementAddOn); }

    // Passes ownership of the new window to the caller. The result is null if GP_create gives
    // nothing or a widget of another class, so it needs a check before use.
    std::unique_ptr<NormalElementIEditorExtensions> open(int element)
    {
        return std::unique_ptr<NormalElementIEditorExtensions>(
            dynamic_cast<NormalElementIEditorExtensions*>(addOn->GP_create(element, nullptr)));
    }
    // ASSERT macros need a function that returns void, and a failed one leaves only this helper:
    // the calling test carries on.
    static void clickWaveLabel(NormalElement& window)
    {
        auto* label = qobject_cast<CHotspotLabel*>(window.find(QStringLiteral("waveSelectorHotspot")));
        ASSERT_NE(label, nullptr);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    }
    static void clickDetail(NormalElement& window)
    {
        auto* button = qobject_cast<COnOffButton*>(window.find(QStringLiteral("detailButton")));
        ASSERT_NE(button, nullptr);
        button->click();
    }

    // Declared before the add-on so that it is destroyed after it, because the add-on is given a
    // pointer to this object in GP_initialize.
    FakeClientServices cs;
    AddOnPtr addOn;
};

TEST_F(OpenerTest, TheWaveLabelAndTheDetailButtonOpenTheirEditors)
{
    // The server has to be handed over before the click, since the requests reach it through the
    // add-on. Element 4's wave label then asks for editor 45 of the dialogs module, and element
    // 1's detail button for editor 1 of the detail module.
    addOn->GP_initialize(nullptr, &cs);
    auto element4 = open(4);
    ASSERT_NE(element4, nullptr);
    clickWaveLabel(*element4);
    EXPECT_EQ(cs.opens, QList<EditorKey>{key(DialogsModule::guid, 45)});
    cs.opens.clear();
    auto element1 = open(1);
    clickDetail(*element1);
    // Twice: a command button reports every click.
    clickDetail(*element1);
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    EXPECT_EQ(cs.opens, (QList<EditorKey>{key(DetailDialogsModule::guid, 1), key(DetailDialogsModule::guid, 1)}));
}

TEST_F(OpenerTest, WithoutClientServicesNothingIsAsked)
{
    // GP_initialize is left out on purpose, so no server is known. The clicks must pass without
    // effect, while a direct startWidget call reports E_FAIL.
    auto window = open(3);
    clickWaveLabel(*window);
    clickDetail(*window);
    EXPECT_TRUE(cs.opens.isEmpty());
    QWidget* out = nullptr;
    EXPECT_EQ(window->startWidget(QUuid(DialogsModule::guid), 45, &out), E_FAIL);
}

TEST_F(OpenerTest, StartWidgetOpensWithoutActivating)
{
    addOn->GP_initialize(nullptr, &cs);
    auto window = open(3);
    QWidget* out = nullptr;
    // The number goes to the server as given: 43 arrives as 43, although the window belongs to
    // element 3.
    window->startWidget(QUuid(DialogsModule::guid), 43, &out);
    EXPECT_EQ(cs.opens, QList<EditorKey>{key(DialogsModule::guid, 43)});
}

} // namespace
