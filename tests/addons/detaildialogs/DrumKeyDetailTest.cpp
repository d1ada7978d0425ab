// The drum key detail window (editor 21) in its window frame, bound to the
// memory interface built on the shipped set: its layout, the key it follows,
// the wave and voice rows, compare mode and the lists its labels open; and
// the form alone without a memory interface or a voice-data interface.
#include "addons/detaildialogs/DrumKeyDetail.h"
#include "addons/detaildialogs/DetailDialogsIEditorExtensions.h"
#include "memapi/ModuleIdentifiers.h"
#include "tests/addons/detaildialogs/EffectFormCases.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"
#include "tests/support/TextFitCheck.h"
#include "widgets/CFader.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>

namespace {

using Window = DetailDialogsIEditorExtensions<DrumKeyDetail>;

constexpr const char* kWaveNumber = "FEkDrumKey/kDrmKeyWaveNumber";
constexpr const char* kWaveType = "FEkDrumKey/kDrmKeyWaveType";
constexpr const char* kVoiceNumber = "FEkDrumKey/kDrmKeyVoiceNumber";
constexpr const char* kLevel = "FEkDrumKeyAmplitude/kDrmKeyLevel";
// The key the fixture makes current before each test. Tests that change keys move to 13, so a
// control left behind on 12 shows up.
constexpr int kKey = 12;

// Finds a child by object name, accepting classes derived from T. A missing child is recorded as a
// failure but null is still returned, so a caller that dereferences the result at once will crash
// after the message.
template <class T>
T* childOf(const QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Counts widgets whose class is T itself. findChildren<QLabel*> would also return the hotspot
// labels, which derive from QLabel, so comparing meta-objects keeps the counts of the two apart. T
// needs its own meta-object for this to work.
template <class T>
int exactly(const QWidget& form)
{
    int count = 0;
    for (const QWidget* widget : form.findChildren<QWidget*>())
        count += widget->metaObject() == &T::staticMetaObject;
    return count;
}

// Bound controls by address; a value box and its fader share one.
std::map<QString, QList<QWidget*>> boundByAddress(const QWidget& form)
{
    std::map<QString, QList<QWidget*>> bound;
    // The cast goes sideways from QWidget to TMemProxy, a second base of the bound controls; for
    // other widgets it gives null and they are skipped.
    for (QWidget* widget : form.findChildren<QWidget*>())
        if (auto* proxy = dynamic_cast<TMemProxy*>(widget))
            bound[proxy->namedAddress()] << widget;
    return bound;
}

class DrumKeyDetailTest : public ShippedSetFixture<> {
protected:
    // Makes the key current before the window exists, so the window meets key 12 from the start.
    // The window is left unbound, which lets a test write values first and then call bind().
    void SetUp() override
    {
        ShippedSetFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be checked
        // for here before doc is used.
        if (HasFatalFailure())
            return;
        doc->setCurrDrumKeyChannel(kKey);
        window = std::make_unique<Window>(
            nullptr, &cs, DetailDialogsPopulationHelper::DrumEditor, nullptr, nullptr, QString());
    }
    void TearDown() override
    {
        // The window goes first, since it was given cs and may be bound to api, both of which come
        // from the base fixture.
        window.reset();
        ShippedSetFixture::TearDown();
    }

    // Binds the window, lets pending work finish and then empties the message log, so that what
    // proxy holds later was sent by the test's own steps. The order matters: clearing before
    // settle() could leave messages from the binding in the log.
    void bind()
    {
        ASSERT_EQ(window->EX_postInitialize(api), S_OK);
        settle();
        proxy.clear();
    }

    // Asks the memory interface for the text it shows, which gives the tests an expectation
    // independent of the form. As used here, kind 0 yields the text of the value and kind 1 the
    // parameter's name, for which the value is passed as 0.
    QString display(const char* address, int kind, int value, int channel) const
    {
        IMemAPI::TCompleteAddress parsed{};
        const QString text = QLatin1String(address);
        api->MAPI_parse(parsed, &text);
        EXPECT_GT(parsed.count, 0) << address;
        QString shown;
        // The expectation above does not stop the function, so an address that parsed to nothing
        // must be kept from indexing the array.
        if (parsed.count > 0)
            api->MAPI_getDisplayStringForValue(static_cast<short>(channel),
                                               kind,
                                               &shown,
                                               nullptr,
                                               value,
                                               0,
                                               parsed.addresses[0].element,
                                               parsed.addresses[0].param);
        // The parsed array is the caller's to free. The struct starts zeroed, so this is also fine
        // when parsing filled in nothing.
        delete[] parsed.addresses;
        return shown;
    }
    // Reads the wave number of that key and formats it for the same key, so the expected label
    // text follows whatever the shipped set holds.
    QString waveText(int channel) { return display(kWaveNumber, 0, read(kWaveNumber, channel), channel); }

    CHotspotLabel* waveLabel() const { return childOf<CHotspotLabel>(*window, "cWaveLabel2252"); }
    CHotspotLabel* voiceLabel() const { return childOf<CHotspotLabel>(*window, "cDrumVoiceSelect2253"); }
    // Asks whether the widget itself was hidden. isVisible() would also be false for a control on
    // the tab page not in front, or while the window is not on screen.
    bool shown(const char* name) const { return !childOf<QWidget>(*window, name)->isHidden(); }

    std::unique_ptr<Window> window;
};

TEST_F(DrumKeyDetailTest, BuildsTheTwoPagesOfTheLayout)
{
    const QWidget& form = *window;
    // Equal minimum and maximum sizes make the window a fixed size.
    EXPECT_EQ(form.minimumSize(), QSize(487, 339));
    EXPECT_EQ(form.maximumSize(), QSize(487, 339));
    auto* tabs = childOf<QTabWidget>(form, "tabWidget2");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->geometry(), QRect(0, 0, 487, 339));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("OSCILLATOR"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("PARAMETER"));
    EXPECT_EQ(form.findChildren<QTabWidget*>().size(), 1);
    // One value box has no fader: 23 permanent rows and 5 EQ rows give 28 of each, and the assign
    // box makes 29.
    EXPECT_EQ(exactly<CTextSlider>(form), 29);
    EXPECT_EQ(exactly<CFader>(form), 28);
    EXPECT_EQ(exactly<CPopup>(form), 2);
    EXPECT_EQ(exactly<CHotspotLabel>(form), 2);
    EXPECT_EQ(exactly<QLabel>(form), 36);
    int frames = 0;
    // Selected by name, because QLabel is a QFrame too and a search by type alone would bring in
    // the captions.
    for (const QFrame* frame : form.findChildren<QFrame*>(QRegularExpression(QStringLiteral("^line")))) {
        ++frames;
        EXPECT_EQ(frame->frameShape(), QFrame::Box) << frame->objectName().toStdString();
        EXPECT_EQ(frame->frameShadow(), QFrame::Sunken) << frame->objectName().toStdString();
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("DrumKey Detail"));
    // No tab chain of its own: focus follows creation.
    EXPECT_EQ(childOf<QWidget>(form, "cPullDownMenu2250")->nextInFocusChain(),
              childOf<QWidget>(form, "cTextSlider2251"));

    // The places that break the column rule.
    const std::pair<const char*, QRect> kPlaces[] = {
        {"cTextSlider2262", {20, 238, 60, 16}},
        {"cFader2263", {90, 237, 55, 16}},
        {"cTextSlider2320", {20, 206, 60, 16}},
        {"cFader2321", {90, 205, 55, 16}},
        {"cTextSlider2282", {329, 174, 60, 16}},
        {"cFader2283", {400, 174, 55, 16}},
        {"cTextSlider2284", {329, 206, 60, 16}},
        {"cTextSlider2286", {329, 238, 60, 16}},
        {"textLabel2305", {325, 157, 130, 16}},
        {"textLabel2306", {325, 190, 130, 16}},
        {"cWaveLabel2252", {44, 42, 108, 16}},
        {"cDrumVoiceSelect2253", {44, 65, 108, 32}},
    };
    for (const auto& [name, rect] : kPlaces)
        EXPECT_EQ(childOf<QWidget>(form, name)->geometry(), rect) << name;
    // geometry() is in the parent's coordinates, so a control on a tab page is measured from that
    // page's corner.
    for (const QWidget* widget : form.findChildren<QWidget*>())
        EXPECT_TRUE(QRect(0, 0, 487, 339).contains(widget->geometry())) << widget->objectName().toStdString();
}

TEST_F(DrumKeyDetailTest, NamesItselfAfterItsClassWithoutAName)
{
    // Covers both ways to construct the form: with no name it falls back to the class name, and a
    // given name replaces that.
    EXPECT_EQ(DrumKeyDetail().objectName(), QStringLiteral("DrumKeyDetail"));
    EXPECT_EQ(DrumKeyDetail(nullptr, "Key window").objectName(), QStringLiteral("Key window"));
}

// The 24 captions that show an address are the frame's lookup entries, and
// every address of the form names a parameter of the set.
TEST_F(DrumKeyDetailTest, EveryAddressResolves)
{
    // The window stays unbound in this test, because binding replaces the address in a caption
    // with the parameter's name.
    const AddressLookupTable& table = window->addressLookupTable();
    EXPECT_EQ(table.size(), 24u);
    for (const auto& [label, address] : table) {
        EXPECT_EQ(childOf<QLabel>(*window, label.toLatin1().constData())->text(), address);
        EXPECT_TRUE(address.startsWith(QStringLiteral("FEkDrumKey"))) << address.toStdString();
    }
    const auto bound = boundByAddress(*window);
    // The 29 value boxes and 2 popups make 31 addresses; the 28 faders add none, since each shares
    // its box's address and the map merges them.
    EXPECT_EQ(bound.size(), 31u);
    for (const auto& [address, controls] : bound) {
        IMemAPI::TCompleteAddress parsed{};
        api->MAPI_parse(parsed, &address);
        EXPECT_GT(parsed.count, 0) << address.toStdString();
        delete[] parsed.addresses;
    }
    // Closes the loop between the two sets: a caption may only name a parameter that some control
    // on the form edits.
    for (const auto& [label, address] : table)
        EXPECT_EQ(bound.count(address), 1u) << address.toStdString();
}

TEST_F(DrumKeyDetailTest, BindsEveryRowToTheCurrentKeyAndNamesItsParameters)
{
    // Written before binding, so the slider can show 77 only if the binding itself fetches the
    // current value.
    write(kLevel, 77, kKey);
    bind();
    // Faders are checked along with their value boxes, since the two are separate proxies and each
    // carries its own channel.
    for (const auto& [address, controls] : boundByAddress(*window))
        for (QWidget* control : controls)
            EXPECT_EQ(dynamic_cast<TMemProxy*>(control)->channel, kKey) << address.toStdString();
    EXPECT_EQ(childOf<CTextSlider>(*window, "cTextSlider2266")->value(), 77);
    for (const auto& [label, address] : window->addressLookupTable()) {
        const QLabel* caption = childOf<QLabel>(*window, label.toLatin1().constData());
        // The current EQ type hides some captions, and those are not held to the parameter's name.
        if (caption->isHidden())
            continue;
        const QString name = display(address.toLatin1().constData(), 1, 0, kKey);
        EXPECT_FALSE(name.isEmpty()) << address.toStdString();
        EXPECT_EQ(caption->text(), name) << label.toStdString();
        EXPECT_EQ(caption->toolTip(), name) << label.toStdString();
    }
    // A fixed text beside the comparison above, so that the check does not rest on the memory
    // interface's answers alone.
    EXPECT_EQ(childOf<QLabel>(*window, "textLabel2301")->text(), QStringLiteral("Level"));
    EXPECT_EQ(waveLabel()->text(), waveText(kKey));
}

// Every row is shown but the EQ rows the key's EQ type leaves out; a row's
// value box, fader and caption come and go together.
TEST_F(DrumKeyDetailTest, ShowsTheRowsTheEQTypeUses)
{
    bind();
    struct Row {
        const char* box;
        const char* fader;
        const char* caption;
    };
    const Row kEQRows[] = {{"cTextSlider2256", "cFader2257", "textLabel2292"},
                           {"cTextSlider2258", "cFader2259", "textLabel2293"},
                           {"cTextSlider2260", "cFader2261", "textLabel2294"},
                           {"cTextSlider2262", "cFader2263", "textLabel2295"},
                           {"cTextSlider2264", "cFader2265", "textLabel2296"}};
    // The flags follow the order of kEQRows, and the loop below pairs the two by index.
    struct Case {
        int type;
        std::array<bool, 5> shownRows; // frequency 1, gain 1, frequency 2, gain 2, resonance
    };
    const Case kCases[] = {{0, {true, true, true, true, false}},
                           {1, {true, true, false, false, true}},
                           {2, {false, false, false, false, false}},
                           {5, {false, false, false, false, false}}};
    // The types are written one after another to the same bound window, so each case starts from
    // the rows the previous one left. Going from 0 to 1, for example, must hide frequency 2 and
    // gain 2 and bring up the resonance.
    for (const Case& c : kCases) {
        write("FEkDrumKeyEQ/kDrmKeyEQType", c.type, kKey);
        int boxes = 0;
        int faders = 0;
        for (const CTextSlider* box : window->findChildren<CTextSlider*>())
            boxes += !box->isHidden();
        for (const CFader* fader : window->findChildren<CFader*>())
            faders += !fader->isHidden();
        const int eqRows = int(std::count(c.shownRows.begin(), c.shownRows.end(), true));
        // Type 1 shows three EQ rows, so 24 + 3 = 27 boxes and 23 + 3 = 26 faders are expected;
        // type 2 shows none and leaves 24 and 23.
        EXPECT_EQ(boxes, 24 + eqRows) << "type " << c.type << ": 23 rows, the assign box and the EQ rows";
        EXPECT_EQ(faders, 23 + eqRows) << "type " << c.type;
        // The totals could match with the wrong rows on show, so each row's three widgets are
        // checked by name as well.
        for (std::size_t i = 0; i < std::size(kEQRows); ++i)
            for (const char* name : {kEQRows[i].box, kEQRows[i].fader, kEQRows[i].caption})
                EXPECT_EQ(shown(name), c.shownRows[i]) << "type " << c.type << " " << name;
    }
}

TEST_F(DrumKeyDetailTest, FollowsTheKeyTheDocumentMakesCurrent)
{
    // Gives key 13 its own level and a wave number one above key 12's. If both keys held the same
    // values, a form that ignored the change of key would still pass.
    write(kLevel, 90, 13);
    write(kWaveNumber, read(kWaveNumber, kKey) + 1, 13);
    bind();
    // A different wave number is not enough; the two texts must differ for the label check below
    // to mean anything.
    ASSERT_NE(waveText(kKey), waveText(13));
    // Attached after bind(), so a signal raised while binding is not counted and the expected
    // single one belongs to the key change.
    QSignalSpy updates(window.get(), SIGNAL(signalUpdateTabs()));
    doc->setCurrDrumKeyChannel(13);
    settle();
    EXPECT_EQ(updates.size(), 1);
    EXPECT_EQ(childOf<CTextSlider>(*window, "cTextSlider2266")->value(), 90);
    EXPECT_EQ(waveLabel()->text(), waveText(13));
    EXPECT_EQ(childOf<QLabel>(*window, "textLabel2297")->text(), display("FEkDrumKey/kDrmKeyPan", 1, 0, 13));

    // An edit after the change must go to key 13. The message list is compared whole, and it was
    // last cleared in bind(), so this also fails if merely following the key sent something.
    childOf<CTextSlider>(*window, "cTextSlider2266")->setValue(100);
    settle();
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex("F07D104B470D2064F7")});
}

TEST_F(DrumKeyDetailTest, ShowsTheWaveRowOrTheVoiceRowByWaveType)
{
    bind();
    struct Case {
        int type;
        bool voice;
    };
    // Each state comes up twice in alternation, so the rows are switched in both directions
    // whichever one the binding starts with.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{1, true}, Case{0, false}}) {
        write(kWaveType, c.type, kKey);
        // Confirms that the memory took the value, which separates a refused write from a form
        // that failed to react.
        ASSERT_EQ(read(kWaveType, kKey), c.type);
        EXPECT_EQ(shown("textLabel2289"), c.voice) << c.type;
        EXPECT_EQ(shown("cDrumVoiceSelect2253"), c.voice) << c.type;
        EXPECT_EQ(shown("textLabel2288"), !c.voice) << c.type;
        EXPECT_EQ(shown("cWaveLabel2252"), !c.voice) << c.type;
        EXPECT_TRUE(shown("textLabel2308")) << c.type;
        EXPECT_TRUE(shown("cPullDownMenu2250")) << c.type;
        EXPECT_EQ(waveLabel()->text(), waveText(kKey)) << "the hidden wave label stays current";
    }
}

TEST_F(DrumKeyDetailTest, ShowsTheVoiceByBankNumberCategoryAndName)
{
    bind();
    // The bank select MSB sits from bit 16 up and the voice number in the low bits: 0x3F0000 is
    // MSB 63 and number 0. The label counts voices from one, hence 001.
    ASSERT_EQ(read(kVoiceNumber, kKey), 0x3F0000);
    QString category;
    const QString name = doc->voiceNameAndCategory(63, 0, 0, category);
    EXPECT_EQ(voiceLabel()->text(),
              doc->shortBankName(63, 0) + QStringLiteral(" 001 ") + category + QLatin1Char('\n') + name);

    // A bank select pair that names no bank.
    int unknown = -1;
    // Searches the set for the first MSB with no bank at LSB 0 rather than fixing one, so the test
    // does not depend on which banks are shipped.
    for (int msb = 0; msb < 128 && unknown < 0; ++msb)
        if (doc->shortBankName(msb, 0).isNull())
            unknown = msb;
    // If all 128 were taken, unknown would still be -1 and the shift below would build a
    // meaningless value.
    ASSERT_GE(unknown, 0);
    // Number 127 is the top of the range and must appear as 128, counted from one like the 001
    // above.
    const int value = (unknown << 16) | 127;
    write(kVoiceNumber, value, kKey);
    ASSERT_EQ(read(kVoiceNumber, kKey), value);
    EXPECT_EQ(voiceLabel()->text(), QStringLiteral("MSB %1 LSB 0 128\nBank not in list").arg(unknown));
}

TEST_F(DrumKeyDetailTest, CompareModeDisablesBothHotspotLabels)
{
    bind();
    doc->setCompareMode(true);
    settle();
    ASSERT_TRUE(doc->compareMode());
    EXPECT_FALSE(waveLabel()->isEnabled());
    EXPECT_FALSE(voiceLabel()->isEnabled());
    // Changing the key refreshes the labels, and that refresh must not enable them again while
    // compare mode lasts.
    doc->setCurrDrumKeyChannel(13);
    settle();
    EXPECT_FALSE(waveLabel()->isEnabled());
    EXPECT_FALSE(voiceLabel()->isEnabled());
    doc->setCompareMode(false);
    settle();
    EXPECT_TRUE(waveLabel()->isEnabled());
    EXPECT_TRUE(voiceLabel()->isEnabled());
}

TEST_F(DrumKeyDetailTest, LabelsOpenTheWaveAndVoiceListsAndTheBackgroundNothing)
{
    bind();
    const QUuid dialogs(DialogsModule::guid);
    // A point near the bottom right corner, inside the 487 by 339 form. The click goes to the
    // window itself, not to a label.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(480, 330));
    EXPECT_TRUE(cs.opens.isEmpty());
    // One label gets the right button and the other the left. The list is compared whole and in
    // order, so a click that opened its dialog twice would fail too. Ids 38 and 17 are the ones
    // the slot helper's test expects for the drum key wave and voice.
    QTest::mouseClick(waveLabel(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(voiceLabel(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(cs.opens, (QList<FakeClientServices::EditorKey>{{dialogs, 38}, {dialogs, 17}}));
}

// Every value text and every caption, the parameter names included, fits its
// control in the font the window server gives an editor window and in the
// one it shows.
TEST_F(DrumKeyDetailTest, EveryTextFits)
{
    bind();
    for (const int size : {8, 10}) {
        // Set on the window and inherited by the children that have no font of their own, so the
        // texts are measured again at each size.
        window->setFont(QFont(QStringLiteral("Arial"), size));
        TextFitCheck check;
        // Requires that some controls were checked, since an empty run would have no failures
        // either.
        EXPECT_GT(check.checkBoundControls(*window), 0);
        EXPECT_TRUE(check.failures().isEmpty()) << size << check.table().toStdString();
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // Hotspot labels are left out because the voice label's text holds a line break, and
            // the single-line width taken below would not describe it.
            if (qobject_cast<const CHotspotLabel*>(label))
                continue;
            // Taken in fractions of a pixel, so a text slightly too wide is not rounded down into
            // fitting. Hidden captions are measured as well.
            const double width = QFontMetricsF(label->font()).horizontalAdvance(label->text());
            EXPECT_LE(width, label->contentsRect().width())
                << size << " pt: " << label->objectName().toStdString() << " \"" << label->text().toStdString() << '"';
        }
    }
}

// A row's caption ends a gap before the text of its field begins, in both
// fonts: the wave's name never runs on from "Wave".
TEST_F(DrumKeyDetailTest, CaptionsStandApartFromTheirRows)
{
    constexpr double kGap = 3;
    bind();
    const std::pair<const char*, const char*> rows[] = {{"textLabel2288", "cWaveLabel2252"},
                                                        {"textLabel2289", "cDrumVoiceSelect2253"}};
    for (const int size : {8, 10}) {
        window->setFont(QFont(QStringLiteral("Arial"), size));
        for (const auto& [captionName, rowName] : rows) {
            const auto* caption = childOf<QLabel>(*window, captionName);
            const auto* row = childOf<CHotspotLabel>(*window, rowName);
            // The end of the caption is worked out as its left edge plus the text width, which
            // holds only for left-aligned text; hence the fatal check on both labels.
            ASSERT_TRUE(caption->alignment() & Qt::AlignLeft);
            ASSERT_TRUE(row->alignment() & Qt::AlignLeft);
            // x() counts from the parent, so this end and the row's start below can be compared
            // only while caption and row have the same parent.
            const double captionEnd = caption->x() + caption->contentsRect().left()
                                      + QFontMetricsF(caption->font()).horizontalAdvance(caption->text());
            // Uses the area where the hotspot label places its text, not the label's edge, so any
            // inset before the text counts towards the gap.
            const double rowStart = row->x() + row->placedText(row->text()).area.left();
            EXPECT_GE(rowStart - captionEnd, kGap) << size << " pt: " << captionName;
        }
    }
}

// The form alone: what connectMemAPI asks of the frame, and nothing at all
// without a memory interface or a document that offers voice data.
TEST(DrumKeyDetailFormTest, BindsOnlyWithAVoiceDataInterfaceAndFollowsCompareMode)
{
    // Three forms are compared: one with no memory interface, one whose interface has no document
    // yet, and one with both. Each has its own log, so the requests of one cannot hide in
    // another's.
    SignalLog unbound;
    const auto bare = makeForm<DrumKeyDetail>(nullptr, &unbound, nullptr);
    bare->connectMemAPI();
    auto* api = new FakeMemAPI;
    SignalLog noDocument;
    const auto form = makeForm<DrumKeyDetail>(api, &noDocument, nullptr);
    form->connectMemAPI();
    for (const DetailForm* f : {bare.get(), form.get()}) {
        // A notifier among the children would show that the form had begun to connect, even if
        // nothing reached the log.
        EXPECT_TRUE(f->findChildren<CSimpleNotifier*>().isEmpty());
        for (const CHotspotLabel* label : f->findChildren<CHotspotLabel*>())
            EXPECT_TRUE(label->text().isEmpty());
    }
    EXPECT_TRUE(unbound.isEmpty());
    EXPECT_TRUE(noDocument.isEmpty());

    auto* document = new FakeVoiceData;
    // Set before binding and without a signal, so the labels can start disabled only if the form
    // asks the document for its state.
    document->compare = true;
    // The api offers voice data from here on. The second form has already made its attempt and is
    // not connected again, so a third one is created.
    api->setQSelf(document);
    SignalLog bound;
    const auto withDocument = makeForm<DrumKeyDetail>(api, &bound, nullptr);
    withDocument->connectMemAPI();
    // The log is compared in order: the four registrations come first and initialise last. Only
    // the EQ type is registered with false.
    EXPECT_EQ(bound,
              QStringList({QStringLiteral("register FEkDrumKey/kDrmKeyInsEffSwitch true"),
                           QStringLiteral("register FEkDrumKey/kDrmKeyAlternateGroup true"),
                           QStringLiteral("register FEkDrumKey/kDrmKeyWaveType true"),
                           QStringLiteral("register FEkDrumKeyEQ/kDrmKeyEQType false"),
                           QStringLiteral("initialise")}));
    EXPECT_EQ(withDocument->findChildren<CSimpleNotifier*>().size(), 4);
    EXPECT_EQ(document->calls.count(QStringLiteral("getCurrDrumKeyChannel()")), 5) << "asked anew for each notifier";
    // Its own connection follows compare mode, the hidden label included,
    // from the state the document has at binding on.
    const auto labels = withDocument->findChildren<CHotspotLabel*>();
    ASSERT_EQ(labels.size(), 2);
    // The first pass matches the state the document already has, so no signal is sent and the
    // state taken at binding is tested. The next two passes emit false and then true.
    for (bool comparing : {true, false, true}) {
        if (comparing != document->compare)
            emit document->enterCompareMode(comparing);
        // Changed only after the signal, so while it is delivered the document still reports the
        // old mode. The labels must follow the signal's argument.
        document->compare = comparing;
        for (const CHotspotLabel* label : labels)
            EXPECT_EQ(label->isEnabled(), !comparing) << label->objectName().toStdString();
    }
    // Gives up the reference that came with new. The forms are destroyed later, at the end of the
    // scope.
    api->Release();
}

} // namespace
