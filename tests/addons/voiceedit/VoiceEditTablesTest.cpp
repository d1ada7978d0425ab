// The voice edit form's tables checked as data: names, geometry, pictures,
// connections and the parameters the controls bind in the shipped set.
#include "addons/shared/images/ImageCatalogue.h"
#include "addons/voiceedit/forms/VoiceEditWindowForm.h"
#include "tests/support/VoiceEditFixture.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"
#include "widgets/StateDisplayWidget.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QMultiHash>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace VoiceEditForms;

// Collects pointers into the static tables, page by page and in table order. That order matters to
// callers: a group comes before its buttons, and radio buttons keep their sequence.
QList<const FormRow*> allRows()
{
    QList<const FormRow*> rows;
    for (const FormPage& page : kPages) {
        for (const FormRow& row : page.rows)
            rows << &row;
    }
    return rows;
}

// Searches across pages, which works because names are unique in the whole form. An unknown name
// gives null, and callers have to check for it.
const FormRow* rowNamed(const QString& name)
{
    for (const FormRow* row : allRows()) {
        if (name == QLatin1String(row->name))
            return row;
    }
    return nullptr;
}

// A null pointer becomes an empty string, so optional table entries can be compared and used as
// keys without a check at each place.
QString text(const char* s)
{
    return QString::fromLatin1(s ? s : "");
}

// The controls the window empties before it is first shown bind nothing.
QSet<QString> emptiedControls()
{
    QSet<QString> emptied;
    for (const FormInitAdjustment& adjustment : kInitAdjustments) {
        // Other adjustments, such as a new geometry, leave the binding alone and do not count
        // here.
        if (adjustment.action == FormAdjustment::HideUnbind)
            emptied.insert(text(adjustment.control));
    }
    return emptied;
}

// The form's rows that stay bound once the window is shown.
QList<const FormRow*> boundRows()
{
    const QSet<QString> emptied = emptiedControls();
    QList<const FormRow*> rows;
    for (const FormRow* row : allRows()) {
        // A row drops out for either of two reasons: it has no address at all, or the window
        // empties it before showing.
        if (row->address && !emptied.contains(text(row->name)))
            rows << row;
    }
    return rows;
}

// The name tables put an address on a parameter of the shipped description,
// not on one of the reserved gaps between parameters.
void expectNamesItsParameter(const char* address)
{
    const auto parameter = VoiceEditFixture::describe(text(address));
    // The assertions leave only this helper, so the calling loop goes on and one run reports each
    // bad address. They also guard the dereferences that follow.
    ASSERT_TRUE(parameter) << address << " is not in the name tables";
    ASSERT_TRUE(parameter->described) << address << " has no parameter in the description";
    EXPECT_NE(*parameter->described, QLatin1String("Reserved")) << address;
}

TEST(VoiceEditTables, EveryBoundAddressNamesItsParameterInTheShippedSet)
{
    // Emptied controls are excluded here and get the opposite check at the end: their address must
    // not resolve. Together the two loops catch an entry missing from the adjustments as well as
    // one too many.
    for (const FormRow* row : boundRows())
        expectNamesItsParameter(row->address);
    // A notifier on an address nothing resolves would never fire.
    for (const FormNotifier& notifier : kNotifiers)
        expectNamesItsParameter(notifier.address);
    // Emptying an address that resolves would lose a control for nothing.
    for (const QString& name : emptiedControls()) {
        const FormRow* row = rowNamed(name);
        ASSERT_NE(row, nullptr) << qPrintable(name);
        EXPECT_FALSE(row->address && VoiceEditFixture::resolve(text(row->address))) << row->address;
    }
}

// Each page edits one kind of voice: its controls bind that kind's blocks.
TEST(VoiceEditTables, EachPageBindsTheBlocksOfItsVoiceType)
{
    const char* const blockPrefix[] = {"kNormal", "kDrum", "kPlugin"};
    // The prefixes are matched to the pages by index, so a page added without a prefix stops the
    // build instead of reading past the array.
    static_assert(std::size(blockPrefix) == std::size(kPages));
    for (size_t p = 0; p < std::size(kPages); ++p) {
        for (const FormRow& row : kPages[p].rows) {
            if (row.address) {
                // The first two characters come before the block name and are skipped:
                // "01kPluginCommon/kPlgComReverbSend" is compared from "kPluginCommon" on.
                EXPECT_TRUE(text(row.address).mid(2).startsWith(QLatin1String(blockPrefix[p])))
                    << kPages[p].pageName << ": " << row.name << " binds " << row.address;
            }
        }
    }
}

// Why a control cannot show its parameter, or nothing when it can.
QString misfit(const FormRow& row, const VoiceEditFixture::Parameter& parameter, int groupSize)
{
    // Styles from here on are text tables of the description, one text per value.
    constexpr short kFirstTableStyle = 100;
    // Both ends belong to the range, so 0..1 counts as two values and 0..2 as three.
    const int values = parameter.max - parameter.min + 1;
    const bool table = parameter.dispStyle >= kFirstTableStyle;
    switch (row.kind) {
    case FormKind::OnOffButton:
        // Exactly two values are required. A third could not be shown by a button that is either
        // on or off, and without a text table the two states would have no texts.
        return values == 2 && table ? QString() : QStringLiteral("a switch needs two values with texts");
    case FormKind::RadioButton: {
        const int value = row.extras.radioValue;
        // The number of buttons must equal the number of values, so three buttons need a range
        // such as 0..2. The next check then makes sure that this button's own value lies in that
        // range.
        if (values != groupSize || !table)
            return QStringLiteral("a radio group needs one value with a text per button");
        return value >= parameter.min && value <= parameter.max ? QString()
                                                                : QStringLiteral("the button's value is out of range");
    }
    case FormKind::Popup:
        return table ? QString() : QStringLiteral("a popup lists texts: its parameter needs a text table");
    case FormKind::Dial:
    case FormKind::TextSlider:
        // Two values or fewer would leave such a control nothing between its ends.
        return values > 2 ? QString() : QStringLiteral("a dial or slider over a switch");
    // Reached for a row that has an address although its kind cannot bind one. A new kind that
    // binds needs a case above, or its rows fail here.
    default:
        return QStringLiteral("this kind binds nothing");
    }
}

TEST(VoiceEditTables, EveryControlFitsTheDisplayOfItsParameter)
{
    // Counts the rows under each parent. For a radio button the parent is its group, so this is
    // the number of buttons in it. For other controls the parent is the page frame, and misfit
    // ignores the number.
    QHash<QString, int> groupSizes;
    for (const FormRow* row : allRows())
        ++groupSizes[text(row->parent)];
    for (const FormRow* row : allRows()) {
        if (!row->address)
            continue;
        const auto parameter = VoiceEditFixture::describe(text(row->address));
        if (!parameter)
            continue; // the window empties it, as checked above
        const QString why = misfit(*row, *parameter, groupSizes.value(text(row->parent)));
        EXPECT_TRUE(why.isEmpty()) << row->name << " on " << row->address << " (style " << parameter->dispStyle << ", "
                                   << parameter->min << ".." << parameter->max << "): " << qPrintable(why);
    }
}

// Two controls of a page on one address fight over it, except the pairs that
// are meant to: a dial with the text slider that spells its value, and the
// radio buttons of one group.
TEST(VoiceEditTables, ControlsOfAPageShareAnAddressOnlyAsPairsOrOneRadioGroup)
{
    for (const FormPage& page : kPages) {
        // Made anew for each page, so the same address on two pages is not taken for a conflict.
        QHash<QString, QList<const FormRow*>> byAddress;
        for (const FormRow& row : page.rows) {
            if (row.address)
                byAddress[text(row.address)] << &row;
        }
        for (auto it = byAddress.cbegin(); it != byAddress.cend(); ++it) {
            const QList<const FormRow*>& rows = it.value();
            if (rows.size() < 2)
                continue;
            // Holds one entry per control even when kinds repeat, so counting a kind tells how
            // many controls of it share the address.
            QMultiHash<FormKind, QString> kinds;
            QSet<QString> parents;
            for (const FormRow* row : rows) {
                kinds.insert(row->kind, text(row->name));
                parents.insert(text(row->parent));
            }
            // The size check comes with the two counts: a dial, a slider and a third control on
            // one address would satisfy the counts but not the size.
            const bool dialAndSlider =
                rows.size() == 2 && kinds.count(FormKind::Dial) == 1 && kinds.count(FormKind::TextSlider) == 1;
            // Three radio buttons pass when all three rows are radio buttons and name one parent.
            // The same buttons spread over two groups have two parents and fail.
            const bool oneRadioGroup = kinds.count(FormKind::RadioButton) == rows.size() && parents.size() == 1;
            EXPECT_TRUE(dialAndSlider || oneRadioGroup)
                << page.pageName << ": " << qPrintable(it.key()) << " is bound by "
                << qPrintable(QStringList(kinds.values()).join(", "));
        }
    }
}

TEST(VoiceEditTables, NamesAreUniqueAndParentsComeFirst)
{
    QSet<QString> names;
    for (const FormPage& page : kPages) {
        // Page and frame names share the set with the controls, because lookup by object name does
        // not tell them apart.
        names << text(page.pageName) << text(page.frameName);
        // Only groups already seen on this page are known here. A row that names a later group, or
        // one on another page, fails, which keeps the parent ready when a child is created.
        QSet<QString> groups;
        for (const FormRow& row : page.rows) {
            const QString name = text(row.name);
            EXPECT_FALSE(names.contains(name)) << row.name;
            names.insert(name);
            const QString parent = text(row.parent);
            EXPECT_TRUE(parent == text(page.frameName) || groups.contains(parent)) << row.name;
            // Holds in both directions: a radio button must sit in a group, and a group may hold
            // nothing but radio buttons.
            EXPECT_EQ(row.kind == FormKind::RadioButton, groups.contains(parent)) << row.name;
            if (row.kind == FormKind::Group)
                groups.insert(name);
        }
    }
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
        // Finds a parent only if it is itself a row, which means a group. Page frames are not in
        // the map, so their children are taken to be in page coordinates already.
        if (placed.contains(text(row->parent))) {
            const QRect group = placed.value(text(row->parent));
            EXPECT_TRUE(QRect(QPoint(0, 0), group.size()).contains(r)) << row->name;
            // Moves the button from group to page coordinates after the check inside the group: at
            // 5,5 in a group at 100,50 it ends up at 105,55. Only then can it be compared with the
            // window.
            r.translate(group.topLeft());
        }
        EXPECT_TRUE(window.contains(r)) << row->name;
        placed.insert(text(row->name), r);
    }
    for (const FormInitAdjustment& adjustment : kInitAdjustments) {
        // Rectangles that replace the table's geometry later have to meet the same limit.
        if (adjustment.action == FormAdjustment::Geometry) {
            EXPECT_TRUE(window.contains(rect(adjustment.rect))) << adjustment.control;
        }
    }
}

TEST(VoiceEditTables, RadioButtonsStandForThroughEffectAAndB)
{
    QHash<QString, QList<const FormRow*>> groups;
    for (const FormRow* row : allRows()) {
        // The rows arrive in table order, so the positions checked below are the order of the
        // buttons in the form's table.
        if (row->kind == FormKind::RadioButton)
            groups[text(row->parent)] << row;
    }
    ASSERT_EQ(groups.size(), 4);
    for (const auto& radios : std::as_const(groups)) {
        ASSERT_EQ(radios.size(), 3);
        // Position and value differ: the first two buttons stand for 1 and 2, and the last stands
        // for 0. Code that took the index for the value would select the wrong button.
        EXPECT_EQ(radios[0]->extras.radioValue, 1);
        EXPECT_EQ(radios[1]->extras.radioValue, 2);
        EXPECT_EQ(radios[2]->extras.radioValue, 0);
        // The three must share one address, because they show the values of a single parameter.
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
// Width and height cover the whole picture with its frames, so the first knob's 29 frames share 26
// by 754. An entry that the form does not use fails the tests below just as a missing one does.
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
        // A row without a picture must not claim frames, so a count left behind after removing a
        // picture is caught.
        if (!row->extras.image) {
            EXPECT_EQ(row->extras.frameCount, 0) << row->name;
            continue;
        }
        const Picture* p = picture(text(row->extras.image));
        ASSERT_NE(p, nullptr) << row->extras.image;
        EXPECT_EQ(row->extras.frameCount, p->frames) << row->name;
        used << text(p->name);
    }
    // The loops above show that each used picture is listed. Equal sizes then show the reverse,
    // that each listed picture is used.
    EXPECT_EQ(used.size(), int(std::size(kPictures)));
}

// The shared catalogue paints every control picture at the size and frame
// count the form relies on; the page backgrounds are the add-on's own.
TEST(VoiceEditTables, TheCatalogueHoldsTheControlPictures)
{
    for (const Picture& p : kPictures) {
        // Backgrounds are recognised by having the size of the window, not by name. A control
        // picture of exactly that size would be skipped too.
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
        // The row is tested before its kind, so an unknown name fails the expectation instead of
        // being dereferenced.
        const FormRow* row = rowNamed(text(name));
        return row && row->kind == kind;
    };
    QSet<QString> chain;
    for (const char* name : kTabChain) {
        EXPECT_TRUE(exists(name)) << name;
        // A control listed twice would be moved to a second place in the tab order, so each may
        // appear once.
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
}

// Maps a control's kind to the meta-object of its widget class, so signals and slots can be
// checked without creating a widget. A new kind needs a case here; until then it gives null and
// its connections count as missing.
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
    case FormKind::StateDisplay:
        return &StateDisplayWidget::staticMetaObject;
    case FormKind::Label:
        return &QLabel::staticMetaObject;
    case FormKind::Group:
    case FormKind::PageFrame:
        return &QFrame::staticMetaObject;
    default:
        break;
    }
    return nullptr;
}

// Inherited signals are found too, and the index is negative when there is none. The signature
// must be normalised, since the search compares text. An unknown control also gives false.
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
        // Normalising a stored signature must not change it. One with extra spaces, such as
        // "clicked( )", would fail here.
        EXPECT_EQ(QMetaObject::normalizedSignature(c.signal), c.signal);
        // The slot may take fewer arguments than the signal sends but not others: "clicked(bool)"
        // fits a slot without arguments, while the reverse does not.
        EXPECT_TRUE(QMetaObject::checkConnectArgs(c.signal, c.slot)) << c.signal << " " << c.slot;
    }
    // The receiver is the window and is not looked up here. These entries are checked for the
    // sender's signal, the slot's spelling and matching arguments, not for whether the window has
    // the slot.
    for (const FormWindowConnection& c : kWindowConnections) {
        EXPECT_TRUE(hasSignal(c.sender, c.signal)) << c.sender << " " << c.signal;
        EXPECT_EQ(QMetaObject::normalizedSignature(c.slot), c.slot);
        EXPECT_TRUE(QMetaObject::checkConnectArgs(c.signal, c.slot)) << c.signal << " " << c.slot;
    }
    // These entries name no signal of the button, so the table relies on clicked() being there.
    for (const FormForwardedButton& f : kForwardedButtons)
        EXPECT_TRUE(hasSignal(f.button, "clicked()")) << f.button;
}

// Every forwarded signal opens an editor through a signal row, except the two
// controller-set signals whose buttons also raise a connected one.
TEST(VoiceEditTables, ForwardedSignalsMeetTheSignalRows)
{
    QSet<QString> rowSignals;
    for (const FormSignalRow& row : kSignalRows) {
        // A repeated signal would be connected twice and open its editor twice.
        EXPECT_FALSE(rowSignals.contains(text(row.signal))) << row.signal;
        rowSignals.insert(text(row.signal));
    }
    QSet<QString> unconnected;
    for (const FormForwardedButton& f : kForwardedButtons) {
        if (!rowSignals.contains(text(f.signal)))
            unconnected.insert(text(f.signal));
    }
    // Compared as a whole set, so the test fails when another forwarded signal lacks a row and
    // also when one of these two gains one, which would make a single click ask for the window
    // twice.
    EXPECT_EQ(unconnected, (QSet<QString>{"pluginDetailCtrlSetClick()", "drumDetailCtrlSetClick()"}));
}

} // namespace
