// The add-on object: its editor count, the record of every editor, the
// windows it makes and the dial mode it sets.
#include "addons/detaildialogs/DetailDialogsAddOn.h"

#include "addons/detaildialogs/BoardForms.h"
#include "addons/detaildialogs/DetailDialogsEditorTable.h"
#include "addons/detaildialogs/DetailDialogsIEditorExtensions.h"
#include "addons/detaildialogs/ELDetail.h"
#include "addons/detaildialogs/Reverb.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/VerticalDialsSetting.h"
#include "widgets/CDial.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QTranslator>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Type = DetailDialogsPopulationHelper::EditorType;

// The add-on counts its references, so the smart pointer gives back its one reference with Release
// and does not delete the object itself.
struct AddOnReleaser {
    void operator()(IGenericEditorPluginInterface* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<IGenericEditorPluginInterface, AddOnReleaser>;

// The title is copied before the record is released, since the pointer to it is reached through
// the record. Without a record the result is an empty string, and the release of null is harmless
// here as its E_FAIL is ignored.
QString titleOf(IGenericEditorPluginInterface& addOn, int editorId)
{
    TGP_Information* info = addOn.GP_inforamtion(editorId, nullptr);
    const QString title = info ? *info->title : QString();
    addOn.GP_releaseInformation(info);
    return title;
}

TEST(DetailDialogsAddOn, OffersTwentyEightEditorsAndNothingOutsideThem)
{
    AddOnPtr addOn(new DetailDialogsAddOn);
    HRESULT err = E_FAIL;
    EXPECT_EQ(addOn->GP_editorCount(&err), 28);
    EXPECT_EQ(err, S_OK);
    // 0 and 29 lie just outside the range 1 to 28. The two calls answer differently: the record is
    // refused with E_INVALIDARG, while creating gives a null window and still reports S_OK, so a
    // caller of GP_create must test the pointer.
    for (int id : {0, 29, -1}) {
        SCOPED_TRACE(id);
        // Each result starts at the opposite of what is expected, so the call has to write it for
        // the check to pass.
        err = S_OK;
        EXPECT_EQ(addOn->GP_inforamtion(id, &err), nullptr);
        EXPECT_EQ(err, E_INVALIDARG);
        err = E_FAIL;
        EXPECT_EQ(addOn->GP_create(id, &err), nullptr);
        EXPECT_EQ(err, S_OK);
    }
    // Result pointers are optional everywhere.
    EXPECT_EQ(addOn->GP_inforamtion(0, nullptr), nullptr);
    EXPECT_EQ(addOn->GP_editorCount(nullptr), 28);
    EXPECT_EQ(addOn->GP_extension(nullptr, nullptr), nullptr);
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
}

TEST(DetailDialogsAddOn, EveryRecordOpensItsEditorHiddenOnCloseAndOutsideTheMenus)
{
    AddOnPtr addOn(new DetailDialogsAddOn);
    for (int id = 1; id <= 28; ++id) {
        SCOPED_TRACE(id);
        HRESULT err = E_FAIL;
        // The record is the caller's to give back, which the loop does for each id with
        // GP_releaseInformation.
        TGP_Information* info = addOn->GP_inforamtion(id, &err);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(err, S_OK);
        EXPECT_EQ(info->classId, QUuid(DetailDialogsModule::guid));
        EXPECT_EQ(info->pluginInterface, nullptr);
        EXPECT_EQ(info->subId, 0);
        // The texts are held by pointer, so each is asserted before it is followed.
        ASSERT_NE(info->title, nullptr);
        ASSERT_NE(info->accelerator, nullptr);
        EXPECT_TRUE(info->accelerator->isEmpty());
        ASSERT_NE(info->menuPath, nullptr);
        EXPECT_TRUE(info->menuPath->isEmpty());
        EXPECT_EQ(info->menuOrder, 100);
        // The four element windows are ordered by their id and the others share 1: id 3 gives 3,
        // id 5 gives 1.
        EXPECT_EQ(info->itemOrder, id <= 4 ? id : 1);
        EXPECT_EQ(info->flags, 0x80800000u);
        EXPECT_EQ(info->windowControlTagLength(), 0u);
        EXPECT_EQ(info->windowControlArg, 0);
        // The record does not repeat the id it was asked for; this field stays 0 for each of the
        // 28.
        EXPECT_EQ(info->editorId, 0);
        EXPECT_EQ(info->menuId, -1);
        EXPECT_EQ(info->itemId, -1);
        EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);
    }
}

TEST(DetailDialogsAddOn, TitlesNameTheVoiceKindBeforeTheWindow)
{
    AddOnPtr addOn(new DetailDialogsAddOn);
    // Element titles carry no voice kind. The others put the kind before the window's name even
    // when the name already holds it, hence "Plugin Plugin Element" for 15 and "Drum Drum Key" for
    // 21. The board windows 22 and 28 share one title, so a title does not identify a board.
    const struct {
        int id;
        const char* title;
    } cases[] = {
        {1, "Element 1 detail"},
        {3, "Element 3 detail"},
        {6, "Normal Insertion Effect 2"},
        {11, "Plugin Insertion Effect 2"},
        {17, "Drum Insertion Effect 2"},
        {7, "Normal Reverb"},
        {13, "Plugin Arpeggio"},
        {20, "Drum Chorus"},
        {15, "Plugin Plugin Element"},
        {21, "Drum Drum Key"},
        {22, "Plugin Native Parameter"},
        {28, "Plugin Native Parameter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titleOf(*addOn, c.id), QLatin1String(c.title)) << c.id;
}

// Translates in "@default" only; the element title has no translation to take.
class DefaultTranslator : public QTranslator {
public:
    // A null string tells Qt that this translator has nothing for the text, and the source text is
    // then used. That is how a title from another context stays as it was.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "@default") != 0)
            return {};
        return QStringLiteral("<%1>").arg(QLatin1String(source));
    }
    // The base class calls a translator without a loaded file empty. This one makes its texts
    // itself and so has to say otherwise.
    bool isEmpty() const override { return false; }
};

TEST(DetailDialogsAddOn, TitlesAreTranslatedInTheDefaultContextButTheElementTitles)
{
    AddOnPtr addOn(new DetailDialogsAddOn);
    DefaultTranslator translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(titleOf(*addOn, 3), QStringLiteral("Element 3 detail"));
    // The kind, with its trailing space, and the name are translated apart and then joined, which
    // gives two pairs of brackets. The board title below is translated as one text and gets one
    // pair.
    EXPECT_EQ(titleOf(*addOn, 12), QStringLiteral("<Plugin ><Reverb>"));
    EXPECT_EQ(titleOf(*addOn, 24), QStringLiteral("<Plugin Native Parameter>"));
    // Translators are global to the application, so this one is taken out again before later tests
    // read their titles.
    QCoreApplication::removeTranslator(&translator);
}

// The cast succeeds only for the frame around exactly this form. A window of another form, or a
// null pointer, gives NoEditor and so fails the comparison without a crash.
template <class Form>
Type typeOf(QWidget* window)
{
    auto* frame = dynamic_cast<DetailDialogsIEditorExtensions<Form>*>(window);
    return frame ? frame->editorType() : DetailDialogsPopulationHelper::NoEditor;
}

TEST(DetailDialogsAddOn, CreatesEachEditorsFormNamedAfterItsWindow)
{
    AddOnPtr addOn(new DetailDialogsAddOn);
    // The object name leaves out the voice kind that the title has: 18 is titled as a drum window
    // but named "Reverb". Board windows are named after their board, which tells them apart where
    // their titles do not.
    const struct {
        int id;
        const char* form;
        const char* name;
    } cases[] = {
        {1, "ELDetail", "Element 1 detail"},
        {4, "ELDetail", "Element 4 detail"},
        {5, "InsertionEFA", "Insertion Effect 1"},
        {11, "InsertionEFB", "Insertion Effect 2"},
        {18, "Reverb", "Reverb"},
        {8, "Arpeggio", "Arpeggio"},
        {14, "Chorus", "Chorus"},
        {15, "PluginElementDetail", "Plugin Element"},
        {21, "DrumKeyDetail", "Drum Key"},
        {22, "XQR715QH", "XQR715-QH Native Parameter"},
        {23, "XQR715KM", "XQR715-KM Native Parameter"},
        {25, "XQR715WQ", "XQR715-WQ Native Parameter"},
        {26, "XQR715JL", "XQR715-JL Native Parameter"},
        {27, "XQR715GX", "XQR715-GX Native Parameter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HRESULT err = E_FAIL;
        std::unique_ptr<QWidget> window(addOn->GP_create(c.id, &err));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(err, S_OK);
        // The frame is a template and has no meta object of its own, so the class name reported is
        // that of the form inside it.
        EXPECT_STREQ(window->metaObject()->className(), c.form);
        EXPECT_EQ(window->objectName(), QLatin1String(c.name));
        // The window comes without a parent and hidden, so the caller owns it, here through the
        // unique_ptr, and has to show it.
        EXPECT_EQ(window->parent(), nullptr);
        EXPECT_TRUE(window->isHidden());
        IEditorExtensions* extensions = addOn->GP_extension(window.get(), &err);
        ASSERT_NE(extensions, nullptr);
        IGenericEditorPluginInterface* module = nullptr;
        EXPECT_EQ(extensions->EX_module(&module), S_OK);
        EXPECT_EQ(module, addOn.get());
        // For the element windows the editor id is also the element number, 1 to 4.
        if (auto* element = qobject_cast<ELDetail*>(window.get())) {
            EXPECT_EQ(element->element(), c.id);
        }
    }
    // A widget the add-on did not make is answered with null and S_OK, so the result code alone
    // does not tell whether there is an extension.
    QWidget foreign;
    HRESULT err = E_FAIL;
    EXPECT_EQ(addOn->GP_extension(&foreign, &err), nullptr);
    EXPECT_EQ(err, S_OK);
}

TEST(DetailDialogsAddOn, TheZBBoardWindowIsWideAndEditsNativeParameters)
{
    AddOnPtr addOn(new DetailDialogsAddOn);
    std::unique_ptr<QWidget> window(addOn->GP_create(24, nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("XQR715-ZB Native Parameter"));
    // Equal minimum and maximum sizes fix the window at 647 by 339.
    EXPECT_EQ(window->minimumSize(), QSize(647, 339));
    EXPECT_EQ(window->maximumSize(), QSize(647, 339));
    EXPECT_EQ(typeOf<XQR715ZB>(window.get()), DetailDialogsPopulationHelper::NativeEditor);

    // Every call makes another window.
    std::unique_ptr<QWidget> second(addOn->GP_create(24, nullptr));
    // The first window is still alive here, so two different pointers prove two windows.
    EXPECT_NE(second, window);
}

TEST(DetailDialogsAddOn, TheKindOfVoiceFollowsTheEditorsRange)
{
    // Both ends of each range are tried: normal 1 to 9, plug-in 10 to 15, drum 16 to 21 and native
    // 22 to 28, with 0 and 29 outside.
    const struct {
        int id;
        Type type;
    } cases[] = {
        {0, DetailDialogsPopulationHelper::NoEditor},
        {1, DetailDialogsPopulationHelper::NormalEditor},
        {9, DetailDialogsPopulationHelper::NormalEditor},
        {10, DetailDialogsPopulationHelper::PluginEditor},
        {15, DetailDialogsPopulationHelper::PluginEditor},
        {16, DetailDialogsPopulationHelper::DrumEditor},
        {21, DetailDialogsPopulationHelper::DrumEditor},
        {22, DetailDialogsPopulationHelper::NativeEditor},
        {28, DetailDialogsPopulationHelper::NativeEditor},
        {29, DetailDialogsPopulationHelper::NoEditor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetailDialogsEditorTable::editorType(c.id), c.type) << c.id;
    AddOnPtr addOn(new DetailDialogsAddOn);
    // 12 lies in the plug-in range, so the frame made for it must carry the same kind that the
    // table gives.
    std::unique_ptr<QWidget> reverb(addOn->GP_create(12, nullptr));
    EXPECT_EQ(typeOf<Reverb>(reverb.get()), DetailDialogsPopulationHelper::PluginEditor);
}

TEST(DetailDialogsAddOn, InitialisingKeepsTheServicesAndSetsTheDialModeFromTheSettings)
{
    for (const VerticalDialsCase& c : kVerticalDialsCases) {
        // The setting may be absent, and the trace then shows -1.
        SCOPED_TRACE(c.setting.value_or(-1));
        setVerticalDialsSetting(c.setting);
        // The mode is first set to the opposite of what is expected, so initialising has to change
        // it for the check to pass.
        CDial::setVerticalMode(!c.vertical);
        FakeClientServices services;
        auto* addOn = new DetailDialogsAddOn;
        EXPECT_EQ(addOn->GP_initialize(nullptr, &services), S_OK);
        EXPECT_EQ(CDial::verticalMode(), c.vertical);
        EXPECT_EQ(addOn->services(), &services);
        // A raw pointer is used so that the count can be read: zero shows that initialising left
        // no further reference behind.
        EXPECT_EQ(addOn->Release(), 0u);
    }
    // The dial mode is shared by the whole process, so it is put back for the tests that follow.
    CDial::setVerticalMode(false);
}

TEST(DetailDialogsAddOn, AnswersForItsOwnInterfacesOnly)
{
    AddOnPtr addOn(new DetailDialogsAddOn);
    void* out = nullptr;
    EXPECT_EQ(addOn->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &out), S_OK);
    EXPECT_EQ(out, addOn.get());
    // A successful query adds a reference for the caller. Giving it back takes the count from 2 to
    // the 1 held by the smart pointer.
    EXPECT_EQ(addOn->Release(), 1u);
    constexpr CFUUIDBytes other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The pointer starts out non-null, so the refused query has to clear it itself.
    out = addOn.get();
    EXPECT_EQ(addOn->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(addOn->AddRef(), 2u) << "the refused query added no reference";
    // Balances the AddRef above; the last reference goes with the smart pointer.
    addOn->Release();
}

} // namespace
