// The rows of the tabbed detail forms: tab pages, faders with their pictures,
// properties set by name, labels that show an address, sunken group frames
// and pull-down menus.
#include "addons/shared/formbuilder/FormBuilder.h"
#include "addons/shared/images/CatalogueCollection.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CFader.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CTextSlider.h"

#include "tests/support/LogCapture.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The builder is created with this context and MarkingTranslator compares against it. If the two
// differed, no text would be translated.
constexpr const char kContext[] = "FormTabFaderRowsTest";
// The translator below answers this address with another one that differs only in its last digit,
// so a translated address still looks valid and only an exact comparison finds it.
constexpr const char kAddress[] = "00kNormalCommonReverb/kNrmRevParam1";
constexpr const char kTrack[] = "talvo_TLV_EF1.png";
constexpr const char kThumb[] = "talvo_TLV_OFF.png";

// Translates every text of the form, addresses included, so a test sees
// which texts went through the translation.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string tells Qt that this translator has no answer, so texts from other contexts
        // stay as they are. Within the form's context "Type" becomes "<Type>", and an address
        // changes to another address instead of gaining brackets.
        if (qstrcmp(context, kContext) != 0)
            return QString();
        if (qstrcmp(source, kAddress) == 0)
            return QStringLiteral("00kNormalCommonReverb/kNrmRevParam2");
        return QStringLiteral("<%1>").arg(QString::fromLatin1(source));
    }
    // A QTranslator with no file loaded reports itself as empty. This one answers from code, so it
    // has to say otherwise to be installed as a working translator.
    bool isEmpty() const override { return false; }
};

class FormTabFaderRowsTest : public testing::Test {
protected:
    // Only the pictures are shared. Each test makes its own builder, since the tables and kinds
    // differ from test to test.
    void SetUp() override { ImageRegistry::instance().addCollection(&pictures); }
    // The registry was given the address of a member, so it has to let go before the fixture is
    // destroyed.
    void TearDown() override { ImageRegistry::instance().removeCollection(&pictures); }

    template <class T>
    T* built(const FormBuilder& builder, const char* name) const
    {
        // The cast gives null both for a name that was not built and for a control of another
        // class, so one check covers both.
        T* control = qobject_cast<T*>(builder.find(QString::fromLatin1(name)));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    CatalogueCollection pictures{QStringList{QString::fromLatin1(kTrack), QString::fromLatin1(kThumb)}};
    QWidget window;
};

// clang-format off
constexpr FormRow kTabRows[] = {
    {FormKind::TabWidget, "tabs", nullptr, {0, 0, 367, 349}},
    {FormKind::TabPage, "firstPage", "tabs", {}, nullptr, kLookNone, {.text = "REVERB"}},
    {FormKind::Label, "typeLabel", "firstPage", {50, 20, 40, 16}, nullptr, kLookNone, {.text = "Type"}},
    {FormKind::TabPage, "returnPage", "tabs", {}, nullptr, kLookNone, {.text = "RETURN"}},
    {FormKind::Label, "returnLabel", "returnPage", {20, 30, 60, 16}, nullptr, kLookNone, {.text = "Return"}},
};
// clang-format on

TEST_F(FormTabFaderRowsTest, TabPagesJoinTheirTabWidgetUntitledUntilTheTexts)
{
    FormBuilder builder(&window, kContext, {});
    ASSERT_TRUE(builder.addRows(kTabRows));

    auto* tabs = built<QTabWidget>(builder, "tabs");
    EXPECT_EQ(tabs->parentWidget(), &window);
    EXPECT_EQ(tabs->geometry(), QRect(0, 0, 367, 349));
    // The index checks below depend on there being two pages, so the test stops here otherwise.
    ASSERT_EQ(tabs->count(), 2);
    // Pages take their index from the order of their rows. The label row between the two pages
    // belongs to the first page and does not count.
    EXPECT_EQ(tabs->widget(0), builder.find(QStringLiteral("firstPage")));
    EXPECT_EQ(tabs->widget(1), builder.find(QStringLiteral("returnPage")));
    // A row whose parent is a page is placed on that page, not on the tab widget around it.
    EXPECT_EQ(built<QLabel>(builder, "returnLabel")->parentWidget(), tabs->widget(1));
    // addRows does not set titles. An empty title here proves that the ones checked below come
    // from setTexts alone.
    EXPECT_EQ(tabs->tabText(0), QString());
    EXPECT_EQ(tabs->tabText(1), QString());

    MarkingTranslator translator;
    // The translator is installed only around setTexts, because texts are looked up at the moment
    // they are set.
    QCoreApplication::installTranslator(&translator);
    builder.setTexts(kTabRows);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("<REVERB>"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("<RETURN>"));
    EXPECT_EQ(built<QLabel>(builder, "returnLabel")->text(), QStringLiteral("<Return>"));
}

// The detail forms' fader: orientation, both pictures, table id and focus colour.
TEST_F(FormTabFaderRowsTest, FaderRowTakesItsKindsPicturesAndSettings)
{
    const QPixmap track = ImageRegistry::instance().pixmap(QString::fromLatin1(kTrack));
    const QPixmap thumb = ImageRegistry::instance().pixmap(QString::fromLatin1(kThumb));
    // Both pictures have to load. With null pictures the comparison of the two drawings at the end
    // would prove nothing.
    ASSERT_FALSE(track.isNull());
    ASSERT_FALSE(thumb.isNull());

    // clang-format off
    const FormRow rows[] = {
        {FormKind::Fader, "fader", nullptr, {105, 66, 55, 16}, kAddress},
        {FormKind::Fader, "ownTable", nullptr, {105, 98, 55, 16}, kAddress, kLookNone, {.tableId = 5}},
    };
    // clang-format on
    for (const bool horizontal : {true, false}) {
        // Everything the two faders share is in the kind, and only the orientation changes between
        // the passes. The second row overrides the table id, so 0 and 5 show the kind's value and
        // the row's own value side by side.
        const FormKindDefaults kinds[] = {{.kind = FormKind::Fader,
                                           .focusColor = {155, 255, 255},
                                           .tableId = 0,
                                           .horizontal = horizontal,
                                           .picture = kTrack,
                                           .thumbPicture = kThumb}};
        // Each pass gets a new window, since both passes build controls with the same names.
        QWidget form;
        FormBuilder builder(&form, kContext, kinds);
        ASSERT_TRUE(builder.addRows(rows));
        // Addresses are bound in this step and not in addRows, so namedAddress() is checked only
        // after it.
        builder.setTexts(rows);

        auto* fader = built<CFader>(builder, "fader");
        EXPECT_EQ(fader->orientation(), horizontal ? CSlider::Horizontal : CSlider::Vertical);
        EXPECT_EQ(fader->geometry(), QRect(105, 66, 55, 16));
        EXPECT_EQ(fader->tableId(), 0);
        EXPECT_EQ(built<CFader>(builder, "ownTable")->tableId(), 5);
        EXPECT_EQ(fader->focusColor(), QColor(155, 255, 255));
        EXPECT_EQ(fader->namedAddress(), QString::fromLatin1(kAddress));
        // The size is compared in logical pixels. A picture 40 pixels wide with a device pixel
        // ratio of 2 counts as 20.
        EXPECT_EQ(fader->thumbRect().size(), thumb.deviceIndependentSize().toSize());

        // Drawn from the pictures: the same as a fader given them by hand,
        // unlike one without them.
        QWidget parent;
        // The parent on the stack owns this fader and deletes it at the end of the pass.
        auto* byHand = new CFader(&parent, QStringLiteral("byHand"));
        byHand->setOrientation(fader->orientation());
        byHand->setGeometry(fader->geometry());
        // This is taken before the pictures are set, while orientation and size already match. The
        // pictures are then the only difference from the later drawing.
        const QImage plain = byHand->grab().toImage();
        byHand->setPixmap(track);
        byHand->setThumbImage(thumb);
        // grab() draws the widget into a pixmap, so neither fader has to be shown on screen.
        const QImage drawn = fader->grab().toImage();
        EXPECT_EQ(drawn, byHand->grab().toImage()) << "horizontal " << horizontal;
        // Equality alone would also hold if neither fader drew its pictures. The difference from
        // the plain one rules that out.
        EXPECT_NE(drawn, plain);
    }
}

// The name is a string that is looked up only when the form is built. A spelling error here is
// found at run time, not by the compiler.
constexpr FormProperty kFocusRect[] = {{"enableFocusRect", true}};

TEST_F(FormTabFaderRowsTest, PropertiesAreSetByNameAfterTheTypedSettings)
{
    // The typed setting switches the rectangle off; the property list wins.
    const FormKindDefaults kinds[] = {
        {.kind = FormKind::TextSlider, .enableFocusRect = false, .properties = kFocusRect},
        {.kind = FormKind::Popup, .enableFocusRect = false, .properties = kFocusRect},
    };
    constexpr FormRow rows[] = {
        {FormKind::TextSlider, "slider", nullptr, {35, 66, 60, 16}},
        {FormKind::Popup, "typePopup", nullptr, {100, 20, 94, 16}},
    };
    FormBuilder builder(&window, kContext, kinds);
    // Properties are set while the rows are being built, so the capture has to start before
    // addRows to see a refused name.
    LogCapture log("vorn.form");
    ASSERT_TRUE(builder.addRows(rows));
    EXPECT_TRUE(built<CTextSlider>(builder, "slider")->enableFocusRect());
    EXPECT_TRUE(built<CPopup>(builder, "typePopup")->enableFocusRect());
    EXPECT_TRUE(log.warnings().isEmpty()) << log.warnings().join(u'\n').toStdString();
}

// A refused setting fails the build and says which row; the rows after it
// are built all the same.
TEST_F(FormTabFaderRowsTest, RefusedSettingsFailTheBuildAndAreLogged)
{
    // The name is close to a real property but is not one, as a slip in a table would be.
    constexpr FormProperty kMisspelt[] = {{"enableFocusRectangle", true}};
    // "what" describes the case in failure messages. "warning" is a piece of text that the one
    // logged line has to contain.
    struct Case {
        const char* what;
        FormKindDefaults kind;
        FormRow row;
        const char* warning;
    };
    // clang-format off
    const Case cases[] = {
        {"a name no class declares", {.kind = FormKind::TextSlider, .properties = kMisspelt},
         {FormKind::TextSlider, "faulty", nullptr, {0, 0, 60, 16}}, "enableFocusRectangle"},
        // The fader's class declares no focus rectangle, though its neighbours do.
        {"a name of another class", {.kind = FormKind::Fader, .properties = kFocusRect},
         {FormKind::Fader, "faulty", nullptr, {0, 0, 55, 16}}, "CFader"},
        {"a page off a tab widget", {.kind = FormKind::TabPage},
         {FormKind::TabPage, "faulty", nullptr}, "tab widget"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The second row is correct and follows the faulty one, to show that the build goes on
        // after a fault.
        const FormRow rows[] = {c.row, {FormKind::Label, "after", nullptr, {0, 20, 40, 16}}};
        QWidget form;
        // The span covers the single kind inside the case without copying it. The case belongs to
        // the table above and outlives the builder.
        FormBuilder builder(&form, kContext, std::span(&c.kind, 1));
        // Each case has its own capture, so the count of one warning is not affected by the cases
        // before it.
        LogCapture log("vorn.form");

        // A result of false means that some row was at fault. It does not mean that the build
        // stopped or was undone.
        EXPECT_FALSE(builder.addRows(rows)) << c.what;

        const QStringList warnings = log.warnings();
        ASSERT_EQ(warnings.size(), 1) << c.what << ": " << warnings.join(u'\n').toStdString();
        EXPECT_TRUE(warnings.first().contains(QString::fromLatin1(c.warning))) << warnings.first().toStdString();
        EXPECT_TRUE(warnings.first().contains(QStringLiteral("faulty"))) << c.what;
        QWidget* faulty = builder.find(QStringLiteral("faulty"));
        // Only the setting is refused. The control itself is built and can still be found.
        ASSERT_NE(faulty, nullptr) << c.what;
        // QObject::setProperty with an undeclared name stores a dynamic property on the object. An
        // empty list shows that the refused name left nothing behind.
        EXPECT_TRUE(faulty->dynamicPropertyNames().isEmpty()) << c.what;
        EXPECT_NE(builder.find(QStringLiteral("after")), nullptr) << c.what;
    }
}

TEST_F(FormTabFaderRowsTest, AddressLabelShowsItsAddressUntranslatedAndUnbound)
{
    // clang-format off
    constexpr FormRow rows[] = {
        {FormKind::Label, "addressLabel", nullptr, {0, 0, 200, 16}, kAddress, kLookNone, {.flags = kFlagAddressText}},
        {FormKind::TextSlider, "slider", nullptr, {0, 20, 60, 16}, kAddress},
        {FormKind::Label, "caption", nullptr, {0, 40, 60, 16}, nullptr, kLookNone, {.text = "Level"}},
    };
    // clang-format on
    FormBuilder builder(&window, kContext, {});
    // The label and the slider carry the same address. The flag on the label is what makes it
    // display the address instead of being bound to it.
    ASSERT_TRUE(builder.addRows(rows));

    // If the address went through the translation, the label would end in "Param2". The caption
    // shows that the translator was in fact at work during the same call.
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    LogCapture log("vorn.form");
    builder.setTexts(rows);
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(built<QLabel>(builder, "addressLabel")->text(), QString::fromLatin1(kAddress));
    EXPECT_EQ(built<CTextSlider>(builder, "slider")->namedAddress(), QString::fromLatin1(kAddress));
    EXPECT_EQ(built<QLabel>(builder, "caption")->text(), QStringLiteral("<Level>"));
    // A label cannot be bound, so an attempt to bind this one would have left a warning here.
    EXPECT_TRUE(log.warnings().isEmpty()) << log.warnings().join(u'\n').toStdString();
}

// A label with an address but not marked to show it cannot be bound: the
// fault of the table is logged and the other rows get their texts.
TEST_F(FormTabFaderRowsTest, AddressOnAControlThatCannotBindIsLogged)
{
    // clang-format off
    constexpr FormRow rows[] = {
        {FormKind::Label, "unmarked", nullptr, {0, 0, 200, 16}, kAddress, kLookNone, {.text = "Level"}},
        {FormKind::TextSlider, "slider", nullptr, {0, 20, 60, 16}, kAddress},
    };
    // clang-format on
    FormBuilder builder(&window, kContext, {});
    // Building succeeds, because the fault lies in the binding and only shows in setTexts. The
    // capture therefore starts after this line.
    ASSERT_TRUE(builder.addRows(rows));
    LogCapture log("vorn.form");
    builder.setTexts(rows);

    // The row that fails to bind still gets its text, and the slider in the row after it is still
    // bound.
    EXPECT_EQ(built<QLabel>(builder, "unmarked")->text(), QStringLiteral("Level"));
    EXPECT_EQ(built<CTextSlider>(builder, "slider")->namedAddress(), QString::fromLatin1(kAddress));
    const QStringList warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("unmarked")));
}

} // namespace

// A group frame only draws the sunken box; unlike a group row it keeps no
// button group, so the buttons drawn inside it stay independent.
TEST_F(FormTabFaderRowsTest, GroupFrameIsASunkenBoxWithoutButtonGroup)
{
    // A frame and a group of the same size stand side by side, so the last two checks differ only
    // in the kind of row.
    constexpr FormRow rows[] = {
        {FormKind::GroupFrame, "line454", nullptr, {10, 90, 140, 130}},
        {FormKind::Group, "buttons", nullptr, {160, 90, 140, 130}},
    };
    FormBuilder builder(&window, kContext, {});
    ASSERT_TRUE(builder.addRows(rows));
    builder.setTexts(rows);

    auto* frame = built<QFrame>(builder, "line454");
    // A cast to QFrame would also accept classes derived from it, a QLabel for instance. Comparing
    // the meta-object demands a plain QFrame.
    EXPECT_EQ(frame->metaObject(), &QFrame::staticMetaObject);
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(frame->geometry(), QRect(10, 90, 140, 130));
    // QButtonGroup is not a widget but a child object, so it is looked for among the children, and
    // findChild searches at every depth.
    EXPECT_EQ(frame->findChild<QButtonGroup*>(), nullptr);
    EXPECT_NE(built<QFrame>(builder, "buttons")->findChild<QButtonGroup*>(), nullptr);
}

TEST_F(FormTabFaderRowsTest, PullDownRowIsBoundAndTakesItsKindsDefaults)
{
    // The colours are typed settings of the kind, while the focus rectangle is switched on through
    // the property list. Both have to reach the menu although its row mentions neither.
    const FormKindDefaults kinds[] = {{.kind = FormKind::PullDown,
                                       .textColor = {0, 255, 255},
                                       .backgroundColor = {0, 0, 0},
                                       .properties = kFocusRect}};
    constexpr FormRow rows[] = {
        {FormKind::PullDown,
         "cPullDownMenu455",
         nullptr,
         {85, 110, 60, 16},
         kAddress,
         kLookStrongFocus | kLookPointingHand},
    };
    FormBuilder builder(&window, kContext, kinds);
    // The capture covers the build and the texts, so it would show a refused property as well as a
    // failed binding.
    LogCapture log("vorn.form");
    ASSERT_TRUE(builder.addRows(rows));
    builder.setTexts(rows);

    auto* menu = built<CPullDownMenu>(builder, "cPullDownMenu455");
    EXPECT_EQ(menu->namedAddress(), QString::fromLatin1(kAddress));
    EXPECT_EQ(menu->geometry(), QRect(85, 110, 60, 16));
    EXPECT_TRUE(menu->enableFocusRect());
    EXPECT_EQ(menu->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    EXPECT_EQ(menu->palette().color(QPalette::Window), QColor(0, 0, 0));
    // The row joins two look flags with |. One becomes the focus policy and the other the cursor,
    // and neither may displace the other.
    EXPECT_EQ(menu->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(menu->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(log.warnings().isEmpty()) << log.warnings().join(u'\n').toStdString();
}
