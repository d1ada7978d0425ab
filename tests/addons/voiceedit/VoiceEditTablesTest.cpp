// The voice edit form's tables checked as data: counts, names, geometry,
// pictures and the addresses the controls bind.
#include "addons/voiceedit/forms/VoiceEditTables.h"
#include "addons/shared/ImageCatalogue.h"
#include "tests/support/VoiceEditFixture.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace VoiceEditForms;

QList<const FormRow*> allRows()
{
    QList<const FormRow*> rows;
    for (const FormPage& page : kPages) {
        for (const FormRow& row : page.rows)
            rows << &row;
    }
    return rows;
}

const FormRow* rowNamed(const QString& name)
{
    for (const FormRow* row : allRows()) {
        if (name == QLatin1String(row->name))
            return row;
    }
    return nullptr;
}

QString text(const char* s)
{
    return QString::fromLatin1(s ? s : "");
}

QSet<QString> boundAddresses()
{
    QSet<QString> out;
    for (const FormRow* row : allRows()) {
        if (row->address)
            out.insert(text(row->address));
    }
    return out;
}

TEST(VoiceEditTables, EachPageHoldsItsControlsByKind)
{
    struct Case {
        int page;
        int total;
        std::map<FormKind, int> kinds;
    };
    const Case cases[] = {
        {0,
         97,
         {{FormKind::Dial, 33},
          {FormKind::OnOffButton, 25},
          {FormKind::Popup, 15},
          {FormKind::RadioButton, 12},
          {FormKind::Group, 4},
          {FormKind::TextSlider, 3},
          {FormKind::HotspotLabel, 2},
          {FormKind::PixmapSwitcher, 2},
          {FormKind::NameEditor, 1}}},
        {1,
         49,
         {{FormKind::Dial, 24},
          {FormKind::OnOffButton, 8},
          {FormKind::Popup, 9},
          {FormKind::TextSlider, 3},
          {FormKind::HotspotLabel, 2},
          {FormKind::PixmapSwitcher, 2},
          {FormKind::NameEditor, 1}}},
        {2,
         64,
         {{FormKind::Dial, 27},
          {FormKind::OnOffButton, 10},
          {FormKind::Popup, 15},
          {FormKind::TextSlider, 7},
          {FormKind::HotspotLabel, 2},
          {FormKind::PixmapSwitcher, 2},
          {FormKind::NameEditor, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const FormPage& page = kPages[c.page];
        EXPECT_EQ(page.stackId, c.page);
        EXPECT_EQ(int(page.rows.size()), c.total);
        std::map<FormKind, int> counted;
        for (const FormRow& row : page.rows)
            ++counted[row.kind];
        EXPECT_EQ(counted, c.kinds);
    }
}

TEST(VoiceEditTables, DialsAndDetailButtonsAreTheListedOnes)
{
    int knob1 = 0, knob3 = 0, withoutFocus = 0, details = 0;
    for (const FormRow* row : allRows()) {
        const QString image = text(row->extras.image);
        if (row->kind == FormKind::Dial) {
            knob1 += image == "talvo_knob1states.png";
            knob3 += image == "talvo_knob3states.png";
            withoutFocus += !(row->look & kLookStrongFocus);
        }
        details += image == "talvo_TLV_DETAIL.png";
    }
    EXPECT_EQ(knob1, 66);
    EXPECT_EQ(knob3, 18);
    EXPECT_EQ(withoutFocus, 22);
    EXPECT_EQ(details, 17);
}

// One entry per kind, in the kinds' order, so a builder can index by kind.
TEST(VoiceEditTables, KindDefaultsFollowTheKinds)
{
    ASSERT_EQ(std::size(kKindDefaults), size_t(FormKind::NameEditor) + 1);
    for (size_t i = 0; i < std::size(kKindDefaults); ++i)
        EXPECT_EQ(kKindDefaults[i].kind, FormKind(i)) << i;
}

// The exceptions the kind settings name are exactly the rows that carry them.
TEST(VoiceEditTables, RowsCarryTheExceptionsOfTheirKindSettings)
{
    struct Case {
        const char* what;
        std::function<bool(const FormRow&)> marked;
        QSet<QString> expected;
    };
    auto is = [](FormKind kind) { return [kind](const FormRow& r) { return r.kind == kind; }; };
    const auto dial = is(FormKind::Dial);
    const auto button = is(FormKind::OnOffButton);
    const auto popup = is(FormKind::Popup);
    const Case cases[] = {
        {"dial without Arial", [&](const FormRow& r) { return dial(r) && !(r.look & kLookArial); }, {"El2LevelNormal"}},
        {"dial with black text",
         [&](const FormRow& r) { return dial(r) && (r.extras.flags & kFlagBlackText); },
         {"AmpAttNormal",
          "AmpAttDrum",
          "AmpAttPlugin",
          "EltLFOSpeedPlugin",
          "EltLFOPitchDepthPlugin",
          "EltLFODelayPlugin",
          "EltNoteshiftPlugin"}},
        {"dial without number tool tip",
         [&](const FormRow& r) { return dial(r) && (r.extras.flags & kFlagNumberTipOff); },
         {"cArpTempoNormal", "cArpTempoDrum", "cArpTempoPlugin"}},
        {"button without pointing hand",
         [&](const FormRow& r) { return button(r) && !(r.look & kLookPointingHand); },
         {"cOnOffButtonReverbDetailNormal",
          "cOnOffButtonChorusDetailNormal",
          "cOnOffButtonReverbDetailDrum",
          "cOnOffButtonChorusDetailDrum",
          "cOnOffButtonReverbDetailPlugin",
          "cOnOffButtonChorusDetailPlugin"}},
        {"button in Arial",
         [&](const FormRow& r) { return button(r) && (r.look & kLookArial); },
         {"cOnOffButtonPortaDetailNormal",
          "cOnOffButtonEl1SwNormal",
          "cOnOffButtonEl2SwNormal",
          "cOnOffButtonEl3SwNormal",
          "cOnOffButtonEl4SwNormal"}},
        {"toggle button",
         [&](const FormRow& r) { return button(r) && (r.extras.flags & kFlagToggle); },
         {"cOnOffButtonArpDetailNormal",
          "cOnOffButtonArpDetailDrum",
          "cOnOffButtonArpDetailPlugin",
          "cOnOffButtonElmDetailPlugin",
          "cOnOffButtonNativeParamPlugin"}},
        {"popup without pointing hand",
         [&](const FormRow& r) { return popup(r) && !(r.look & kLookPointingHand); },
         {"cPlugMSB", "cPlugLSB", "cPlugVoice"}},
        {"popup with a table id",
         [&](const FormRow& r) { return popup(r) && r.extras.tableId == 0; },
         {"cPlugMSB", "cPlugLSB", "cPlugVoice"}},
        {"popup in Arial 8",
         [&](const FormRow& r) { return popup(r) && (r.look & kLookArial8); },
         {"CPullDownMenuNormalCat",
          "CPullDownMenuNormalSubCat",
          "CPullDownMenuDrumCat",
          "CPullDownMenuDrumSubCat",
          "CPullDownMenuPluginCat",
          "CPullDownMenuPluginSubCat"}},
        {"effect-type popup",
         [&](const FormRow& r) {
             return popup(r) && r.extras.columns == 7 && r.extras.labelSize.w == 77 && r.extras.labelSize.h == 18;
         },
         {"CPullDownMenuInsEffTypeANormal",
          "CPullDownMenuInsEffTypeBNormal",
          "CPullDownMenuRevTypeNormal",
          "CPullDownMenuChorusTypeNormal",
          "CPullDownMenuInsEffTypeADrum",
          "CPullDownMenuInsEffTypeBDrum",
          "CPullDownMenuRevTypeDrum",
          "CPullDownMenuChorusTypeDrum",
          "CPullDownMenuInsEffTypeAPlugin",
          "CPullDownMenuInsEffTypeBPlugin",
          "CPullDownMenuRevTypePlugin",
          "CPullDownMenuChorusTypePlugin"}},
        {"undo off",
         [](const FormRow& r) { return (r.extras.flags & kFlagUndoOff) != 0; },
         {"CPullDownMenuTuningScaleNormal"}},
        {"fixed size", [](const FormRow& r) { return (r.extras.flags & kFlagFixedSize) != 0; }, {"routingDisplayDrum"}},
    };
    for (const Case& c : cases) {
        QSet<QString> marked;
        for (const FormRow* row : allRows()) {
            if (c.marked(*row))
                marked.insert(text(row->name));
        }
        EXPECT_EQ(marked, c.expected) << c.what;
    }
}

TEST(VoiceEditTables, ControlsBindTheirAddresses)
{
    int bound = 0;
    for (const FormRow* row : allRows()) {
        bound += row->address != nullptr;
        // Only value controls bind; the pictures, labels and name editors never do.
        const bool binds = row->kind == FormKind::Dial || row->kind == FormKind::TextSlider
                           || row->kind == FormKind::Popup || row->kind == FormKind::RadioButton
                           || row->kind == FormKind::OnOffButton;
        if (!binds) {
            EXPECT_EQ(row->address, nullptr) << row->name;
        }
    }
    EXPECT_EQ(bound, 157);
    EXPECT_EQ(boundAddresses().size(), 142);
}

TEST(VoiceEditTables, AllButTheSevenAddressesTheWindowEmptiesResolve)
{
    QSet<QString> unresolved;
    int resolved = 0;
    for (const QString& address : boundAddresses()) {
        if (VoiceEditFixture::resolve(address))
            ++resolved;
        else
            unresolved.insert(address.section('/', 1));
    }
    EXPECT_EQ(resolved, 135);
    const QSet<QString> expected = {"kNrmComVoiceSubCategory",
                                    "kDrmComVoiceSubCategory",
                                    "kPlgComVoiceSubCategory",
                                    "kNrmAudVeloShift",
                                    "kDrmAudVeloShift",
                                    "kPlgAudVeloShift",
                                    "kNrmComMicroTuningRoot"};
    EXPECT_EQ(unresolved, expected);

    // They are exactly the controls the window hides and unbinds.
    QSet<QString> emptied;
    for (const FormInitAdjustment& adjustment : kInitAdjustments) {
        if (adjustment.action != FormAdjustment::HideUnbind)
            continue;
        const FormRow* row = rowNamed(text(adjustment.control));
        ASSERT_NE(row, nullptr) << adjustment.control;
        ASSERT_NE(row->address, nullptr) << adjustment.control;
        emptied.insert(text(row->address).section('/', 1));
    }
    EXPECT_EQ(emptied, expected);
}

TEST(VoiceEditTables, NamesAreUniqueAndParentsComeFirst)
{
    QSet<QString> names;
    for (const FormPage& page : kPages) {
        names << text(page.pageName) << text(page.frameName);
        QSet<QString> groups;
        for (const FormRow& row : page.rows) {
            const QString name = text(row.name);
            EXPECT_FALSE(names.contains(name)) << row.name;
            names.insert(name);
            const QString parent = text(row.parent);
            EXPECT_TRUE(parent == text(page.frameName) || groups.contains(parent)) << row.name;
            EXPECT_EQ(row.kind == FormKind::RadioButton, groups.contains(parent)) << row.name;
            if (row.kind == FormKind::Group)
                groups.insert(name);
        }
    }
    EXPECT_EQ(names.size(), 216); // 210 controls, three pages, three frames
}

// Rectangles in page coordinates: a radio button lies inside its group. The
// keyboards are left out: they keep their own size against the rectangle.
TEST(VoiceEditTables, EveryRectangleLiesInsideTheWindow)
{
    const QRect window(0, 0, kWindowWidth, kWindowHeight);
    QHash<QString, QRect> placed;
    auto rect = [](const FormRect& r) { return QRect(r.x, r.y, r.w, r.h); };
    for (const FormRow* row : allRows()) {
        QRect r = rect(row->rect);
        EXPECT_FALSE(r.isEmpty()) << row->name;
        if (placed.contains(text(row->parent))) {
            const QRect group = placed.value(text(row->parent));
            EXPECT_TRUE(QRect(QPoint(0, 0), group.size()).contains(r)) << row->name;
            r.translate(group.topLeft());
        }
        EXPECT_TRUE(window.contains(r)) << row->name;
        placed.insert(text(row->name), r);
    }
    for (const FormInitAdjustment& adjustment : kInitAdjustments) {
        if (adjustment.action == FormAdjustment::Geometry) {
            EXPECT_TRUE(window.contains(rect(adjustment.rect))) << adjustment.control;
        }
    }
}

TEST(VoiceEditTables, RadioButtonsStandForThroughEffectAAndB)
{
    QHash<QString, QList<const FormRow*>> groups;
    for (const FormRow* row : allRows()) {
        if (row->kind == FormKind::RadioButton)
            groups[text(row->parent)] << row;
    }
    ASSERT_EQ(groups.size(), 4);
    for (const auto& radios : std::as_const(groups)) {
        ASSERT_EQ(radios.size(), 3);
        EXPECT_EQ(radios[0]->extras.radioValue, 1);
        EXPECT_EQ(radios[1]->extras.radioValue, 2);
        EXPECT_EQ(radios[2]->extras.radioValue, 0);
        EXPECT_STREQ(radios[0]->address, radios[1]->address);
        EXPECT_STREQ(radios[0]->address, radios[2]->address);
    }
}

// The pictures the library serves: logical size and frame count.
struct Picture {
    const char* name;
    int w;
    int h;
    int frames;
};
constexpr Picture kPictures[] = {
    {"talvo_TLV-GV_NomalTop.png", 653, 416, 1},
    {"talvo_TLV-GV_DrumlTop.png", 653, 416, 1},
    {"talvo_TLV-GV_PluginTop.png", 653, 416, 1},
    {"talvo_knob1states.png", 26, 754, 29},
    {"talvo_knob3states.png", 27, 841, 29},
    {"talvo_TLV_DETAIL.png", 40, 33, 3},
    {"talvo_TLV_CTRLSETLFO.png", 32, 156, 3},
    {"talvo_TLV_CTRLSET.png", 32, 156, 3},
    {"talvo_TLV_KEY.png", 32, 156, 3},
    {"talvo_TLV_NativeParam.png", 73, 39, 3},
    {"talvo_TLV_OFF.png", 22, 33, 3},
    {"talvo_EL1Link.png", 33, 34, 3},
    {"talvo_EL2Link.png", 33, 34, 3},
    {"talvo_EL3Link.png", 33, 34, 3},
    {"talvo_EL4Link.png", 33, 34, 3},
    {"talvo_TLV_Ins1LED.png", 10, 30, 3},
    {"talvo_TLV_Ins2LED.png", 10, 30, 3},
    {"talvo_TLV_EF1.png", 35, 39, 3},
    {"talvo_TLV_EF2.png", 35, 39, 3},
    {"talvo_TLV_THRU.png", 35, 39, 3},
    {"talvo_TLV_InsConnectNorm.png", 33, 258, 3},
    {"talvo_TLV_InsConnectDrum.png", 40, 255, 3},
    {"talvo_TLV_InsConnectPlugin.png", 33, 172, 2},
    {"talvo_VoiceCategories.png", 32, 544, 17},
    {"talvo_keybd.png", 520, 33, 1},
};

const Picture* picture(const QString& name)
{
    for (const Picture& p : kPictures) {
        if (name == QLatin1String(p.name))
            return &p;
    }
    return nullptr;
}

TEST(VoiceEditTables, EveryNamedPictureExistsWithItsFrameCount)
{
    QSet<QString> used;
    for (const FormPage& page : kPages) {
        ASSERT_NE(picture(text(page.background)), nullptr) << page.background;
        used << text(page.background);
    }
    ASSERT_NE(picture(text(kKeyboardImage)), nullptr);
    used << text(kKeyboardImage);
    for (const FormRow* row : allRows()) {
        if (!row->extras.image) {
            EXPECT_EQ(row->extras.frameCount, 0) << row->name;
            continue;
        }
        const Picture* p = picture(text(row->extras.image));
        ASSERT_NE(p, nullptr) << row->extras.image;
        EXPECT_EQ(row->extras.frameCount, p->frames) << row->name;
        used << text(p->name);
    }
    EXPECT_EQ(used.size(), int(std::size(kPictures)));
}

// The shared catalogue paints every control picture at the size and frame
// count the form relies on; the page backgrounds are the add-on's own.
TEST(VoiceEditTables, TheCatalogueHoldsTheControlPictures)
{
    for (const Picture& p : kPictures) {
        if (QSize(p.w, p.h) == QSize(kWindowWidth, kWindowHeight))
            continue;
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(text(p.name));
        ASSERT_NE(entry, nullptr) << p.name;
        EXPECT_EQ(entry->size, QSize(p.w, p.h)) << p.name;
        EXPECT_EQ(entry->frames, p.frames) << p.name;
    }
}

TEST(VoiceEditTables, SideTablesNameControlsOfTheForm)
{
    auto exists = [](const char* name) { return rowNamed(text(name)) != nullptr; };
    auto isA = [](const char* name, FormKind kind) {
        const FormRow* row = rowNamed(text(name));
        return row && row->kind == kind;
    };
    QSet<QString> chain;
    for (const char* name : kTabChain) {
        EXPECT_TRUE(exists(name)) << name;
        EXPECT_FALSE(chain.contains(text(name))) << name;
        chain.insert(text(name));
    }
    for (const char* name : kEffectLights)
        EXPECT_TRUE(exists(name)) << name;
    for (const char* name : kHotButtons)
        EXPECT_TRUE(isA(name, FormKind::HotspotLabel)) << name;
    for (const FormInitAdjustment& adjustment : kInitAdjustments)
        EXPECT_TRUE(exists(adjustment.control)) << adjustment.control;
    for (const FormControlConnection& c : kControlConnections) {
        EXPECT_TRUE(exists(c.sender)) << c.sender;
        EXPECT_TRUE(exists(c.receiver)) << c.receiver;
    }
    for (const FormWindowConnection& c : kWindowConnections)
        EXPECT_TRUE(exists(c.sender)) << c.sender;
    for (const FormForwardedButton& f : kForwardedButtons)
        EXPECT_TRUE(isA(f.button, FormKind::OnOffButton)) << f.button;
    EXPECT_EQ(std::size(kControlConnections) + std::size(kWindowConnections), 48u);
    EXPECT_EQ(std::size(kForwardedButtons), 19u);
    EXPECT_EQ(std::size(kNotifiers), 13u);
}

const QMetaObject* metaObjectOf(const QString& name)
{
    const FormRow* row = rowNamed(name);
    if (!row)
        return nullptr;
    switch (row->kind) {
    case FormKind::Dial:
        return &CDial::staticMetaObject;
    case FormKind::OnOffButton:
        return &COnOffButton::staticMetaObject;
    case FormKind::Popup:
        return &CPopup::staticMetaObject;
    case FormKind::TextSlider:
        return &CTextSlider::staticMetaObject;
    case FormKind::RadioButton:
        return &CRadioButton::staticMetaObject;
    case FormKind::PixmapSwitcher:
        return &CPixmapSwitcher::staticMetaObject;
    case FormKind::HotspotLabel:
        return &CHotspotLabel::staticMetaObject;
    case FormKind::NameEditor:
        return &CNameEditor::staticMetaObject;
    case FormKind::Group:
    case FormKind::PageFrame:
        return &QFrame::staticMetaObject;
    }
    return nullptr;
}

bool hasSignal(const char* control, const char* signal)
{
    const QMetaObject* meta = metaObjectOf(text(control));
    return meta && meta->indexOfSignal(signal) >= 0;
}

bool hasSlot(const char* control, const char* slot)
{
    const QMetaObject* meta = metaObjectOf(text(control));
    return meta && meta->indexOfSlot(slot) >= 0;
}

// Signatures are stored normalised, as connect by name needs them.
TEST(VoiceEditTables, ConnectionsNameSignalsAndSlotsTheControlsHave)
{
    for (const FormControlConnection& c : kControlConnections) {
        EXPECT_TRUE(hasSignal(c.sender, c.signal)) << c.sender << " " << c.signal;
        EXPECT_TRUE(hasSlot(c.receiver, c.slot)) << c.receiver << " " << c.slot;
        EXPECT_EQ(QMetaObject::normalizedSignature(c.signal), c.signal);
        EXPECT_TRUE(QMetaObject::checkConnectArgs(c.signal, c.slot)) << c.signal << " " << c.slot;
    }
    for (const FormWindowConnection& c : kWindowConnections) {
        EXPECT_TRUE(hasSignal(c.sender, c.signal)) << c.sender << " " << c.signal;
        EXPECT_EQ(QMetaObject::normalizedSignature(c.slot), c.slot);
        EXPECT_TRUE(QMetaObject::checkConnectArgs(c.signal, c.slot)) << c.signal << " " << c.slot;
    }
    for (const FormForwardedButton& f : kForwardedButtons)
        EXPECT_TRUE(hasSignal(f.button, "clicked()")) << f.button;
}

// Every forwarded signal opens an editor through a signal row, except the two
// controller-set signals whose buttons also raise a connected one.
TEST(VoiceEditTables, ForwardedSignalsMeetTheSignalRows)
{
    QSet<QString> rowSignals;
    for (const FormSignalRow& row : kSignalRows) {
        EXPECT_FALSE(rowSignals.contains(text(row.signal))) << row.signal;
        rowSignals.insert(text(row.signal));
    }
    EXPECT_EQ(rowSignals.size(), 29);
    QSet<QString> unconnected;
    for (const FormForwardedButton& f : kForwardedButtons) {
        if (!rowSignals.contains(text(f.signal)))
            unconnected.insert(text(f.signal));
    }
    EXPECT_EQ(unconnected, (QSet<QString>{"pluginDetailCtrlSetClick()", "drumDetailCtrlSetClick()"}));
}

} // namespace
