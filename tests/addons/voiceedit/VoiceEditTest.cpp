// The voice edit window bound to the memory interface built on the shipped
// set: loads, compare mode, the caption, names and the audition keyboards.
#include "addons/voiceedit/VoiceEdit.h"

#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/CSimpleNotifier.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/addons/MockVoiceData.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using ::testing::_;
using ::testing::NiceMock;

namespace {

// The window as the editor extension makes it: it answers the memory
// interface and the toolbar it is given.
class TestVoiceEdit : public VoiceEdit {
public:
    // Borrowed, not owned: both fixtures destroy the window before they release the interface.
    // Left null, the window behaves as one without a memory.
    IMemAPI* api = nullptr;
    QToolBar* toolBar = nullptr;

    IMemAPI* memapi() const override { return api; }
    QToolBar* GetAppToolBar() override { return toolBar; }

    // Looks a control up by its object name in the form, so a test can reach any page's widgets
    // without raising that page first.
    template <class T>
    T* control(const char* name) const
    {
        return form().get<T>(name);
    }
    // The index doubles as the kind of voice: 0 for normal, 1 for drum, 2 for plug-in. The case
    // tables below rely on this order.
    int page() const { return form().widgetStack()->currentIndex(); }
};

// Answers every warning box at once and counts them.
struct WarningRecorder {
    // Swaps in a handler that captures this recorder's address, so the recorder has to stay where
    // it was built until the destructor puts the former handler back. The caption and text are
    // recorded before the callback runs, so a warning raised from inside the callback would be
    // counted as well.
    WarningRecorder()
    {
        previous = VoiceEdit::setWarningFunction([this](QWidget* parent, const QString& caption, const QString& text) {
            captions.append(caption);
            texts.append(text);
            if (during)
                during(parent);
        });
    }
    ~WarningRecorder() { VoiceEdit::setWarningFunction(previous); }

    VoiceEdit::WarningFunction previous;
    // Optional. When set, it runs while the code that raised the warning is still on the stack,
    // which lets a test edit the name or delete the window at that moment.
    std::function<void(QWidget*)> during;
    QStringList captions;
    QStringList texts;
};

// Asks the memory interface itself for the text of a value, so expectations follow the loaded set
// instead of being written out here. The picture is only there because the call fills one; it is
// dropped.
QString displayText(IMemAPI& api, const IMemAPI::TSingleAddress& address, int value)
{
    QString text;
    QPixmap picture;
    api.MAPI_getDisplayStringForValue(address.channel, 0, &text, &picture, value, 0, address.element, address.param);
    return text;
}

struct VoiceEditTest : ::testing::Test {
    // Test mode moves the standard paths away from the user's real folders, so the suite neither
    // reads nor writes personal settings.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    // A failed assertion here skips the test body but not TearDown, which is why TearDown checks
    // the interface for null before it uses it.
    void SetUp() override
    {
        server = CAppServer::Instance();
        // Registered before the window is built and removed only after it is destroyed, so its
        // pictures can be looked up during its whole life.
        ImageRegistry::instance().addCollection(&images);
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        ASSERT_NE(api->memory(), nullptr);
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        doc = api->qself();
        ASSERT_NE(doc, nullptr);
        window = std::make_unique<TestVoiceEdit>();
        window->api = api;
        // The window is made known to the interface as a client first and only then connects, so
        // it is already assigned when its notifiers are set up.
        ASSERT_EQ(api->MAPI_assignServer(window.get(), 0), S_OK);
        window->connectMemAPI();
        // Drops whatever was sent while connecting, so each test judges only the messages it
        // causes itself.
        proxy.clear();
    }
    // The order matters: the window goes first because it uses the interface, then the interface
    // lets go of the proxy, preferences and services, which are members of this fixture, before it
    // is released. Events still posted are delivered while the server is held, so none is left for
    // the next test.
    void TearDown() override
    {
        window.reset();
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        ImageRegistry::instance().removeCollection(&images);
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    // Returns the first bank whose name contains the text, matching case. A null name marks the
    // end of the banks, and -1 means that no bank matched.
    short bankNamed(const char* text) const
    {
        for (short bank = 0; !doc->bankName(bank).isNull(); ++bank) {
            if (doc->bankName(bank).contains(QLatin1String(text)))
                return bank;
        }
        return -1;
    }
    // Loads through the document, so the window hears of it the way it would in use. A failed
    // assertion leaves only this helper, not the calling test, which then runs on with the voice
    // loaded before.
    void load(const char* bankText, short voice = 0)
    {
        const short bank = bankNamed(bankText);
        ASSERT_GE(bank, 0) << bankText;
        ASSERT_TRUE(doc->loadToEditBuffer(bank, voice, false));
    }
    // An index without a keyboard gives null instead of failing here.
    CKeyboard* keyboard(int page) const { return window->form().keyboards().value(page); }

    CAppServer* server = nullptr;
    VoiceEditImages images;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    // Reference counted: TearDown gives the reference back with Release, so it must not be
    // deleted.
    TalvoIMemAPI* api = nullptr;
    TalvoIMemAPIQObject* doc = nullptr;
    std::unique_ptr<TestVoiceEdit> window;
};

TEST(VoiceEditWindow, ItIsNamedAndCaptionedBeforeAnyMemory)
{
    TestVoiceEdit window;
    EXPECT_EQ(window.objectName(), QStringLiteral("VoiceEdit"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(window.form().keyboards().size(), 3);
    EXPECT_TRUE(window.plugVoiceFollow());
    // Pins how many signals, slots and invokable methods are declared below QWidget: 78.
    // TestVoiceEdit has no meta object of its own, so this counts those of VoiceEdit, and adding
    // or removing one means changing the sum.
    EXPECT_EQ(window.metaObject()->methodCount() - QWidget::staticMetaObject.methodCount(), 31 + 47);

    // Without a memory interface the slots touch nothing and send nothing.
    window.connectMemAPI();
    window.OnEditBufferLoaded(-1, -1);
    window.kbdOn(60);
    window.cNameEditor_textChanged();
    EXPECT_TRUE(window.findChildren<CSimpleNotifier*>().isEmpty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Form1"));
}

TEST(VoiceEditWindow, ConnectingWithoutADocumentObjectMakesNoNotifiers)
{
    // This fake is never given a document object, which is the condition under test. It lives on
    // the heap because Release ends its life, and the inner scope destroys the window before that.
    auto* api = new FakeMemAPI;
    {
        TestVoiceEdit window;
        window.api = api;
        window.connectMemAPI();
        EXPECT_TRUE(window.findChildren<CSimpleNotifier*>().isEmpty());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Form1"));
    }
    api->Release();
}

TEST(VoiceEditWindow, TheDetailButtonsAndHotspotsAskForTheirEditors)
{
    TestVoiceEdit window;
    // Three clicks have to raise four signals, each exactly once, so a single button may raise
    // more than one of them.
    QSignalSpy drumCtrl(&window, &VoiceEdit::clickDrumCtrlSet);
    QSignalSpy drumCtrlDetail(&window, &VoiceEdit::drumDetailCtrlSetClick);
    QSignalSpy detail(&window, &VoiceEdit::detailClick);
    QSignalSpy reverb(&window, &VoiceEdit::normalDetailReverbClick);
    window.control<QAbstractButton>("cOnOffButtonCtrlDrum")->click();
    window.control<QAbstractButton>("butt_normal_elt_3")->click();
    window.control<QAbstractButton>("cOnOffButtonReverbDetailNormal")->click();
    EXPECT_EQ(drumCtrl.count(), 1);
    EXPECT_EQ(drumCtrlDetail.count(), 1);
    ASSERT_EQ(detail.count(), 1);
    // The signal carries the element number, which here matches the 3 at the end of the button's
    // name.
    EXPECT_EQ(detail.first().first().toInt(), 3);
    EXPECT_EQ(reverb.count(), 1);
}

TEST_F(VoiceEditTest, EachKindOfVoiceRaisesItsPageWithItsNameAndTexts)
{
    // Each row ties a bank to its page and to the controls of that page, so a load that filled
    // another page's name editor would fail even with the right page raised.
    struct Case {
        const char* bank;
        int page;
        const char* nameEditor;
        const char* reverbPopup;
    } const cases[] = {{"Norm", 0, "cNameEditorNormal", "CPullDownMenuRevTypeNormal"},
                       {"Drum", 1, "cNameEditorDrum", "CPullDownMenuRevTypeDrum"},
                       {"Plug", 2, "cNameEditorPlugin", "CPullDownMenuRevTypePlugin"}};
    for (const Case& c : cases) {
        load(c.bank);
        EXPECT_EQ(window->page(), c.page) << c.bank;
        EXPECT_EQ(window->voiceType(), c.page) << c.bank;
        EXPECT_EQ(window->control<CNameEditor>(c.nameEditor)->text(), doc->getEditVoiceName()) << c.bank;
        EXPECT_EQ(window->acceptedName(c.page), doc->getEditVoiceName()) << c.bank;
        auto* reverb = window->control<CPopup>(c.reverbPopup);
        const QStringList labels = reverb->labels();
        ASSERT_FALSE(labels.isEmpty()) << c.bank;
        // Labels count from 0 while parameter values count from the minimum, so label v belongs to
        // value minimum + v. With a minimum of 1, labels[0] would be the text of value 1.
        const int minimum = api->MAPI_getIndParamMin(reverb->element, reverb->param, reverb->channel, nullptr);
        for (int v = 0; v < labels.size(); ++v)
            EXPECT_EQ(labels[v], displayText(*api, *reverb, minimum + v)) << c.bank << v;
    }
    // The drum page's category picture shows the loaded category.
    load("Drum");
    // Reads the value at the popup's own address, so the picture is checked against the edit
    // buffer and not against what the popup shows.
    const int category = api->MAPI_getIndParam(window->control<CPopup>("CPullDownMenuDrumCat")->element,
                                               window->control<CPopup>("CPullDownMenuDrumCat")->param,
                                               window->control<CPopup>("CPullDownMenuDrumCat")->channel,
                                               false,
                                               nullptr);
    // The picture index is the raw parameter value, with no offset taken off.
    EXPECT_EQ(window->control<CPixmapSwitcher>("cVoiceCategoryPixmapDrum")->currentImage(), category);
}

// A page gets its background picture when the window first shows or renders
// it: the pages it never shows are never painted.
TEST_F(VoiceEditTest, OnlyThePagesShownGetTheirBackgrounds)
{
    const auto frame = [this](int page) { return window->findChild<QFrame*>(QStringLiteral("frame%1").arg(page)); };
    // The background is the texture of the frame's window brush, which is a null pixmap for as
    // long as no picture was set.
    const auto background = [&](int page) { return frame(page)->palette().brush(QPalette::Window).texture(); };
    load("Drum");
    // Grabbing renders the window without showing it, and that alone has to be enough to set the
    // background of the current page.
    const QImage grabbed = window->grab().toImage();
    const QPixmap drum = ImageRegistry::instance().pixmap(QStringLiteral("talvo_TLV-GV_DrumlTop.png"));
    // Equal cache keys mean that the frame uses the very pixmap of the registry and not a
    // separately loaded or altered one.
    EXPECT_EQ(background(1).cacheKey(), drum.cacheKey());
    EXPECT_TRUE(background(0).isNull());
    EXPECT_TRUE(background(2).isNull());
    // Where no control covers the frame, the grab shows the picture.
    int compared = 0;
    // Samples 10 rows by 16 columns, 160 points in all. The same x and y address the frame, the
    // grab and the picture, so the check relies on the frame lying at the window's origin,
    // unscaled.
    for (int y = 20; y < 400; y += 40) {
        for (int x = 20; x < 640; x += 40) {
            // A child at this point would cover the background, so the point says nothing about
            // the picture.
            if (frame(1)->childAt(x, y))
                continue;
            EXPECT_EQ(grabbed.pixel(x, y), drum.toImage().pixel(x, y)) << x << "," << y;
            ++compared;
        }
    }
    // Without this the loop could pass with nearly every point covered and hardly anything
    // compared.
    EXPECT_GT(compared, 20);

    // The second way to a background: the window is visible now, so raising the plug-in page must
    // set its picture at once. The normal page has still not been raised and stays bare.
    window->show();
    load("Plug");
    EXPECT_EQ(background(2).cacheKey(),
              ImageRegistry::instance().pixmap(QStringLiteral("talvo_TLV-GV_PluginTop.png")).cacheKey());
    EXPECT_TRUE(background(0).isNull());
}

// A category chosen in the popup shows as its text and its picture on the
// page of that kind of voice only, and a reload ends on it rather than on the
// value the category refresh passes through.
TEST_F(VoiceEditTest, TheCategoryFieldShowsTheVoicesOwnCategory)
{
    // Listed in page order, so that a page number can index the list returned by the pictures
    // lambda.
    const char* const pictureNames[] = {
        "cVoiceCategoryPixmapNormal", "cVoiceCategoryPixmapDrum", "cVoiceCategoryPixmapPlugin"};
    struct Case {
        const char* bank;
        int page;
        const char* popup;
        const char* category;
    } const cases[] = {{"Norm", 0, "CPullDownMenuNormalCat", "Piano"},
                       {"Drum", 1, "CPullDownMenuDrumCat", "Percussive"},
                       {"Plug", 2, "CPullDownMenuPluginCat", "Synth Lead"},
                       // The refresh passes through Piano on its way back to No Assign.
                       {"Drum", 1, "CPullDownMenuDrumCat", "No Assign"}};
    const auto pictures = [&] {
        QList<int> shown;
        for (const char* name : pictureNames)
            shown << window->control<CPixmapSwitcher>(name)->currentImage();
        return shown;
    };
    for (const Case& c : cases) {
        load(c.bank);
        auto* popup = window->control<CPopup>(c.popup);
        const int index = int(popup->labels().indexOf(QLatin1String(c.category)));
        ASSERT_GE(index, 0) << c.category;
        // Taken after the load and before the pick. Only the entry of the case's own page is
        // replaced below, so the comparison also proves that the other two pictures did not move.
        QList<int> expected = pictures();
        popup->setSelection(index);
        // The value is read back rather than taken from the popup index, since the two differ when
        // the parameter does not start at 0.
        const int value = api->MAPI_getIndParam(popup->element, popup->param, popup->channel, false, nullptr);
        EXPECT_EQ(displayText(*api, *popup, value), QLatin1String(c.category));
        expected[c.page] = value;
        // The picture may follow the pick a little later, so this polls for up to two seconds. The
        // checks after the reload do not wait: there the final value must stand when the call
        // returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pictures() == expected; }, 2000)) << c.category;
        window->OnEditBufferLoaded(-2, -2);
        EXPECT_EQ(popup->currentText(), QLatin1String(c.category));
        EXPECT_EQ(pictures(), expected) << c.category;
    }
}

TEST_F(VoiceEditTest, ASecondLoadOfTheSameKindRaisesNoPage)
{
    load("Norm", 0);
    // Moves the stack by hand to a page that does not fit the loaded voice. If a load raised the
    // page each time, the second normal voice would bring back page 0; only the change of kind to
    // drum may move it.
    window->form().widgetStack()->setCurrentIndex(2);
    load("Norm", 1);
    EXPECT_EQ(window->page(), 2);
    load("Drum", 0);
    EXPECT_EQ(window->page(), 1);
}

TEST_F(VoiceEditTest, ALoadKeepsTheDirtyStateAndSendsNothing)
{
    load("Norm");
    // Both states are tried, because a load that simply cleared the flag, or simply set it, would
    // pass with one of them.
    for (bool dirty : {false, true}) {
        doc->setEditBufferDirty(dirty);
        // Cleared after the flag is set, so that only messages of the load itself can be found
        // below.
        proxy.clear();
        window->OnEditBufferLoaded(bankNamed("Norm"), 0);
        EXPECT_EQ(doc->isEditBufferDirty(), dirty);
        // The category refresh wrote twice with MIDI suppressed.
        EXPECT_TRUE(proxy.messages().isEmpty());
    }
}

TEST_F(VoiceEditTest, TheCaptionNamesKindVoiceAndDirtyState)
{
    load("Drum");
    const QString clean = QStringLiteral("Drum - %1 - Common").arg(doc->getEditVoiceName());
    EXPECT_EQ(window->windowTitle(), clean);
    doc->setEditBufferDirty(true);
    // The flag is changed on the document, then the caption is rebuilt explicitly. The asterisk is
    // the only difference from the clean caption.
    window->UpdateUI();
    EXPECT_EQ(window->windowTitle(), clean + QLatin1Char('*'));
}

TEST_F(VoiceEditTest, UpdateUiShowsTheToolBarsStoreAndCompareButtons)
{
    QToolBar bar;
    // The store button sits one level deeper than the compare button, so a search of the bar's
    // direct children alone would miss it. The third button, StoreButton2, catches a search that
    // matches only the start of a name.
    QWidget inner(&bar);
    auto* store = new QToolButton(&inner);
    store->setObjectName(QStringLiteral("StoreButton"));
    auto* compare = new QToolButton(&bar);
    compare->setObjectName(QStringLiteral("CompareButton"));
    auto* other = new QToolButton(&bar);
    other->setObjectName(QStringLiteral("StoreButton2"));
    // The bar is never shown, so visibility would be false for all three in any case. Hiding them
    // explicitly and asking isHidden tells whether UpdateUI showed a button.
    for (QToolButton* button : {store, compare, other})
        button->hide();
    window->toolBar = &bar;
    window->UpdateUI();
    EXPECT_FALSE(store->isHidden());
    EXPECT_FALSE(compare->isHidden());
    EXPECT_TRUE(other->isHidden());
}

TEST_F(VoiceEditTest, AnArpeggioBankChangeRereadsTheTypeText)
{
    load("Norm");
    auto* label = window->control<CHotspotLabel>("cHotspotLabelArpeggioBankTypeNormal");
    CSimpleNotifier* bank = nullptr;
    CSimpleNotifier* type = nullptr;
    // Picks the two notifiers among the window's children by their named address: the bank is the
    // one to change, the type is the one whose text the label shows.
    for (CSimpleNotifier* n : window->findChildren<CSimpleNotifier*>()) {
        if (n->namedAddress() == QLatin1String("00kNormalCommonExtra/kNrmComARPTypeBank"))
            bank = n;
        if (n->namedAddress() == QLatin1String("00kNormalCommonExtra/kNrmComARPType"))
            type = n;
    }
    ASSERT_TRUE(bank && type);
    label->setText(QStringLiteral("stale"));
    // Flips between 0 and 1 so that the value really differs from the one before, whatever voice
    // was loaded; writing the same value might notify nobody.
    bank->setValue(bank->getValue() == 0 ? 1 : 0);
    EXPECT_EQ(label->text(), displayText(*api, *type, type->getValue()));
    EXPECT_NE(label->text(), QStringLiteral("stale"));
}

// The arpeggio type and audition phrase labels show the values of the voice
// on the page from the start and after every load, also when a value equals
// the one shown before, so no change of it is ever notified.
TEST_F(VoiceEditTest, TheTypeAndPhraseLabelsShowTheLoadedVoicesValues)
{
    // In page order, so the page on screen can index the table for the check at the start.
    const struct {
        const char* bank;
        const char* arpLabel;
        const char* arpAddress;
        const char* phraseLabel;
        const char* phraseAddress;
    } cases[] = {
        {"Norm",
         "cHotspotLabelArpeggioBankTypeNormal",
         "00kNormalCommonExtra/kNrmComARPType",
         "cHotspotLabelAuditionPhraseNormal",
         "00kNormalAudition/kNrmAudPhraseNumber"},
        {"Drum",
         "cHotspotLabelArpeggioBankTypeDrum",
         "00kDrumCommonExtra/kDrmComARPType",
         "cHotspotLabelAuditionPhraseDrum",
         "00kDrumAudition/kDrmAudPhraseNumber"},
        {"Plug",
         "cHotspotLabelArpeggioBankTypePlugin",
         "00kPluginCommonExtra/kPlgComARPType",
         "cHotspotLabelAuditionPhrasePlugin",
         "00kPluginAudition/kPlgAudPhraseNumber"},
    };
    const auto notifierAt = [&](const char* address) -> CSimpleNotifier* {
        for (CSimpleNotifier* n : window->findChildren<CSimpleNotifier*>())
            if (n->namedAddress() == QLatin1String(address))
                return n;
        return nullptr;
    };
    // Compares the label with the interface's text for the notifier's present value. An empty text
    // is refused, since an empty label would match it without proving anything.
    const auto expectShown = [&](const char* label, const char* address, const char* when) {
        CSimpleNotifier* value = notifierAt(address);
        ASSERT_NE(value, nullptr) << address;
        const QString expected = displayText(*api, *value, value->getValue());
        EXPECT_FALSE(expected.isEmpty()) << address;
        EXPECT_EQ(window->control<CHotspotLabel>(label)->text(), expected) << label << " " << when;
    };
    // The page on screen after the window connected.
    const int shown = window->page();
    expectShown(cases[shown].arpLabel, cases[shown].arpAddress, "at the start");
    expectShown(cases[shown].phraseLabel, cases[shown].phraseAddress, "at the start");
    for (const auto& c : cases) {
        // The first load brings the kind of voice up, then the labels are spoiled, and the same
        // voice is loaded again. No value differs the second time, so only a load that rewrites
        // the labels itself removes the stale text.
        load(c.bank);
        window->control<CHotspotLabel>(c.arpLabel)->setText(QStringLiteral("stale"));
        window->control<CHotspotLabel>(c.phraseLabel)->setText(QStringLiteral("stale"));
        load(c.bank);
        expectShown(c.arpLabel, c.arpAddress, c.bank);
        expectShown(c.phraseLabel, c.phraseAddress, c.bank);
    }
}

TEST_F(VoiceEditTest, PluginVoiceFollowingComesAndGoesWithLoadsAndCompareMode)
{
    // The steps run in order on one window and each starts from the state the last one left: a
    // load or entering compare mode ends following, leaving compare mode begins it.
    struct Step {
        std::function<void()> event;
        bool follows;
    } const steps[] = {
        {[&] { window->OnEditBufferLoaded(-1, -1); }, false},
        {[&] { window->OnEnterCompareMode(false); }, true},
        {[&] { window->OnEnterCompareMode(true); }, false},
        {[&] { window->OnEnterCompareMode(false); }, true},
        {[&] { window->OnEditBufferLoaded(-2, -2); }, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].event();
        EXPECT_EQ(window->plugVoiceFollow(), steps[i].follows) << i;
    }
}

// A load or reset of the edit buffer moves the plug-in popups as a pick does,
// but only a pick names the voice after the plug-in voice it selects.
TEST_F(VoiceEditTest, OnlyAPickInAPopupNamesThePluginVoice)
{
    load("Plug");
    // Loading ended the following, so compare mode is left here to begin it again. Otherwise the
    // name would stay unchanged for the wrong reason.
    window->OnEnterCompareMode(false);
    ASSERT_TRUE(window->plugVoiceFollow());
    const std::string loaded = doc->getEditVoiceName().toStdString();
    auto* board = window->control<CPopup>("cPluginBoardName");
    auto* voice = window->control<CPopup>("cPlugVoice");
    auto* name = window->control<CNameEditor>("cNameEditorPlugin");
    const QString qh = QStringLiteral("XQR715-QH");
    ASSERT_NE(board->currentText(), qh);
    const int position = int(board->labels().indexOf(qh));
    // Greater than 0 rather than at least 0: the board must be in the list and must not be its
    // first entry.
    ASSERT_GT(position, 0);

    // The edit buffer takes the board and says so, as a replaced edit buffer does.
    const int lowest = api->MAPI_getIndParamMin(board->element, board->param, board->channel, nullptr);
    const auto noUserEdit = static_cast<IMemAPI::EPostAction>(0);
    ASSERT_EQ(api->MAPI_setIndParam(board->element, board->param, board->channel, lowest + position, 0, noUserEdit),
              S_OK);
    doc->NotifyAll();
    // Waits until the popup has taken the new board. Only then does an unchanged name show that a
    // move from outside does not rename the voice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->currentText() == qh; }, 2000));
    EXPECT_EQ(doc->getEditVoiceName().toStdString(), loaded);
    EXPECT_EQ(name->text().toStdString(), loaded);

    // The same board picked in the popup's grid, as a user picks it.
    QTest::mouseClick(board, Qt::LeftButton, {}, board->rect().center());
    QWidget* grid = board->openGrid();
    ASSERT_NE(grid, nullptr);
    QPushButton* item = nullptr;
    // Compares whole texts, so a board whose name merely begins with the wanted one is not
    // clicked.
    for (QPushButton* button : grid->findChildren<QPushButton*>())
        item = button->text() == qh ? button : item;
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    const QString voiceText = voice->currentText();
    // Cuts the number off the voice text: in "12: Brass" the separator is found at 2, and the rest
    // from 4 is "Brass". This relies on the text holding a separator.
    const std::string boardVoice = voiceText.mid(voiceText.indexOf(QLatin1String(": ")) + 2).toStdString();
    EXPECT_NE(boardVoice, loaded);
    EXPECT_EQ(name->text().toStdString(), boardVoice);
    // Trimmed, so that padding around the stored name does not count as a difference.
    EXPECT_EQ(doc->getEditVoiceName().trimmed().toStdString(), boardVoice);
}

TEST_F(VoiceEditTest, CompareModeGreysAndLocksTheNameEditors)
{
    // No voice is loaded first, and controls of both the normal and the drum page are checked:
    // compare mode has to reach pages that are not on screen too.
    window->OnEnterCompareMode(true);
    auto* editor = window->control<CNameEditor>("cNameEditorDrum");
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(128, 128, 128));
    EXPECT_FALSE(window->control<QWidget>("el2_efb_lightNormal")->isEnabled());
    EXPECT_FALSE(window->control<CHotspotLabel>("cHotspotLabelAuditionPhraseDrum")->isEnabled());
    window->OnEnterCompareMode(false);
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(0, 255, 255));
    EXPECT_TRUE(window->control<QWidget>("el2_efb_lightNormal")->isEnabled());
}

TEST_F(VoiceEditTest, TheKeyboardsSendNotesOnThePreferredChannel)
{
    // Chosen above 15 to show the wrap: 19 becomes channel index 3, the low digit of 93 and 83. 3C
    // is key 60 and 64 is velocity 100, which the note-off carries too.
    prefs.setProperty(FakePrefs::kMidiChannel, 19);
    window->kbdOn(60);
    window->kbdOff(60);
    EXPECT_EQ(proxy.messages(), (QList<QByteArray>{QByteArray::fromHex("933C64"), QByteArray::fromHex("833C64")}));

    proxy.clear();
    // With the preferences taken away there is no channel to send on, and a key press must then
    // send nothing.
    api->MAPI_associate(&proxy, nullptr, 0, &cs);
    window->kbdOn(60);
    EXPECT_TRUE(proxy.messages().isEmpty());
}

TEST_F(VoiceEditTest, EveryPageKeyboardPlaysThroughTheWindow)
{
    window->show();
    for (int page = 0; page < 3; ++page) {
        // Each keyboard lies on its own page, so the page is raised before the click. The point
        // falls on key 60 on all three, and the default preferences give channel index 0.
        window->form().widgetStack()->setCurrentIndex(page);
        proxy.clear();
        QTest::mouseClick(keyboard(page), Qt::LeftButton, {}, QPoint(232, 10));
        EXPECT_EQ(proxy.messages(), (QList<QByteArray>{QByteArray::fromHex("903C64"), QByteArray::fromHex("803C64")}))
            << page;
    }
}

TEST_F(VoiceEditTest, HidingTheWindowReleasesAHeldKey)
{
    load("Drum");
    window->show();
    // Pressed and never released, so the note-off expected below can only come from hiding the
    // window.
    QTest::mousePress(keyboard(1), Qt::LeftButton, {}, QPoint(232, 10));
    window->hide();
    EXPECT_EQ(proxy.messages(), (QList<QByteArray>{QByteArray::fromHex("903C64"), QByteArray::fromHex("803C64")}));
}

TEST_F(VoiceEditTest, ARestrictedKeyboardPairsEveryNoteOnWithItsNoteOff)
{
    // As the drum key window will use it: keys 24 to 96 only.
    QWidget drumKeyWindow;
    CKeyboard restricted(&drumKeyWindow, "talvo_keybd.png", "restricted");
    restricted.restricted = 1;
    restricted.lowNote = 24;
    restricted.highNote = 96;
    // The keyboard belongs to another window, yet plays through the same two slots as the built-in
    // ones.
    QObject::connect(&restricted, &CKeyboard::keyOn, window.get(), &VoiceEdit::kbdOn);
    QObject::connect(&restricted, &CKeyboard::keyOff, window.get(), &VoiceEdit::kbdOff);
    drumKeyWindow.show();
    QRect first, second;
    bool black = false;
    ASSERT_TRUE(restricted.GetKeyRectangles(36, first, second, black));
    QTest::mousePress(&restricted, Qt::LeftButton, {}, first.center());
    // Reuses the rectangle: from here on its centre lies on key 40, which is where the move goes.
    ASSERT_TRUE(restricted.GetKeyRectangles(40, first, second, black));
    // Built by hand so that it carries the left button as held, which makes it a drag and not a
    // plain hover.
    QMouseEvent move(QEvent::MouseMove,
                     first.center(),
                     restricted.mapToGlobal(first.center()),
                     Qt::NoButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&restricted, &move);
    QTest::mouseRelease(&restricted, Qt::LeftButton, {}, QPoint(519, 1));
    // The old key must be silenced before the new one sounds: on and off for 36 (hex 24), then on
    // and off for 40 (hex 28). The release has its own point, but its note-off still has to name
    // the key that was sounding.
    EXPECT_EQ(proxy.messages(),
              (QList<QByteArray>{QByteArray::fromHex("902464"),
                                 QByteArray::fromHex("802464"),
                                 QByteArray::fromHex("902864"),
                                 QByteArray::fromHex("802864")}));
}

TEST_F(VoiceEditTest, TypedYenSignsBecomeBackslashesAtOnce)
{
    auto* editor = window->control<CNameEditor>("cNameEditorNormal");
    // The escape takes exactly four hex digits, so the B after A5 is a letter of its own. Each of
    // the three yen signs turns into one backslash and the length stays 5.
    editor->setText(QStringLiteral("A\u00A5B\u00A5\u00A5"));
    EXPECT_EQ(editor->text(), QStringLiteral("A\\B\\\\"));
}

TEST_F(VoiceEditTest, AcceptingStoresAsciiNamesAndRefusesOthers)
{
    load("Drum");
    const QString loaded = doc->getEditVoiceName();
    auto* editor = window->control<CNameEditor>("cNameEditorDrum");
    WarningRecorder warnings;
    // The rows differ in kind: é is Latin-1 but not ASCII and is refused, while the Japanese
    // letter, which is outside Latin-1, is stored as a question mark. The last row expects an
    // empty but not null string, so an empty name counts as accepted.
    struct Case {
        QString typed;
        QString stored; // null: refused, the document keeps its name
    } const cases[] = {
        {QStringLiteral("Kit\u00A5 1"), QStringLiteral("Kit\\ 1")},
        {QStringLiteral("Caf\u00E9"), QString()},
        {QStringLiteral("\u3042b"), QStringLiteral("?b")},
        {QString(), QStringLiteral("")},
    };
    QString last = loaded;
    for (const Case& c : cases) {
        editor->setText(c.typed);
        window->cNameEditor_textChanged();
        if (c.stored.isNull()) {
            EXPECT_EQ(doc->getEditVoiceName(), last) << c.typed.toStdString();
            EXPECT_EQ(editor->text(), last) << c.typed.toStdString();
        } else {
            EXPECT_EQ(doc->getEditVoiceName(), c.stored) << c.typed.toStdString();
            EXPECT_EQ(window->acceptedName(1), c.stored) << c.typed.toStdString();
            last = c.stored;
        }
    }
    // One entry for four rows: only the refused name may warn.
    EXPECT_EQ(warnings.captions, QStringList{QStringLiteral("TALVO-VORN Editor")});
    EXPECT_EQ(warnings.texts, QStringList{QStringLiteral("Use the ASCII characters only")});
}

TEST_F(VoiceEditTest, AnAcceptDuringTheWarningIsIgnored)
{
    load("Norm");
    const QString loaded = doc->getEditVoiceName();
    auto* editor = window->control<CNameEditor>("cNameEditorNormal");
    WarningRecorder warnings;
    // Accepts again while the first refusal is still in progress. "Other" is plain ASCII and would
    // normally be stored, so an unchanged document name shows that the inner call did nothing; the
    // outer one then restores the editor.
    warnings.during = [&](QWidget*) {
        editor->setText(QStringLiteral("Other"));
        window->cNameEditor_textChanged();
    };
    editor->setText(QStringLiteral("Caf\u00E9"));
    window->cNameEditor_textChanged();
    EXPECT_EQ(warnings.captions.size(), 1);
    EXPECT_EQ(doc->getEditVoiceName(), loaded);
    EXPECT_EQ(editor->text(), loaded);
}

TEST_F(VoiceEditTest, AWindowDeletedDuringTheWarningIsLeftAlone)
{
    load("Norm");
    WarningRecorder warnings;
    // Destroys the window inside its own slot. After the warning returns, the slot must not touch
    // the window or its editor any more; the final check only confirms that the callback ran, and
    // the reset in TearDown then does nothing.
    warnings.during = [&](QWidget*) { window.reset(); };
    window->control<CNameEditor>("cNameEditorNormal")->setText(QStringLiteral("Caf\u00E9"));
    window->cNameEditor_textChanged();
    EXPECT_EQ(window, nullptr);
}

TEST_F(VoiceEditTest, ARefusedEditRestoresTheNameAcceptedLastNotTheReportedOne)
{
    load("Norm");
    const QString loaded = doc->getEditVoiceName();
    auto* editor = window->control<CNameEditor>("cNameEditorNormal");
    // The document renames the voice behind the window's back.
    doc->setEditVoiceName(QStringLiteral("Reported"), 0);
    EXPECT_EQ(editor->text(), QStringLiteral("Reported"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Reported")));
    WarningRecorder warnings;
    editor->setText(QStringLiteral("Caf\u00E9"));
    window->cNameEditor_textChanged();
    // A name reported by the document reaches the editor and the caption but does not become the
    // accepted one, so the refusal goes back to the name from the load and not to "Reported".
    EXPECT_EQ(editor->text(), loaded);
}

TEST_F(VoiceEditTest, AbandoningShowsTheDocumentsNameWithoutRaisingAPage)
{
    load("Drum");
    auto* editor = window->control<CNameEditor>("cNameEditorDrum");
    editor->setText(QStringLiteral("Typing"));
    // Separates the voice kind from the visible page: the drum editor must be restored although
    // the normal page is up, so the slot has to go by the kind of voice.
    window->form().widgetStack()->setCurrentIndex(0);
    window->cNameEditor_abortChanged();
    EXPECT_EQ(editor->text(), doc->getEditVoiceName());
    EXPECT_EQ(window->voiceType(), 1);
    EXPECT_EQ(window->page(), 0);
}

// A document whose every operation the test sets, behind a memory
// interface whose parameters and texts the test sets.
struct MockDocument : QObject, NiceMock<MockVoiceData> {};

struct VoiceEditPluginTest : ::testing::Test {
    // The names and parameters below are registered under the same numbers, so a lookup by name
    // ends at the matching parameter.
    enum : short { kElement = 0x30, kBoard = 1, kVoice = 2 };

    // The window is assigned but connectMemAPI is not called, so the tests drive the slots
    // directly and no notifier adds document calls of its own.
    void SetUp() override
    {
        api = new FakeMemAPI;
        api->addName(QStringLiteral("kPluginNative/kPlgNtvPluginBoardType"), kElement, kBoard);
        // Four boards for values 0 to 3: an empty one, two real ones, and one whose name only
        // begins like a real one.
        api->addParam(kElement,
                      kBoard,
                      0,
                      0,
                      3,
                      0,
                      {QStringLiteral("----------"),
                       QStringLiteral("XQR715-QH"),
                       QStringLiteral("XQR715-KM"),
                       QStringLiteral("XQR715-QHX")});
        api->addName(QStringLiteral("kPluginElement/kPlgElmVoiceNumber"), kElement, kVoice);
        // The three shapes a voice text can take here: with a number, with a number and a second
        // separator inside the name, and with no number at all.
        api->addParam(kElement,
                      kVoice,
                      0,
                      0,
                      2,
                      0,
                      {QStringLiteral("12: Brass"), QStringLiteral("3: A: B"), QStringLiteral("Pad")});
        api->setQSelf(document);
        // Every load counts as a plug-in voice by default. Clearing expectations later does not
        // remove this default.
        ON_CALL(doc, getEditVoiceType(_, _)).WillByDefault([](int& kind, QString& name) {
            kind = 2;
            name = QStringLiteral("Plugin");
        });
        window = std::make_unique<TestVoiceEdit>();
        window->api = api;
        api->MAPI_assignServer(window.get(), 0);
    }
    void TearDown() override
    {
        // The window goes first, since releasing the interface takes the document with it.
        window.reset();
        api->Release();
    }

    // Owned by the memory interface.
    MockDocument* document = new MockDocument;
    MockVoiceData& doc = *document;
    FakeMemAPI* api = nullptr;
    std::unique_ptr<TestVoiceEdit> window;
};

TEST_F(VoiceEditPluginTest, ARecallMarkerSkipsOnlyTheBoardDataRefresh)
{
    {
        ::testing::InSequence order;
        // The sequence is the rule under test: MIDI is suppressed before the board is selected and
        // the dirty flag written, and let through again only after both, so the refresh cannot
        // reach the instrument.
        EXPECT_CALL(doc, suppressMIDI(true));
        EXPECT_CALL(doc, initPluginBoardData()).Times(0);
        EXPECT_CALL(doc, selectPluginBoard(-1, false));
        EXPECT_CALL(doc, setEditBufferDirty(_));
        EXPECT_CALL(doc, suppressMIDI(false));
    }
    window->OnEditBufferLoaded(-2, -2);
    EXPECT_EQ(window->page(), 2);
    ::testing::Mock::VerifyAndClearExpectations(&doc);
    // The earlier expectations are cleared, so this stands alone: an ordinary load with a real
    // bank and voice does refresh the board data.
    EXPECT_CALL(doc, initPluginBoardData());
    window->OnEditBufferLoaded(0, 3);
}

TEST_F(VoiceEditPluginTest, ANewPluginVoiceNamesTheVoiceWhileFollowing)
{
    window->OnEditBufferLoaded(-1, -1);
    struct Case {
        int voice;
        bool comparing;
        // Text up to the first separator is dropped and nothing more: "12: Brass" gives "Brass",
        // "3: A: B" keeps "A: B", and "Pad" stays whole. The last row repeats voice 0 in compare
        // mode, where nothing may be stored.
        const char* stored; // null: nothing stored
    } const cases[] = {{0, false, "Brass"}, {1, false, "A: B"}, {2, false, "Pad"}, {0, true, nullptr}};
    window->OnEnterCompareMode(false);
    for (const Case& c : cases) {
        ON_CALL(doc, compareMode()).WillByDefault(::testing::Return(c.comparing));
        // The mock tries the newest expectation first, so the exact one added below takes the
        // right name, and a call with other arguments falls through to this one and fails.
        EXPECT_CALL(doc, setEditVoiceName(_, _)).Times(0);
        if (c.stored)
            EXPECT_CALL(doc, setEditVoiceName(QString::fromLatin1(c.stored), 2));
        window->PlugVoiceChanged(c.voice);
        ::testing::Mock::VerifyAndClearExpectations(&doc);
    }
    // Between a load and the next end of compare mode nothing follows.
    ON_CALL(doc, compareMode()).WillByDefault(::testing::Return(false));
    window->OnEditBufferLoaded(-1, -1);
    EXPECT_CALL(doc, setEditVoiceName(_, _)).Times(0);
    window->PlugVoiceChanged(1);
}

TEST_F(VoiceEditPluginTest, TheNativeButtonReadsTheBoardOnlyAfterABoardChange)
{
    QSignalSpy clicks(window.get(), &VoiceEdit::pluginNativeParamClick);
    QSignalSpy boards(window.get(), &VoiceEdit::pluginBoardChanged);
    auto* board = window->control<CPopup>("cPluginBoardName");
    board->setSelection(1);
    ASSERT_EQ(boards.count(), 1);
    // The change reports the board's text and a number. The button later has to repeat this pair.
    EXPECT_EQ(boards.first(), (QVariantList{QStringLiteral("XQR715-QH"), 0}));
    window->butt_native_param_clicked();
    // A selection made without a board change is not read.
    {
        // With its signals blocked the popup shows the second board but the window is never told,
        // so the next click must still report the first.
        const QSignalBlocker quiet(board);
        board->setSelection(2);
    }
    window->butt_native_param_clicked();
    // Neither a longer name nor an empty board opens anything.
    for (int other : {3, 0}) {
        board->setSelection(other);
        window->butt_native_param_clicked();
    }
    board->setSelection(2);
    window->butt_native_param_clicked();
    // Five clicks but three signals: the first board twice, the second time although the popup
    // showed another, nothing for the longer name and the empty board, then the second board once
    // its change was announced.
    EXPECT_EQ(clicks,
              (QList<QVariantList>{{QStringLiteral("XQR715-QH"), 0},
                                   {QStringLiteral("XQR715-QH"), 0},
                                   {QStringLiteral("XQR715-KM"), 1}}));
}

} // namespace
