// The arpeggio window: its page as the constructor leaves it, its rows bound
// for each voice kind on the shipped set, the type name that follows the
// voice kind in the edit buffer, and the type list it asks for.
#include "addons/detaildialogs/Arpeggio.h"
#include "memapi/ITalvoVoiceData.h"
#include "tests/addons/detaildialogs/ArpeggioFixture.h"
#include "widgets/CFader.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using EditorType = DetailDialogsPopulationHelper::EditorType;

// One row of the form: its caption, the object names under which the tests find its slider and
// fader, and the parameter that both controls share. The names must match those the form gives its
// widgets, since the lookups go by name alone.
struct Row {
    const char* caption;
    const char* slider;
    const char* fader;
    const char* param; // after the kind's prefix "kNrmCom", "kDrmCom" or "kPlgCom"
};

// Column 1 then column 2, top to bottom.
constexpr Row kShownRows[] = {
    {"Switch", "cTextSlider2393", "cFader2394", "ARPSw"},
    {"Hold", "cTextSlider2395", "cFader2396", "ARPHold"},
    {"Unit Multiply", "cTextSlider2397", "cFader2398", "ARPUnitMulti"},
    {"Note Limit Low", "cTextSlider2399", "cFader2400", "ARPNoteLimitLow"},
    {"Note Limit High", "cTextSlider2401", "cFader2402", "ARPNoteLimitHigh"},
    {"Velocity Limit Low", "cTextSlider2403", "cFader2404", "ARPVeloLimitLow"},
    {"Velocity Limit High", "cTextSlider2405", "cFader2406", "ARPVeloLimitHigh"},
    {"Tempo", "cTextSlider2409", "cFader2410", "ARPTempo"},
    {"Key Mode", "cTextSlider2411", "cFader2412", "ARPKeyMode"},
    {"Vel Mode", "cTextSlider2413", "cFader2414", "ARPVelMode"},
    {"Velocity Rate (%)", "cTextSlider2415", "cFader2416", "ARPVelRate"},
    {"Gate Time Rate (%)", "cTextSlider2417", "cFader2418", "ARPGTRate"},
};

// Rows the form builds but keeps hidden and bound to no address. Their param is not read by the
// tests; the caption serves to prove that the row does not show and to name it in a failure.
constexpr Row kHiddenRows[] = {
    {"Swing", "cTextSlider2407", "cFader2408", "ARPSwing"},
    {"ChangeTiming", "cTextSlider2419", "cFader2420", "ARPChangeTiming"},
    {"Quantize Value", "cTextSlider2421", "cFader2422", "ARPQauntVal"},
    {"QuantizeStrength(%)", "cTextSlider2423", "cFader2424", "ARPQuantStrength"},
};

// The widgets the form made, not the parts of Qt's tab widget.
bool isFormWidget(const QWidget* widget)
{
    // Accepts names such as "tabWidget2", "textLabel2425" and "cFader2394". The parts Qt adds to a
    // tab widget have names starting with "qt_" or none at all, so they fall through. The
    // expression is static because the function runs once for each widget counted or passed in the
    // focus chain.
    static const QRegularExpression kFormName(QStringLiteral("^(tab|textLabel|c[A-Z])"));
    return kFormName.match(widget->objectName()).hasMatch();
}

// The next widget of the form that Tab reaches after this one.
const QWidget* nextOfForm(const QWidget* widget)
{
    // Steps before it tests, so the starting widget is not its own answer while another one
    // qualifies. The focus chain is a ring: the loop ends only if some form widget in it accepts
    // Tab. Visibility is not looked at, so hidden rows count as stops too.
    do
        widget = widget->nextInFocusChain();
    while (!isFormWidget(widget) || !(widget->focusPolicy() & Qt::TabFocus));
    return widget;
}

// Collects the captions in the order of the form's object tree, which the first test compares with
// the order of kShownRows.
QStringList visibleCaptions(const QWidget& form)
{
    QStringList captions;
    // isVisibleTo() tells whether a label would show if the form did, so the form need not be on
    // screen. The prefix "textLabel24" keeps the row captions and "Type" but leaves out
    // textLabelBank and textLabelARPBank.
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->isVisibleTo(&form) && !qobject_cast<const CHotspotLabel*>(label)
            && label->objectName().startsWith(QLatin1String("textLabel24")))
            captions << label->text();
    return captions;
}

TEST(ArpeggioForm, OnePageOfTwelveRowsAtTheirShownPlaces)
{
    Arpeggio form;
    EXPECT_EQ(form.objectName(), QStringLiteral("Arpeggio"));
    EXPECT_EQ(Arpeggio(nullptr, "named").objectName(), QStringLiteral("named"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Arpeggio"));
    EXPECT_EQ(form.minimumSize(), QSize(327, 335));
    EXPECT_EQ(form.maximumSize(), QSize(327, 335));
    EXPECT_TRUE(form.addressLookupTable().empty());

    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabWidget2"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("ARPEGGIO"));
    // The form's own widgets: the tab widget, its page, five at the top and
    // sixteen rows of three.
    const QList<QWidget*> children = form.findChildren<QWidget*>();
    // One tab widget, one page, five widgets at the top and 16 * 3 = 48 in the rows make 55; the
    // four hidden rows are counted as well.
    EXPECT_EQ(std::count_if(children.begin(), children.end(), isFormWidget), 55);

    QStringList expected;
    for (const Row& row : kShownRows)
        expected << QString::fromLatin1(row.caption);
    QStringList shown = visibleCaptions(form);
    // The "Type" caption passes the prefix test of visibleCaptions() but belongs to no row, so it
    // is taken out before the lists are compared.
    shown.removeAll(QStringLiteral("Type"));
    EXPECT_EQ(shown, expected);

    const struct {
        const char* name;
        QRect rect;
    } places[] = {
        {"textLabelBank", {40, 8, 38, 16}},
        {"textLabelARPBank", {40, 8, 38, 16}},
        {"cPullDownMenuARPBank", {90, 8, 91, 16}},
        {"textLabel2425", {40, 40, 38, 16}},
        {"cWaveLabel2442", {90, 40, 91, 16}},
        {"textLabel2426", {15, 72, 80, 16}},
        {"cTextSlider2393", {20, 88, 60, 16}},
        {"cFader2394", {90, 82, 55, 16}},
        {"textLabel2431", {15, 232, 110, 16}},
        {"textLabel2438", {170, 200, 120, 16}},
        {"cTextSlider2417", {175, 216, 60, 16}},
        {"cFader2418", {245, 216, 55, 16}},
    };
    // geometry() is relative to the widget's parent, so these rectangles are not window
    // coordinates.
    for (const auto& place : places) {
        const QWidget* placed = form.findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(placed, nullptr) << place.name;
        EXPECT_EQ(placed->geometry(), place.rect) << place.name;
    }

    auto* popup = form.findChild<CPopup*>(QStringLiteral("cPullDownMenuARPBank"));
    ASSERT_NE(popup, nullptr);
    // A bare form carries the normal voice's address; only a window opened for another kind shows
    // that kind's address here, as ArpeggioKindTest checks.
    EXPECT_EQ(popup->namedAddress(), QStringLiteral("00kNormalCommonExtra/kNrmComARPTypeBank"));
    EXPECT_EQ(popup->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(popup->enableFocusRect());
    EXPECT_EQ(form.findChild<CHotspotLabel*>(QStringLiteral("cWaveLabel2442"))->text(), QString());
}

TEST(ArpeggioForm, HiddenRowsAreUnboundAndTheTabChainLeadsThroughTheTop)
{
    Arpeggio form;
    for (const Row& row : kHiddenRows) {
        const auto* slider = form.findChild<CTextSlider*>(QString::fromLatin1(row.slider));
        const auto* fader = form.findChild<CFader*>(QString::fromLatin1(row.fader));
        ASSERT_TRUE(slider && fader) << row.caption;
        // isHidden() is true for a child that was hidden itself, not for one whose form has merely
        // not been shown yet. That makes it usable on this form, which never appears.
        EXPECT_TRUE(slider->isHidden() && fader->isHidden()) << row.caption;
        EXPECT_EQ(slider->namedAddress(), QString()) << row.caption;
        EXPECT_EQ(fader->namedAddress(), QString()) << row.caption;
    }
    // Slider and fader of a row edit one parameter, so whatever address the constructor gives them
    // has to be the same for both.
    for (const Row& row : kShownRows)
        EXPECT_EQ(form.findChild<CTextSlider*>(QString::fromLatin1(row.slider))->namedAddress(),
                  form.findChild<CFader*>(QString::fromLatin1(row.fader))->namedAddress())
            << row.caption;

    // Tab runs from the tab bar to the bank popup and on through the rows;
    // the type label takes no focus, so Tab passes it.
    const char* const chain[] = {
        "tabWidget2", "cPullDownMenuARPBank", "cTextSlider2393", "cFader2394", "cTextSlider2395"};
    const QWidget* at = form.findChild<QWidget*>(QString::fromLatin1(chain[0]));
    // The first round checks the tab widget itself; each later round checks the widget that
    // nextOfForm() found from the one before.
    for (const char* next : chain) {
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->objectName().toStdString(), next);
        at = nextOfForm(at);
    }
    // Column 1 runs on into column 2.
    EXPECT_EQ(nextOfForm(form.findChild<QWidget*>(QStringLiteral("cFader2408")))->objectName(),
              QStringLiteral("cTextSlider2409"));
}

TEST(ArpeggioForm, WithoutMemoryInterfaceNothingIsBound)
{
    Arpeggio form;
    QSignalSpy registered(&form, &Arpeggio::signalRegisterNotifier);
    QSignalSpy initialised(&form, &Arpeggio::signalInitialise);
    QSignalSpy updated(&form, &Arpeggio::signalUpdateTabs);
    // Both slots are called directly on a form that was given no memory interface. Connecting must
    // then neither announce a notifier nor create one below the form.
    form.connectMemAPI();
    form.arpChangedNormal(0);
    EXPECT_EQ(registered.count() + initialised.count(), 0);
    EXPECT_EQ(form.findChildren<CSimpleNotifier*>().size(), 0);
    EXPECT_EQ(form.findChild<CHotspotLabel*>(QStringLiteral("cWaveLabel2442"))->text(), QString());
    // The normal slot asks for the tabs whatever it could show.
    EXPECT_EQ(updated.count(), 1);
}

// The prefix holds the block and the start of the parameter name, so a row's param completes it:
// "00kDrumCommonExtra/kDrmCom" and "ARPSw" give "00kDrumCommonExtra/kDrmComARPSw".
struct KindCase {
    EditorType kind;
    const char* prefix;
};

class ArpeggioKindTest : public ArpeggioFixture<::testing::TestWithParam<KindCase>> {};

// Opens the form in its window frame, so the addresses seen here are those left after the frame
// has adapted them to the kind.
TEST_P(ArpeggioKindTest, RowsAndBankBindToTheWindowsKindAndTheHiddenRowsToNothing)
{
    open(GetParam().kind);
    const QString prefix = QString::fromLatin1(GetParam().prefix);
    for (const Row& row : kShownRows) {
        const QString address = prefix + QString::fromLatin1(row.param);
        EXPECT_EQ(widget<CTextSlider>(row.slider)->namedAddress(), address);
        EXPECT_EQ(widget<CFader>(row.fader)->namedAddress(), address);
        // Comparing strings would also pass for a misspelt parameter; resolving the address proves
        // that the shipped set knows it.
        EXPECT_GT(resolves(address), 0) << qPrintable(address);
        EXPECT_FALSE(widget(row.slider)->isHidden()) << row.caption;
    }
    const QString bank = widget<CPopup>("cPullDownMenuARPBank")->namedAddress();
    EXPECT_EQ(bank, prefix + QStringLiteral("ARPTypeBank"));
    EXPECT_GT(resolves(bank), 0);
    // The type is shown by a label rather than a bound control, so only the existence of its
    // address is checked.
    EXPECT_GT(resolves(prefix + QStringLiteral("ARPType")), 0);
    for (const Row& row : kHiddenRows) {
        EXPECT_EQ(widget<CTextSlider>(row.slider)->namedAddress(), QString());
        EXPECT_EQ(widget<CFader>(row.fader)->namedAddress(), QString());
        EXPECT_TRUE(widget(row.slider)->isHidden() && widget(row.fader)->isHidden()) << row.caption;
        EXPECT_FALSE(visibleCaptions(*window).contains(QString::fromLatin1(row.caption))) << row.caption;
    }
    EXPECT_EQ(visibleCaptions(*window).size(), 13); // twelve rows and "Type"
    // The helper rewrites the watched type for the window's kind; the form
    // always names the normal one.
    ASSERT_EQ(registered->count(), 1);
    EXPECT_EQ(registered->at(0),
              (QVariantList{QStringLiteral("00kNormalCommonExtra/kNrmComARPType"), QVariant(false)}));
    EXPECT_TRUE(window->addressLookupTable().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ArpeggioKindTest,
    ::testing::Values(KindCase{DetailDialogsPopulationHelper::NormalEditor, "00kNormalCommonExtra/kNrmCom"},
                      KindCase{DetailDialogsPopulationHelper::PluginEditor, "00kPluginCommonExtra/kPlgCom"},
                      KindCase{DetailDialogsPopulationHelper::DrumEditor, "00kDrumCommonExtra/kDrmCom"}),
    [](const auto& info) { return std::string(info.param.prefix).substr(3, 4); });

// Runs the type label tests in windows of different kinds while the edit buffer holds a normal
// voice. SetUp() insists on that voice before it opens the window, because the tests expect the
// label to follow the buffer and not the window.
class ArpeggioTypeLabelTest : public ArpeggioFixture<::testing::TestWithParam<EditorType>> {
protected:
    void SetUp() override
    {
        ArpeggioFixture::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it has to be
        // asked for here before doc is used.
        if (HasFatalFailure())
            return;
        int kind = -1;
        QString kindName;
        doc->getEditVoiceType(kind, kindName);
        ASSERT_EQ(kindName, QStringLiteral("Normal"));
        open(GetParam());
    }
    QString typeText() { return widget<CHotspotLabel>("cWaveLabel2442")->text(); }
    // A value of the parameter other than the present one.
    void change(const char* address)
    {
        // Writes a value that differs from the present one whenever the range has more than one:
        // the next higher, or the minimum once the maximum is reached. With a range of 0 to 3, 2
        // becomes 3 and 3 becomes 0.
        HRESULT err = S_OK;
        IMemAPI::TCompleteAddress parsed{};
        const QString named = QString::fromLatin1(address);
        api->MAPI_parse(parsed, &named);
        ASSERT_GT(parsed.count, 0);
        // The parser hands over an array that the caller deletes, so the first entry is copied out
        // before the array goes.
        const IMemAPI::TSingleAddress entry = parsed.addresses[0];
        delete[] parsed.addresses;
        const int max = api->MAPI_getIndParamMax(entry.element, entry.param, entry.channel, &err);
        const int min = api->MAPI_getIndParamMin(entry.element, entry.param, entry.channel, &err);
        const int now = read(address);
        write(address, now < max ? now + 1 : min);
    }
};

// Whatever kind the window edits, the label names the normal voice's type,
// the kind in the edit buffer; the other kinds' reports are dropped.
TEST_P(ArpeggioTypeLabelTest, FollowsTheEditBuffersKindAndOnlyNormalChangesAskForTheTabs)
{
    const char* normalType = "00kNormalCommonExtra/kNrmComARPType";
    const char* normalBank = "00kNormalCommonExtra/kNrmComARPTypeBank";
    // Without this check, a label and an interface that both gave empty text would pass the
    // comparison below.
    ASSERT_FALSE(displayText(QString::fromLatin1(normalType)).isEmpty());
    EXPECT_EQ(typeText(), displayText(QString::fromLatin1(normalType)));

    const QString shown = typeText();
    for (const char* other : {"00kDrumCommonExtra/kDrmComARPType",
                              "00kDrumCommonExtra/kDrmComARPTypeBank",
                              "00kPluginCommonExtra/kPlgComARPType",
                              "00kPluginCommonExtra/kPlgComARPTypeBank"}) {
        // The spy gathers signals from the moment the window is opened, so it is cleared before
        // each change to count that change alone.
        updateTabs->clear();
        change(other);
        EXPECT_EQ(typeText(), shown) << other;
        EXPECT_EQ(updateTabs->count(), 0) << other;
    }

    // The type's name depends on the bank as well, so either change has to refresh the label. The
    // expected text is read after the change, and each change must ask for the tabs exactly once.
    for (const char* normal : {normalBank, normalType}) {
        updateTabs->clear();
        change(normal);
        EXPECT_EQ(typeText(), displayText(QString::fromLatin1(normalType))) << normal;
        EXPECT_EQ(updateTabs->count(), 1) << normal;
    }
}

TEST_P(ArpeggioTypeLabelTest, EitherButtonOnTheTypeLabelAsksForTheTypeListOnce)
{
    QSignalSpy select(window.get(), &Arpeggio::signalArpTypeSelect);
    auto* label = widget<CHotspotLabel>("cWaveLabel2442");
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(select.count(), 1);
    // last() must not be called on an empty list, so the test stops here if the click opened
    // nothing.
    ASSERT_FALSE(cs.opens.isEmpty());
    EXPECT_EQ(cs.opens.last().second, 10);
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(select.count(), 2);
    // The middle button must leave the count at the two requests made by the left and right
    // clicks.
    QTest::mouseClick(label, Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(select.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, ArpeggioTypeLabelTest,
                         ::testing::Values(DetailDialogsPopulationHelper::NormalEditor,
                                           DetailDialogsPopulationHelper::DrumEditor),
                         [](const auto& info) {
                             // Every value other than the drum editor is named "Normal", so a
                             // further kind added to the list needs a name of its own here, or two
                             // tests would share one.
                             return info.param == DetailDialogsPopulationHelper::DrumEditor ? "Drum" : "Normal";
                         });

} // namespace
