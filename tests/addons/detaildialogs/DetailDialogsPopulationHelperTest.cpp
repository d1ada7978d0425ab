// The population helper on windows built here, over the fake memory
// interface: address rewriting, row naming, pairing, lists, updates,
// notifiers, compare mode and the edit channel.
#include "addons/detaildialogs/DetailDialogsPopulationHelper.h"
#include "memapi/CSimpleNotifier.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"
#include "tests/support/WaitFor.h"
#include "utilities/ImageCollection.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CFader.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CTabWidget.h"
#include "widgets/CTextSlider.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace {

using Helper = DetailDialogsPopulationHelper;

// The fake with the device's channel digits ("FE" parses to -2) and names that
// tell element, parameter and channel apart. It counts the names asked for and
// runs a hook once while naming.
class NamingMemAPI : public FakeMemAPI {
public:
    // Lets the fake parse first and then narrows each channel to eight signed bits, so that 0xFE,
    // which is 254, becomes -2. The result is S_OK whatever the fake answered.
    HRESULT MAPI_parse(TCompleteAddress& out, const QString* address) const override
    {
        FakeMemAPI::MAPI_parse(out, address);
        for (int i = 0; signedChannels && i < out.count; ++i)
            out.addresses[i].channel = static_cast<signed char>(out.addresses[i].channel);
        return S_OK;
    }
    // Answers kind 1, the name of a parameter, itself and passes the other kinds on to the fake.
    // Element 1, parameter 2 on channel 0 gives "1/2 ch0", so one string shows which address and
    // which channel the helper asked about.
    HRESULT MAPI_getDisplayStringForValue(short channel, int kind, QString* text, QPixmap* picture, int value,
                                          int second, short element, short param) const override
    {
        if (kind != 1)
            return FakeMemAPI::MAPI_getDisplayStringForValue(
                channel, kind, text, picture, value, second, element, param);
        ++namesAsked;
        // The hook is emptied before it is called, so a name asked for from inside the hook does
        // not start it again.
        if (whileNaming)
            std::exchange(whileNaming, {})();
        *text = QStringLiteral("%1/%2 ch%3").arg(element).arg(param).arg(channel);
        return S_OK;
    }

    // Off, the fake's own channels, with which it binds "FE" controls.
    bool signedChannels = true;
    // The counter and the hook are mutable because the overrides that change them are const.
    mutable int namesAsked = 0;
    mutable std::function<void()> whileNaming;
};

// Gives unique_ptr a way to drop the test's reference through Release() instead of deleting the
// counted object.
struct ReleaseMemAPI {
    void operator()(FakeMemAPI* api) const { api->Release(); }
};

// The GUI-thread dispatcher, through which the memory task's changes reach
// the notifiers; released after everything posted to it has run.
struct AppServer {
    ~AppServer()
    {
        QCoreApplication::sendPostedEvents();
        server->release();
    }
    CAppServer* server = CAppServer::Instance();
};

// The document as the real one answers setCompareMode: it tells every
// receiver the state, changed or not.
class ReplayingVoiceData : public FakeVoiceData {
public:
    void setCompareMode(bool on) override
    {
        compare = on;
        emit enterCompareMode(on);
    }
};

// A window as the detail forms are: a tab widget with pages of controls and
// labels. The interface outlives the window, the window the helper.
class PopulationHelperTest : public ::testing::Test {
protected:
    // Each block and parameter name gets its own pair of numbers, so a label reading "3/4" proves
    // that the address had been rewritten to the plugin names before it was looked up.
    PopulationHelperTest()
    {
        api->addName(QStringLiteral("kNormalBlk/kNrmP1"), 1, 2);
        api->addName(QStringLiteral("kPluginBlk/kPlgP1"), 3, 4);
        api->addName(QStringLiteral("kDrumBlk/kDrmP1"), 5, 6);
        api->addName(QStringLiteral("kDrumKey/kDrmKeyPan"), 7, 8);
    }

    // The tab widget becomes the page's parent, so pages go away with the window and tests need
    // not delete them.
    QWidget* addPage()
    {
        auto* added = new QWidget;
        tabs->addTab(added, QString());
        return added;
    }
    // The object name is the key under which the helper finds a label in the address table.
    // Without a name the label has no entry there, and without a parent it goes on the first page.
    template <class T = QLabel>
    T* label(const QString& text, QPoint at, QWidget* parent = nullptr, const QString& name = QString())
    {
        auto* made = new T(parent ? parent : page);
        made->setObjectName(name);
        made->setText(text);
        made->move(at);
        return made;
    }
    // An empty address leaves the control unbound, which is enough for tests that look only at
    // position, visibility or colour.
    template <class T>
    T* control(QPoint at, QWidget* parent = nullptr, const QString& address = QString())
    {
        auto* made = new T(parent ? parent : page);
        made->move(at);
        made->setNamedAddress(address);
        return made;
    }
    // A label standing for the parameter at its address.
    QLabel* paramLabel(const QString& address, QPoint at = {35, 50}, QWidget* parent = nullptr)
    {
        // The table grows by one entry with each call, so its size gives the next unused name:
        // "label0", then "label1".
        const QString name = QStringLiteral("label%1").arg(table.size());
        table.emplace(name, address);
        return label(address, at, parent, name);
    }
    // The memory interface has to be set before the editor type, because setEditorType changes
    // nothing without it. The helper gets a pointer to the table, which the fixture keeps alive
    // longer than the helper.
    void bind(Helper::EditorType type = Helper::NormalEditor)
    {
        helper->setAddressLookupTable(&table);
        helper->setMemAPI(api.get());
        helper->setEditorType(type);
    }
    // Controls and labels have to exist before this call, since the rewriting of addresses, the
    // naming and the pairing work on the children found then.
    void initialise(Helper::EditorType type = Helper::NormalEditor)
    {
        bind(type);
        helper->slotInitialise();
    }

    // Members are destroyed in reverse order, so the dispatcher goes last, after the objects that
    // may still have posted to it. Further down, tabs has to stand before page, whose initialiser
    // calls addPage().
    AppServer server;
    std::unique_ptr<NamingMemAPI, ReleaseMemAPI> api{new NamingMemAPI};
    QDialog window;
    CTabWidget* tabs = new CTabWidget(&window);
    QWidget* page = addPage();
    AddressLookupTable table;
    std::unique_ptr<Helper> helper = std::make_unique<Helper>(&window);
};

// The rewriting replaces the long and the short form of the voice kind wherever they occur:
// "Normal" and "Nrm" become "Plugin" and "Plg", or "Drum" and "Drm". "NormalNormal" shows that
// repeats are covered, and the joined address that both halves are. Drum key addresses hold
// neither form and stay as they are.
TEST(PopulationHelperAddresses, TransformAddressRewritesBlockAndParameterNamesForTheVoiceKind)
{
    const QString insA = QStringLiteral("00kNormalCommonInsA/kNrmInsAType");
    const QString joined = QStringLiteral("00kNormalCommonInsA/kNrmInsAParam1;01kNormalCommonInsA/kNrmInsAParam2");
    const QString drumKey = QStringLiteral("FEkDrumKey/kDrmKeyPan");
    const struct {
        QString address;
        Helper::EditorType type;
        QString expected;
    } cases[] = {
        {insA, Helper::PluginEditor, QStringLiteral("00kPluginCommonInsA/kPlgInsAType")},
        {insA, Helper::DrumEditor, QStringLiteral("00kDrumCommonInsA/kDrmInsAType")},
        {insA, Helper::NormalEditor, insA},
        {insA, Helper::NativeEditor, insA},
        {QStringLiteral("NormalNormal"), Helper::PluginEditor, QStringLiteral("PluginPlugin")},
        {joined,
         Helper::DrumEditor,
         QStringLiteral("00kDrumCommonInsA/kDrmInsAParam1;01kDrumCommonInsA/kDrmInsAParam2")},
        {drumKey, Helper::PluginEditor, drumKey},
        {drumKey, Helper::DrumEditor, drumKey},
        {QString(), Helper::PluginEditor, QString()},
        {QString(), Helper::DrumEditor, QString()},
    };
    std::unique_ptr<FakeMemAPI, ReleaseMemAPI> api{new FakeMemAPI};
    QDialog window;
    for (const auto& c : cases) {
        // Each case gets a helper of its own, so no editor type is carried over from the case
        // before.
        Helper helper(&window);
        helper.setMemAPI(api.get());
        helper.setEditorType(c.type);
        QString address = c.address;
        helper.transformAddress(address);
        EXPECT_EQ(address, c.expected) << c.address.toStdString() << " type " << c.type;
    }
}

// The window's and its pages' own bound children are rewritten; deeper ones
// and empty addresses are left alone.
TEST_F(PopulationHelperTest, SetEditorTypeRewritesTheBoundChildrenOfTheWindowAndItsPages)
{
    const QString drawn = QStringLiteral("00kNormalBlk/kNrmP1");
    auto* onWindow = control<CTextSlider>({0, 0}, &window, drawn);
    auto* onPage = control<CFader>({0, 0}, page, drawn);
    auto* onSecondPage = control<CDial>({0, 0}, addPage(), drawn);
    // The frame puts this slider one level below the page, out of reach of the rewriting.
    auto* nested = control<CTextSlider>({0, 0}, new QFrame(page), drawn);
    auto* empty = control<CTextSlider>({0, 0}, page);
    // The notifier is a child of the window with a bound address, so it is rewritten along with
    // the controls.
    auto* notifier = new CSimpleNotifier(&window, nullptr);
    notifier->setNamedAddress(drawn);

    bind(Helper::PluginEditor);

    const QString plugin = QStringLiteral("00kPluginBlk/kPlgP1");
    EXPECT_EQ(helper->editorType(), Helper::PluginEditor);
    EXPECT_EQ(onWindow->namedAddress(), plugin);
    EXPECT_EQ(onPage->namedAddress(), plugin);
    EXPECT_EQ(onSecondPage->namedAddress(), plugin);
    EXPECT_EQ(notifier->namedAddress(), plugin);
    EXPECT_EQ(nested->namedAddress(), drawn);
    EXPECT_EQ(empty->namedAddress(), QString());
}

TEST_F(PopulationHelperTest, SetEditorTypeWithoutATypeOrBeforeTheMemoryInterfaceChangesNothing)
{
    const QString drawn = QStringLiteral("00kNormalBlk/kNrmP1");
    auto* slider = control<CTextSlider>({0, 0}, page, drawn);

    // Without the memory interface the type is refused outright: editorType() still reports
    // NoEditor.
    helper->setEditorType(Helper::DrumEditor);
    EXPECT_EQ(helper->editorType(), Helper::NoEditor);
    EXPECT_EQ(slider->namedAddress(), drawn);

    helper->setMemAPI(api.get());
    helper->setEditorType(Helper::NoEditor);
    EXPECT_EQ(helper->editorType(), Helper::NoEditor);
    EXPECT_EQ(slider->namedAddress(), drawn);
    // With no editor type set, transformAddress hands the address back unchanged too.
    QString address = drawn;
    helper->transformAddress(address);
    EXPECT_EQ(address, drawn);
}

// Labels for parameters take the name of their address rewritten for the
// voice kind, as text and tool tip; those the table does not know, or whose
// address parses to nothing, keep the drawn text.
TEST_F(PopulationHelperTest, ParameterLabelsAreNamedForTheVoiceKind)
{
    const struct {
        Helper::EditorType type;
        QString name;
    } cases[] = {
        {Helper::NormalEditor, QStringLiteral("1/2 ch0")},
        {Helper::PluginEditor, QStringLiteral("3/4 ch0")},
        {Helper::DrumEditor, QStringLiteral("5/6 ch0")},
    };
    for (const auto& c : cases) {
        // Naming overwrites the drawn text, so every voice kind starts from a newly built form.
        // Its tab widget is a plain QTabWidget, which the helper has to accept as well as a
        // CTabWidget.
        QDialog form;
        auto* formTabs = new QTabWidget(&form);
        auto* formPage = new QWidget;
        formTabs->addTab(formPage, QString());
        AddressLookupTable formTable{{QStringLiteral("row"), QStringLiteral("00kNormalBlk/kNrmP1")},
                                     {QStringLiteral("short"), QStringLiteral("x")}};
        QLabel* row = label(QStringLiteral("00kNormalBlk/kNrmP1"), {0, 0}, formPage, QStringLiteral("row"));
        QLabel* unlisted = label(QStringLiteral("StaticText"), {0, 40}, formPage, QStringLiteral("unlisted"));
        // The drawn text looks like an address, but the table decides: its entry for "short" is
        // "x", which parses to nothing, so the text stays.
        QLabel* unparsed = label(QStringLiteral("00kA/kB"), {0, 80}, formPage, QStringLiteral("short"));
        QLabel* plain = label(QStringLiteral("Type"), {0, 120}, formPage);

        Helper formHelper(&form);
        formHelper.setAddressLookupTable(&formTable);
        formHelper.setMemAPI(api.get());
        formHelper.setEditorType(c.type);
        formHelper.slotInitialise();

        EXPECT_EQ(row->text(), c.name) << c.type;
        EXPECT_EQ(row->toolTip(), c.name) << c.type;
        EXPECT_EQ(unlisted->text(), QStringLiteral("StaticText"));
        EXPECT_EQ(unparsed->text(), QStringLiteral("00kA/kB"));
        EXPECT_EQ(plain->text(), QStringLiteral("Type"));
        EXPECT_TRUE(unlisted->toolTip().isEmpty());
    }
}

// A relative channel names a label for the edit channel from the next update
// on; a drum key address, in any letter case, for the document's drum key or,
// without a document, for its parsed channel.
TEST_F(PopulationHelperTest, RelativeAddressesAreNamedForTheEditChannelFromTheNextUpdate)
{
    // The channel digits FE parse to -2, which marks the channel as relative. The label then shows
    // the edit channel, 0 at the start, while the digits 01 keep their label on channel 1
    // throughout.
    QLabel* relative = paramLabel(QStringLiteral("FEkNormalBlk/kNrmP1"), {0, 0});
    QLabel* fixed = paramLabel(QStringLiteral("01kNormalBlk/kNrmP1"), {0, 40});
    QLabel* drumKey = paramLabel(QStringLiteral("FEkDrumKey/kDrmKeyPan"), {0, 80});
    QLabel* drumKeyLower = paramLabel(QStringLiteral("FekDrumKey/kDrmKeyPan"), {0, 120});
    initialise();
    EXPECT_EQ(relative->text(), QStringLiteral("1/2 ch0"));

    // Setting the channel only stores it. The label still reads ch0 until the next
    // slotUpdateTabs().
    helper->slotSetEditChannel(2);
    EXPECT_EQ(relative->text(), QStringLiteral("1/2 ch0"));

    helper->slotUpdateTabs();
    EXPECT_EQ(relative->text(), QStringLiteral("1/2 ch2"));
    EXPECT_EQ(fixed->text(), QStringLiteral("1/2 ch1"));
    EXPECT_EQ(drumKey->text(), QStringLiteral("7/8 ch-2"));
    EXPECT_EQ(drumKeyLower->text(), QStringLiteral("7/8 ch-2"));

    // With a document present the drum key labels change from ch-2 to the document's drum key, 0
    // here. They do not take edit channel 2, which the relative label keeps.
    api->setQSelf(new FakeVoiceData);
    helper->slotUpdateTabs();
    EXPECT_EQ(drumKey->text(), QStringLiteral("7/8 ch0"));
    EXPECT_EQ(drumKeyLower->text(), QStringLiteral("7/8 ch0"));
    EXPECT_EQ(relative->text(), QStringLiteral("1/2 ch2"));
}

// Pairing seen through the label following its control's hidden state.
TEST_F(PopulationHelperTest, AControlPairsWithALabelLevelOrUpTo24PixelsAboveWithin10LeftAnd200Right)
{
    // The label lies at 100,100 in every case. The four pairing positions include the limits, x
    // from 90 to 300 and y from 100 to 124, and the four others each lie one pixel beyond a limit.
    const struct {
        QPoint at;
        bool pairs;
    } cases[] = {
        {{100, 100}, true},
        {{100, 124}, true},
        {{90, 100}, true},
        {{300, 100}, true},
        {{100, 125}, false},
        {{100, 99}, false},
        {{89, 100}, false},
        {{301, 100}, false},
    };
    std::vector<std::pair<QLabel*, QWidget*>> rows;
    for (const auto& c : cases) {
        // A page for each case keeps a control from pairing with the label of another case.
        QWidget* casePage = addPage();
        rows.emplace_back(label(QStringLiteral("Row"), {100, 100}, casePage), control<CTextSlider>(c.at, casePage));
    }
    initialise();

    for (const auto& [caption, slider] : rows)
        slider->hide();
    // The update copies each control's hidden state to its label. The tests read isHidden()
    // because the window is never shown, so isVisible() would be false for every child.
    helper->slotUpdateTabs();
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].first->isHidden(), cases[i].pairs) << cases[i].at.x() << "," << cases[i].at.y();

    for (const auto& [caption, slider] : rows)
        slider->show();
    helper->slotUpdateTabs();
    for (const auto& [caption, slider] : rows)
        EXPECT_FALSE(caption->isHidden());
}

// Both labels 10 pixels away; which lies left does not matter.
TEST_F(PopulationHelperTest, OfTwoEquallyDistantLabelsTheFirstCreatedWins)
{
    // The control at x 110 is 10 pixels from the labels at 100 and 120. The second page creates
    // the same two in reverse order, so a choice by position instead of creation would fail on one
    // page.
    QWidget* leftFirst = addPage();
    QLabel* left = label(QStringLiteral("A"), {100, 100}, leftFirst);
    QLabel* right = label(QStringLiteral("B"), {120, 100}, leftFirst);
    auto* leftsControl = control<CFader>({110, 100}, leftFirst);
    QWidget* rightFirst = addPage();
    QLabel* right2 = label(QStringLiteral("B"), {120, 100}, rightFirst);
    QLabel* left2 = label(QStringLiteral("A"), {100, 100}, rightFirst);
    auto* rightsControl = control<CDial>({110, 100}, rightFirst);
    initialise();

    leftsControl->hide();
    rightsControl->hide();
    helper->slotUpdateTabs();
    EXPECT_TRUE(left->isHidden());
    EXPECT_FALSE(right->isHidden());
    EXPECT_TRUE(right2->isHidden());
    EXPECT_FALSE(left2->isHidden());
}

// Plain labels pair; labels for parameters only when the table gives them an
// address. "StaticText" alone marks one; the pattern's letters k are lower case.
TEST_F(PopulationHelperTest, OnlyPlainLabelsAndNamedParameterLabelsPairWithControls)
{
    // Two hex digits of either case, a k, a slash and another k mark a parameter label, even with
    // nothing after the k's, as in "00k/k". G is no hex digit, a leading space breaks the match,
    // and "00kNormal" has no slash, so those three count as plain text. The marked labels here
    // have no table entry and therefore stay unpaired.
    const struct {
        QString text;
        bool pairs;
    } cases[] = {
        {QStringLiteral("Depth"), true},
        {QStringLiteral("StaticText"), false},
        {QStringLiteral("StaticText "), true},
        {QStringLiteral("statictext"), true},
        {QStringLiteral("00kA/kB"), false},
        {QStringLiteral("aFkX/kY"), false},
        {QStringLiteral("00k/k"), false},
        {QStringLiteral("0GkA/kB"), true},
        {QStringLiteral("00KA/kB"), true},
        {QStringLiteral(" 00kA/kB"), true},
        {QStringLiteral("00kNormal"), true},
    };
    std::vector<std::pair<QLabel*, QWidget*>> rows;
    for (const auto& c : cases) {
        QWidget* casePage = addPage();
        rows.emplace_back(label(c.text, {100, 100}, casePage), control<CTextSlider>({100, 110}, casePage));
    }
    QWidget* named = addPage();
    // This text has the address form as well, but the table knows the label, so it pairs.
    QLabel* namedLabel = paramLabel(QStringLiteral("00kNormalBlk/kNrmP1"), {100, 100}, named);
    auto* namedControl = control<CTextSlider>({100, 110}, named);
    QWidget* hotspot = addPage();
    // A hotspot label stays out of the pairing although its text is plain and its place is in
    // range.
    auto* hotspotLabel = label<CHotspotLabel>(QStringLiteral("Wave"), {100, 100}, hotspot);
    auto* hotspotControl = control<CTextSlider>({100, 110}, hotspot);
    initialise();

    for (const auto& [caption, slider] : rows)
        slider->hide();
    namedControl->hide();
    hotspotControl->hide();
    helper->slotUpdateTabs();
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].first->isHidden(), cases[i].pairs) << cases[i].text.toStdString();
    EXPECT_TRUE(namedLabel->isHidden());
    EXPECT_FALSE(hotspotLabel->isHidden());
}

// Serves one picture of a single colour under the fader's name and a null image for any other
// name, so a palette showing that colour can only have got it from here.
class FaderPicture : public ImageCollection {
protected:
    QImage findImage(const QString& name) const override
    {
        if (name != QLatin1String("talvo_horzfader.png"))
            return {};
        QImage image(55, 16, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        return image;
    }
};

// Only a fader paired with a label gets the picture and the horizontal direction.
TEST_F(PopulationHelperTest, PairedFadersGetTheFaderPictureAndLieHorizontal)
{
    FaderPicture picture;
    ImageRegistry::instance().addCollection(&picture);
    // The fixture's helper was built before the picture was registered, so a new one takes its
    // place. The new helper is complete before the assignment destroys the old one, so both exist
    // on the window for a moment.
    helper = std::make_unique<Helper>(&window);
    label(QStringLiteral("Rate"), {35, 50});
    // This fader lies 70 pixels right of and 16 below the label, which is within range. The other
    // one lies 150 below and stays unpaired.
    auto* paired = control<CFader>({105, 66});
    auto* alone = control<CFader>({105, 200});
    // Both faders start vertical, so a horizontal direction afterwards can only come from the
    // helper.
    paired->setOrientation(CSlider::Vertical);
    alone->setOrientation(CSlider::Vertical);
    initialise();
    // The collection lives on the stack, so it has to leave the registry before the test returns.
    // Doing it here, ahead of the first ASSERT, covers an early return as well. The brush keeps
    // its own copy of the picture.
    ImageRegistry::instance().removeCollection(&picture);

    const QBrush brush = paired->palette().brush(QPalette::Window);
    ASSERT_EQ(brush.style(), Qt::TexturePattern);
    EXPECT_EQ(brush.texture().toImage().pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_TRUE(paired->horDir());
    EXPECT_NE(alone->palette().brush(QPalette::Window).style(), Qt::TexturePattern);
    EXPECT_FALSE(alone->horDir());
}

// Lists follow their parameter's current limits on every update; a list not
// yet bound holds the text of value 0 alone.
TEST_F(PopulationHelperTest, PopupsAndPullDownsListEveryValueOfTheirParameter)
{
    api->addName(QStringLiteral("kList/kL"), 9, 1);
    // The limits 0 and 2 give three values and so three list entries.
    api->addParam(9, 1, 0, 0, 2, 0, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto* popup = control<CPopup>({0, 0}, page, QStringLiteral("00kList/kL"));
    auto* menu = control<CPullDownMenu>({0, 100}, addPage(), QStringLiteral("00kList/kL"));
    // Binding happens here, after the first two lists are made and before the third, which is why
    // the third stays unbound.
    api->MAPI_assignServer(&window, 0);
    auto* unbound = control<CPullDownMenu>({0, 200});
    initialise();

    const QStringList three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(popup->labels(), three);
    EXPECT_EQ(menu->menuItems(), three);
    EXPECT_EQ(unbound->menuItems(), QStringList{QStringLiteral("0")});

    // Raising the upper limit to 3 adds a fourth value, which the lists may show only once the
    // next update has read the limits again.
    api->addParam(9, 1, 0, 0, 3, 0, three + QStringList{QStringLiteral("d")});
    helper->slotUpdateTabs();
    EXPECT_EQ(popup->labels().size(), 4);
    EXPECT_EQ(menu->menuItems().size(), 4);
}

// Before the memory interface nothing happens and a later call still works;
// after that, never again.
TEST_F(PopulationHelperTest, InitialisationRunsOnceAndGreysThePages)
{
    paramLabel(QStringLiteral("00kNormalBlk/kNrmP1"));
    // Without the interface both calls return without asking for a name, and this early call must
    // not count as the one initialisation.
    helper->slotInitialise();
    helper->slotUpdateTabs();
    EXPECT_EQ(api->namesAsked, 0);

    initialise();
    // One label is named twice while initialising, whereas an ordinary update names it once.
    EXPECT_EQ(api->namesAsked, 2);
    const QColor grey(192, 192, 192);
    for (QWidget* painted : {static_cast<QWidget*>(tabs), page, static_cast<QWidget*>(tabs->getTabBar())}) {
        EXPECT_EQ(painted->palette().color(QPalette::Window), grey);
        // Qt paints a child widget's background from its palette only when autoFillBackground is
        // set, so the colour alone would not show.
        EXPECT_TRUE(painted->autoFillBackground());
    }

    helper->slotInitialise();
    EXPECT_EQ(api->namesAsked, 2);
}

TEST_F(PopulationHelperTest, AnUpdateAskedForDuringAnUpdateIsDroppedNotQueued)
{
    paramLabel(QStringLiteral("00kNormalBlk/kNrmP1"));
    initialise();
    // Initialising has already asked for names, so the count starts afresh to measure the updates
    // alone.
    api->namesAsked = 0;
    // The hook calls back into slotUpdateTabs() while the outer update is still naming its label,
    // which is the nested call to be dropped.
    api->whileNaming = [this] { helper->slotUpdateTabs(); };

    helper->slotUpdateTabs();
    // Running the event loop would bring out an update that had been queued. The count staying at
    // 1 rules that out.
    QCoreApplication::processEvents();
    EXPECT_EQ(api->namesAsked, 1);

    // The dropped call must not leave the helper blocked: a later update names the label again and
    // brings the count to 2.
    helper->slotUpdateTabs();
    EXPECT_EQ(api->namesAsked, 2);
}

// The notifier belongs to the window, watches the address rewritten for the
// voice kind on the edit channel (a drum key address on the document's drum
// key), and each one runs an update of its own on every change.
TEST_F(PopulationHelperTest, RegisteredNotifiersWatchTheRewrittenAddressAndRunUpdates)
{
    api->signedChannels = false;
    api->addName(QStringLiteral("kPluginBlk/kPlgType"), 3, 5);
    api->addParam(3, 5, 3, 0, 9, 0);
    api->addParam(7, 8, 0, 0, 127, 64);
    api->setQSelf(new FakeVoiceData);
    paramLabel(QStringLiteral("00kNormalBlk/kNrmP1"));
    // Before the memory interface and the editor type are set, registering creates no notifier at
    // all.
    helper->slotRegisterNotifier(QStringLiteral("FEkNormalBlk/kNrmType"), false);
    EXPECT_TRUE(window.findChildren<CSimpleNotifier*>().isEmpty());

    bind(Helper::PluginEditor);
    // The channel is set before the notifiers are registered, and the two relative ones must
    // report channel 3.
    helper->slotSetEditChannel(3);
    helper->slotRegisterNotifier(QStringLiteral("FEkNormalBlk/kNrmType"), false);
    helper->slotRegisterNotifier(QStringLiteral("FEkNormalBlk/kNrmType"), true);
    helper->slotRegisterNotifier(QStringLiteral("FEkDrumKey/kDrmKeyPan"), false);
    // Looking at direct children only also checks that the window itself is the notifiers' parent.
    const QList<CSimpleNotifier*> notifiers = window.findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(notifiers.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(notifiers[i]->namedAddress(), QStringLiteral("FEkPluginBlk/kPlgType"));
        EXPECT_EQ(notifiers[i]->channel, 3);
    }
    EXPECT_EQ(notifiers[2]->channel, 0);

    helper->slotInitialise();
    api->namesAsked = 0;
    // The change to parameter 3/5 on channel 3 reaches the first two notifiers. Each runs an
    // update that names the one label, so two names are expected. The third watches 7/8 and stays
    // silent.
    ASSERT_EQ(api->MAPI_setIndParam(3, 5, 3, 4, 0, IMemAPI::kUserEdit), S_OK);
    EXPECT_TRUE(waitFor([&] { return api->namesAsked >= 2; }));
    // The wait ends at the second name, so remaining events are run before the exact count, to let
    // any surplus update show itself.
    QCoreApplication::processEvents();
    EXPECT_EQ(api->namesAsked, 2);
}

class PopulationHelperCompareTest : public PopulationHelperTest {
protected:
    // The document is attached in the constructor, so it is already there when a test binds and
    // initialises the helper.
    PopulationHelperCompareTest() { api->setQSelf(&document); }

    // Two pages of controls and labels, and a button on the window itself.
    void buildPages()
    {
        slider = control<CTextSlider>({35, 66});
        control<CFader>({105, 66});
        control<CDial>({200, 66});
        control<CPopup>({0, 0});
        label(QStringLiteral("Rate"), {35, 50});
        QWidget* second = addPage();
        secondSlider = control<CTextSlider>({35, 66}, second);
        label(QStringLiteral("Depth"), {35, 50}, second);
        outside = new QPushButton(&window);
    }
    // Collects the direct children of each page only. Widgets that a control builds inside itself
    // are left out, so the count does not depend on how controls are made.
    std::vector<QWidget*> pageChildren() const
    {
        std::vector<QWidget*> children;
        for (int i = 0; i < tabs->count(); ++i)
            for (QWidget* child : tabs->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                children.push_back(child);
        return children;
    }
    // Checks both states with one set of rules: comparing means disabled children and grey slider
    // text, otherwise enabled children and cyan text. The button outside the pages has to be
    // enabled in both.
    void expectLook(bool comparing) const
    {
        const QColor text = comparing ? QColor(128, 128, 128) : QColor(0, 255, 255);
        for (QWidget* child : pageChildren())
            EXPECT_EQ(child->isEnabled(), !comparing) << child->metaObject()->className();
        EXPECT_EQ(slider->palette().color(QPalette::WindowText), text);
        EXPECT_EQ(secondSlider->palette().color(QPalette::WindowText), text);
        EXPECT_TRUE(outside->isEnabled());
        // A greyed label must still stand out from the page grey.
        for (QLabel* label : window.findChildren<QLabel*>()) {
            // The disabled text colour is read whatever state the label is in. On the page grey,
            // with a lightness of 192, it has to be 144 or darker, or 240 or lighter, to keep the
            // distance of 48.
            const QPalette colours = label->palette();
            const int contrast = colours.color(QPalette::Window).lightness()
                                 - colours.color(QPalette::Disabled, QPalette::WindowText).lightness();
            EXPECT_GE(std::abs(contrast), 48) << label->text().toStdString();
        }
    }

    ReplayingVoiceData& document = *new ReplayingVoiceData;
    CTextSlider* slider = nullptr;
    CTextSlider* secondSlider = nullptr;
    QPushButton* outside = nullptr;
};

TEST_F(PopulationHelperCompareTest, EnteringGreysEveryChildOfEveryPageAndLeavingRestoresThemAll)
{
    buildPages();
    initialise();
    ASSERT_EQ(pageChildren().size(), 7u);
    // A slider and a label are disabled beforehand to show that leaving enables every child, and
    // does not bring back the state each had before entering.
    secondSlider->setEnabled(false);
    tabs->widget(1)->findChild<QLabel*>()->setEnabled(false);

    // The signal is emitted directly, without going through setCompareMode, so the look must
    // follow the signal's argument.
    emit document.enterCompareMode(true);
    expectLook(true);
    emit document.enterCompareMode(false);
    expectLook(false);
}

TEST_F(PopulationHelperCompareTest, AWindowOpenedWhileComparingIsGreyedAtOnce)
{
    buildPages();
    // Only the flag is set and no signal is sent, and that before the helper is bound. The grey
    // look therefore has to come out of slotInitialise() itself.
    document.compare = true;
    initialise();
    expectLook(true);
}

} // namespace
