// The drum key window made by its add-on and bound to the memory interface
// built on the shipped set: the keyboard, the key it selects, the rows that
// follow the key's values, compare mode and the editors it asks for.
#include "addons/drumkey/DrumKeyAddOn.h"
#include "addons/drumkey/DrumKeyIEditorExtensions.h"
#include "addons/shared/graphs/CEQEdit.h"
#include "addons/shared/graphs/CFilterEdit.h"
#include "addons/shared/keyboard/CKeyboard.h"
#include "memapi/ModuleIdentifiers.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "tests/support/TextFitCheck.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

using EditorKey = FakeClientServices::EditorKey;
using Messages = QList<QByteArray>;

// fromHex skips characters that are not hex digits, so a typing slip gives a different message and
// not an error.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// SetUp leaves a window that is made but not bound, so a test can first choose the document's key
// or voice and then call bind. From there it acts through the keyboard, the controls or a
// notifier, and checks three places: the document for the selected key, proxy for the messages
// sent, and cs for the editors asked for.
class DrumKeyWindowTest : public ShippedSetFixture<> {
protected:
    void SetUp() override
    {
        ShippedSetFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked here before api is used.
        if (HasFatalFailure())
            return;
        addOn = new DrumKeyAddOn;
        addOn->GP_initialize(api, &cs);
        makeWindow();
    }
    void TearDown() override
    {
        // The window goes first because the add-on made it, then the add-on, then what the base
        // class holds. addOn is still null when SetUp stopped early.
        window.reset();
        if (addOn)
            addOn->Release();
        ShippedSetFixture::TearDown();
    }

    // Also replaces a window that exists already, so a test can start again with an unbound one.
    void makeWindow()
    {
        window.reset(dynamic_cast<DrumKeyIEditorExtensions*>(addOn->GP_create(1, nullptr)));
        ASSERT_NE(window, nullptr);
    }
    void bind()
    {
        ASSERT_EQ(window->EX_postInitialize(api), S_OK);
        // The notifiers report their first values through the event loop.
        QCoreApplication::processEvents();
        // Drops what binding itself sent, so that a test sees just the messages of its own steps.
        proxy.clear();
    }
    template <class T>
    T* control(const char* name) const
    {
        return window->form().get<T>(name);
    }
    QString noteLabel() const { return control<QLabel>("DrumKeyNoteLabel")->text(); }
    // The level dial stands as a sample for the bound controls: its channel is the key index it
    // writes to, 0 for note 24.
    int levelChannel() const { return control<CDial>("DrumKeyLevel")->channel; }
    // Searches the graphs' notifiers as well as the window's own and answers the first with this
    // address, or null if there is none.
    CSimpleNotifier* notifier(const char* address) const
    {
        for (CSimpleNotifier* n : window->findChildren<CSimpleNotifier*>()) {
            if (n->namedAddress() == QLatin1String(address))
                return n;
        }
        return nullptr;
    }
    // The window's own, not the graphs'.
    int ownNotifiers() const { return int(window->findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly).size()); }
    // Sets the value through the window's notifier and runs the event loop, so the rows that
    // depend on it have been updated on return. A missing notifier ends this method only; the test
    // goes on with its failure recorded.
    void setValue(const char* address, int value)
    {
        CSimpleNotifier* n = notifier(address);
        ASSERT_NE(n, nullptr) << address;
        n->setValue(value);
        QCoreApplication::processEvents();
    }
    // The notes the keyboard and the window sent, without the parameter
    // messages a rebinding may cause.
    Messages notes() const
    {
        Messages result;
        for (const QByteArray& message : proxy.messages()) {
            // Note messages are three bytes long: status, note and velocity. A parameter message
            // such as F07D104B47052021F7 has nine and is left out.
            if (message.size() == 3)
                result << message;
        }
        return result;
    }
    QPoint keyCentre(int note) const
    {
        QRect first, second;
        bool black = false;
        // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
        // value. The centre is that of the first of the key's two rectangles.
        EXPECT_TRUE(CKeyboard::GetKeyRectangles(note, first, second, black)) << note;
        return first.center();
    }
    void press(int note) { QTest::mousePress(window->keyboard(), Qt::LeftButton, {}, keyCentre(note)); }
    void release(int note) { QTest::mouseRelease(window->keyboard(), Qt::LeftButton, {}, keyCentre(note)); }
    void drag(int note)
    {
        const QPoint pos = keyCentre(note);
        // Built by hand so that the move carries the left button as held, which is what makes it a
        // drag.
        QMouseEvent move(
            QEvent::MouseMove, pos, window->keyboard()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->keyboard(), &move);
    }

    DrumKeyAddOn* addOn = nullptr;
    std::unique_ptr<DrumKeyIEditorExtensions> window;
};

} // namespace

// What the tables cannot show: the frame, the graphs above it, the keyboard
// made at binding and where it enters the tab chain.
TEST_F(DrumKeyWindowTest, TheWindowIsBuiltAroundOneRaisedFrame)
{
    auto* frame = control<QFrame>("frame");
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 638, 372));
    EXPECT_EQ(frame->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
    EXPECT_EQ(window->minimumSize(), QSize(638, 372));
    EXPECT_EQ(window->maximumSize(), QSize(638, 372));
    auto* filter = window->findChild<CFilterEdit*>(QStringLiteral("drumkey_filter_graph"));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->parentWidget(), window.get());
    EXPECT_EQ(filter->filterType(), CFilterEdit::DrumKey);
    EXPECT_EQ(filter->geometry(), QRect(164, 200, 142, 74));
    auto* detail = control<COnOffButton>("cOnOffButtonDrumKeyDetail");
    EXPECT_TRUE(detail->isToggleButton());
    EXPECT_TRUE(detail->commandMode());
    const char* const radios[] = {"InsEffA", "InsEffB", "InsEffThru"};
    // The radio values follow the insertion switch and not the order on the form: A is 1, B is 2
    // and Thru is 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(control<CRadioButton>(radios[i])->radioValue(), (i + 1) % 3) << radios[i];
    EXPECT_NE(control<QFrame>("buttonGroupInsEfSw")->findChild<QButtonGroup*>(), nullptr);

    // The keyboard does not exist until the window is bound, so its checks come after this.
    bind();
    CKeyboard* keyboard = window->keyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->geometry(), QRect(76, 30, 520, 33));
    EXPECT_EQ(keyboard->restricted, 1);
    // Notes 24 to 96 are the 73 drum keys, with key index 0 to 72; the index is the note less 24.
    EXPECT_EQ(keyboard->lowNote, 24);
    EXPECT_EQ(keyboard->highNote, 96);
    EXPECT_EQ(keyboard->focusPolicy(), Qt::StrongFocus);
    // The keyboard, made later than the other controls, must still come just before this button in
    // the tab order.
    EXPECT_EQ(keyboard->nextInFocusChain(), control<QWidget>("cOnOffButtonDrumKeySw"));
}

TEST_F(DrumKeyWindowTest, OpensOnTheDocumentsCurrentKey)
{
    // Key 5 is note 29, five semitones above the C 0 of note 24, hence "F 0". It is set before
    // bind, so the window has to read it from the document.
    doc->setCurrDrumKeyChannel(5);
    bind();
    ASSERT_NE(window->keyboard(), nullptr);
    EXPECT_EQ(noteLabel(), QStringLiteral("F 0"));
    EXPECT_EQ(levelChannel(), 5);
    control<CDial>("DrumKeyLevel")->setValue(33);
    // After the block byte 47 comes the key, 05; 21 before the closing F7 is the value 33.
    EXPECT_EQ(proxy.messages(), Messages{hex("F07D104B47052021F7")});
    // The marked key is drawn apart from its unmarked neighbour of the same
    // colour, as it is on a keyboard with another key marked.
    const QImage marked = window->keyboard()->grab().toImage();
    EXPECT_NE(marked.pixel(keyCentre(29)), marked.pixel(keyCentre(31)));
    // A second keyboard with 31 marked supplies the marked look to compare with. Notes 29 and 31
    // are F and G, both white keys.
    CKeyboard other(nullptr, "talvo_keybd_drumkey.png", nullptr);
    other.setKeyDown(31);
    const QImage moved = other.grab().toImage();
    EXPECT_EQ(marked.pixel(keyCentre(29)), moved.pixel(keyCentre(31)));
}

// The key marked at opening counts as the keyboard's last key: the first
// press reports its note-off once more before the new note.
TEST_F(DrumKeyWindowTest, PressingAKeySoundsItThenSelectsIt)
{
    doc->setCurrDrumKeyChannel(5);
    bind();
    window->show();
    QSignalSpy changes(doc, SIGNAL(signalDrumKeyNoteChange(int)));
    Messages atChange;
    // The copy is taken inside the signal, so it holds exactly what had been sent by the moment
    // the key changed. Comparing the messages after the press would not show that order.
    QObject::connect(doc, &TalvoIMemAPIQObject::signalDrumKeyNoteChange, window.get(), [&] { atChange = notes(); });
    // In hex, note 29, marked at opening, is 1D and the pressed note 24 is 18.
    press(24);
    EXPECT_EQ(atChange, (Messages{hex("801D64"), hex("901864")})) << "the note goes out before the key changes";
    EXPECT_EQ(doc->getCurrDrumKeyChannel(), 0);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 0);
    EXPECT_EQ(noteLabel(), QStringLiteral("C 0"));
    EXPECT_EQ(levelChannel(), 0);
    proxy.clear();
    release(24);
    EXPECT_EQ(notes(), Messages{hex("801864")});

    proxy.clear();
    // The status byte has four bits for the channel, so a setting of 17 goes out as channel 1: 91
    // and 81 in place of 90 and 80. The repeated note-off of note 24 goes to the new channel too,
    // though the note was played on the old one.
    prefs.setProperty(FakePrefs::kMidiChannel, 17);
    press(96);
    release(96);
    EXPECT_EQ(doc->getCurrDrumKeyChannel(), 72);
    EXPECT_EQ(noteLabel(), QStringLiteral("C 6"));
    EXPECT_EQ(notes(), (Messages{hex("811864"), hex("916064"), hex("816064")}));
}

// The keyboard reports the key it kept marked once more before the next.
TEST_F(DrumKeyWindowTest, ASecondKeyRepeatsTheNoteOffOfTheFirst)
{
    bind();
    window->show();
    press(24);
    release(24);
    press(26);
    // The window opens on key 0, note 24. The first press therefore sends a note-off for 24 before
    // its note-on, the release sends the second note-off, and the press of 26, 1A in hex, repeats
    // it a third time.
    EXPECT_EQ(notes(), (Messages{hex("801864"), hex("901864"), hex("801864"), hex("801864"), hex("901A64")}));
    EXPECT_EQ(doc->getCurrDrumKeyChannel(), 2);
}

TEST_F(DrumKeyWindowTest, DraggingSelectsEachKeyWithinTheDrumKeysOnly)
{
    bind();
    window->show();
    press(24);
    proxy.clear();
    drag(26);
    EXPECT_EQ(notes(), (Messages{hex("801864"), hex("901A64")}));
    EXPECT_EQ(noteLabel(), QStringLiteral("D 0"));
    release(26);

    press(96);
    // Note 98 lies above the range, so the drag leaves the selection on the last drum key it
    // reached, index 72.
    drag(98);
    release(98);
    EXPECT_EQ(doc->getCurrDrumKeyChannel(), 72);
    EXPECT_EQ(noteLabel(), QStringLiteral("C 6"));
}

TEST_F(DrumKeyWindowTest, KeysOutsideTheDrumKeysSelectNothing)
{
    bind();
    window->show();
    // The notes just below and just above the range 24 to 96.
    for (int note : {23, 97}) {
        proxy.clear();
        QTest::mousePress(window->keyboard(), Qt::LeftButton, {}, keyCentre(note));
        EXPECT_TRUE(notes().isEmpty()) << note;
        EXPECT_EQ(doc->getCurrDrumKeyChannel(), 0) << note;
        // Let go outside the keyboard, so the release falls on no key and cannot affect the next
        // round.
        QTest::mouseRelease(window->keyboard(), Qt::LeftButton, {}, QPoint(-5, -5));
    }
}

TEST_F(DrumKeyWindowTest, AHeldKeyIsReleasedOffTheKeysAndWhenHidden)
{
    bind();
    window->show();
    press(36);
    proxy.clear();
    // The note-off names the held note 36, 24 in hex, although the button comes up away from every
    // key.
    QTest::mouseRelease(window->keyboard(), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(notes(), Messages{hex("802464")});
    press(38);
    proxy.clear();
    // No mouse release follows the press of 38, so hiding the window has to send the note-off;
    // otherwise the note would go on sounding.
    window->hide();
    EXPECT_EQ(notes(), Messages{hex("802664")});
}

TEST_F(DrumKeyWindowTest, WithoutPreferencesTheKeyIsSelectedSilently)
{
    // Associates the interface again with null in the place of the preferences, before the window
    // is bound.
    api->MAPI_associate(&proxy, nullptr, 0, &cs);
    bind();
    // kbdOn takes a note and not a key index: 38 less 24 is key 14, one octave and two semitones
    // above C 0, hence "D 1".
    window->kbdOn(38);
    window->kbdOff(38);
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_EQ(doc->getCurrDrumKeyChannel(), 14);
    EXPECT_EQ(noteLabel(), QStringLiteral("D 1"));
}

TEST_F(DrumKeyWindowTest, TheLevelOfKeyFourteenGoesToItsAddress)
{
    bind();
    window->kbdOn(38);
    proxy.clear();
    control<CDial>("DrumKeyLevel")->setValue(100);
    // The same form of message as for key 5, here with 0E for key 14 and 64 for the value 100.
    EXPECT_EQ(proxy.messages(), Messages{hex("F07D104B470E2064F7")});
}

TEST_F(DrumKeyWindowTest, TheWaveTypeChoosesTheRowAndCompareModeGreysIt)
{
    bind();
    auto* wave = control<CHotspotLabel>("cHotspotLabelDrumKeyWave");
    auto* voice = control<CHotspotLabel>("cHotspotLabelDrumKeyVoiceType");
    auto* eq = window->findChild<QWidget*>(QStringLiteral("drumkey_eq_edit"));
    ASSERT_NE(eq, nullptr);
    struct Case {
        int waveType;
        bool graphsInCompare;
    };
    // Wave type 1 shows the voice row in place of the wave row and has the EQ graph disabled. The
    // graph's state depends on the wave type and must come through compare mode unchanged, while
    // both labels are greyed by it and enabled again afterwards.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        setValue("FEkDrumKey/kDrmKeyWaveType", c.waveType);
        window->CPullDownMenuDrumKeyWaveType_valueChanged(c.waveType);
        EXPECT_EQ(wave->isHidden(), c.waveType == 1) << c.waveType;
        EXPECT_EQ(voice->isHidden(), c.waveType != 1) << c.waveType;
        window->OnEnterCompareMode(true);
        EXPECT_FALSE(wave->isEnabled());
        EXPECT_FALSE(voice->isEnabled());
        EXPECT_EQ(eq->isEnabled(), c.graphsInCompare) << c.waveType;
        window->OnEnterCompareMode(false);
        EXPECT_TRUE(wave->isEnabled());
        EXPECT_EQ(eq->isEnabled(), c.graphsInCompare) << "left as it was";
    }
}

// Number in bits 0-7, bank LSB in 8-15 and MSB in 16-23: the first line
// names bank, number from 1 and category, the second the voice.
TEST_F(DrumKeyWindowTest, TheVoiceRowNamesTheKeysVoice)
{
    bind();
    CSimpleNotifier* voice = notifier("FEkDrumKey/kDrmKeyVoiceNumber");
    ASSERT_NE(voice, nullptr);
    const int value = voice->getValue();
    const int number = value & 0xFF;
    const int lsb = (value >> 8) & 0xFF;
    const int msb = (value >> 16) & 0xFF;
    QString category;
    // Fills category through the reference, so it has to run before the expected text is put
    // together.
    const QString name = doc->voiceNameAndCategory(short(msb), short(lsb), short(number), category);
    auto* label = control<CHotspotLabel>("cHotspotLabelDrumKeyVoiceType");
    // The four-argument arg replaces all places in one pass, so a percent sign in a voice name is
    // not taken for a placeholder. The number is shown from 1 with three digits.
    EXPECT_EQ(label->text(),
              QStringLiteral("%1 %2 %3\n%4")
                  .arg(doc->shortBankName(msb, lsb), QString::asprintf("%03d", number + 1), category, name));

    // A bank select pair the bank list does not hold is named by its numbers.
    ASSERT_TRUE(doc->shortBankName(5, 9).isNull());
    setValue("FEkDrumKey/kDrmKeyVoiceNumber", (5 << 16) | (9 << 8) | 81);
    // Makes sure the value was taken unchanged; if it had been clipped, the label would describe
    // another voice. 81 in the low byte is shown as 082.
    ASSERT_EQ(voice->getValue(), (5 << 16) | (9 << 8) | 81);
    EXPECT_EQ(label->text(), QStringLiteral("MSB 5 LSB 9 082\nBank not in list"));
}

TEST_F(DrumKeyWindowTest, TheEqGraphFollowsTheKeysEqType)
{
    bind();
    auto* eq = window->findChild<CEQEdit*>(QStringLiteral("drumkey_eq_edit"));
    ASSERT_NE(eq, nullptr);
    // Nothing has set the type yet, so the graph can have it only from the report that bind waits
    // for.
    EXPECT_EQ(int(eq->eqType()), notifier("FEkDrumKeyEQ/kDrmKeyEQType")->getValue()) << "from the first report";
    for (int type : {1, 0, 5}) {
        setValue("FEkDrumKeyEQ/kDrmKeyEQType", type);
        EXPECT_EQ(int(eq->eqType()), type);
    }
}

TEST_F(DrumKeyWindowTest, RowsFollowTheAlternateGroupAndTheInsertionSwitch)
{
    bind();
    auto* keyAssign = control<CPopup>("CPullDownMenuDrumKeyKeyAssign");
    // Any group but 0 hides the key assign popup; 3 stands for those here.
    setValue("FEkDrumKey/kDrmKeyAlternateGroup", 3);
    EXPECT_TRUE(keyAssign->isHidden());
    setValue("FEkDrumKey/kDrmKeyAlternateGroup", 0);
    EXPECT_FALSE(keyAssign->isHidden());

    auto* reverb = control<CDial>("DrumKeyReverb");
    auto* chorus = control<CDial>("DrumKeyChorus");
    auto* routing = control<CPixmapSwitcher>("cPixmapSwitcherOutput");
    // Output 2 comes first so that the insertion switch alone decides the picture: image 1 with
    // the switch at 1, image 0 with it at 0. When the output then goes to 0, image 1 returns
    // although the switch is still at 0.
    setValue("FEkDrumKey/kDrmKeyOutputSelect", 2);
    setValue("FEkDrumKey/kDrmKeyInsEffSwitch", 1);
    EXPECT_TRUE(reverb->isHidden());
    EXPECT_TRUE(chorus->isHidden());
    EXPECT_EQ(routing->currentImage(), 1);
    setValue("FEkDrumKey/kDrmKeyInsEffSwitch", 0);
    EXPECT_FALSE(reverb->isHidden());
    EXPECT_FALSE(chorus->isHidden());
    EXPECT_EQ(routing->currentImage(), 0);
    setValue("FEkDrumKey/kDrmKeyOutputSelect", 0);
    EXPECT_EQ(routing->currentImage(), 1);
}

// However the window comes to a key, the key's alternate group and insertion
// switch decide what it shows, though the model answers those controls
// shown at every refresh: the refresh of a bound control leaves a rule's
// hiding alone.
TEST_F(DrumKeyWindowTest, TheKeysRulesHoldHoweverTheWindowReachesTheKey)
{
    constexpr short kDrumUser = 2;
    constexpr int kKey = 17;
    // The four ways to arrive at key 17: the window opens on it, moves to it from key 0, selects
    // it again while already there, or stays on it while another voice is loaded.
    enum Reach { kOpened, kKeyChange, kSameKeyAgain, kVoiceLoaded };
    const struct {
        int group;
        int insertion; // 0 thru, 1 A, 2 B
    } keys[] = {{0, 0}, {0, 1}, {0, 2}, {111, 0}, {50, 1}, {3, 2}};
    // Changes key 17 in the edit buffer only; storeEditBuffer then keeps the result as a user
    // voice.
    const auto setKey = [this](int group, int insertion) {
        write("FEkDrumKey/kDrmKeyAlternateGroup", group, kKey);
        write("FEkDrumKey/kDrmKeyInsEffSwitch", insertion, kKey);
    };
    ASSERT_TRUE(doc->loadToEditBuffer(kDrumUser, 0, false));
    for (const auto& key : keys) {
        for (Reach reach : {kOpened, kKeyChange, kSameKeyAgain, kVoiceLoaded}) {
            SCOPED_TRACE(testing::Message()
                         << "group " << key.group << ", insertion " << key.insertion << ", reach " << reach);
            // A new window for each round, so that nothing hidden or shown in the round before can
            // carry over.
            makeWindow();
            setKey(key.group, key.insertion);
            ASSERT_TRUE(doc->storeEditBuffer(kDrumUser, 1));
            // The other voice's key shows the opposite of each rule.
            setKey(key.group == 0 ? 9 : 0, key.insertion == 0 ? 1 : 0);
            ASSERT_TRUE(doc->storeEditBuffer(kDrumUser, 0));
            // Voice 1 holds the case under test and voice 0 its opposite: for group 111 and
            // insertion 0, voice 0 has group 0 and insertion 1. A voice load therefore begins on
            // the opposite and must change every row checked below.
            ASSERT_TRUE(doc->loadToEditBuffer(kDrumUser, reach == kVoiceLoaded ? 0 : 1, false));
            // The key change starts on key 0; the other three ways start on 17.
            doc->setCurrDrumKeyChannel(reach == kKeyChange ? 0 : kKey);
            bind();
            if (reach == kKeyChange || reach == kSameKeyAgain)
                window->kbdOn(24 + kKey);
            if (reach == kVoiceLoaded) {
                // Loaded after binding, so the key index stays the same and only the values under
                // it change.
                ASSERT_TRUE(doc->loadToEditBuffer(kDrumUser, 1, false));
            }
            settle();
            ASSERT_EQ(doc->getCurrDrumKeyChannel(), kKey);
            EXPECT_EQ(control<CPopup>("CPullDownMenuDrumKeyKeyAssign")->isHidden(), key.group != 0);
            EXPECT_EQ(control<CDial>("DrumKeyReverb")->isHidden(), key.insertion != 0);
            EXPECT_EQ(control<CDial>("DrumKeyChorus")->isHidden(), key.insertion != 0);
        }
    }
}

TEST_F(DrumKeyWindowTest, AskedEditorsDoNotDependOnTheKey)
{
    bind();
    const QList<EditorKey> expected{
        {QUuid(DialogsModule::guid), 38}, {QUuid(DialogsModule::guid), 17}, {QUuid(DetailDialogsModule::guid), 21}};
    // Keys 0 and 40.
    for (int note : {24, 64}) {
        window->kbdOn(note);
        cs.opens.clear();
        // Emitted directly, because the wave type keeps one of the two labels hidden and both
        // requests are to be checked whichever it is.
        emit control<CHotspotLabel>("cHotspotLabelDrumKeyWave")->hotspotClicked();
        emit control<CHotspotLabel>("cHotspotLabelDrumKeyVoiceType")->hotspotClicked();
        control<QAbstractButton>("cOnOffButtonDrumKeyDetail")->click();
        EXPECT_EQ(cs.opens, expected) << note;
    }
}

TEST_F(DrumKeyWindowTest, WithoutTheWindowServerNothingIsAsked)
{
    // Made without the add-on's help so that it can have null client services. It is still bound
    // to the interface, so an empty cs.opens comes from the lack of a window server and not from
    // an unbound window.
    DrumKeyIEditorExtensions lonely(addOn, nullptr);
    lonely.EX_postInitialize(api);
    emit lonely.form().get<CHotspotLabel>("cHotspotLabelDrumKeyWave")->hotspotClicked();
    lonely.form().get<QAbstractButton>("cOnOffButtonDrumKeyDetail")->click();
    EXPECT_TRUE(cs.opens.isEmpty());
}

TEST_F(DrumKeyWindowTest, AHiddenWindowShowsTheKeyChosenLast)
{
    bind();
    window->setAttribute(Qt::WA_DeleteOnClose, false); // as the window server does
    window->show();
    window->kbdOn(38);
    // With the attribute off, close merely hides the window and the fixture's pointer stays valid.
    // GP_create sets it, and the window would then be deleted while the fixture still owns it.
    EXPECT_TRUE(window->close());
    window->show();
    EXPECT_EQ(noteLabel(), QStringLiteral("D 1"));
    EXPECT_EQ(levelChannel(), 14);
}

TEST_F(DrumKeyWindowTest, BindingFillsTheListsAndASecondInterfaceKeepsOneSet)
{
    auto* eqType = control<CPopup>("CPullDownMenuDrumEQType");
    // The lists are empty until binding, so this has to be read before bind.
    EXPECT_TRUE(eqType->labels().isEmpty());
    bind();
    EXPECT_FALSE(eqType->labels().isEmpty());
    EXPECT_EQ(ownNotifiers(), 7);
    CKeyboard* keyboard = window->keyboard();
    // The same interface again changes nothing; another one rebinds.
    window->EX_postInitialize(api);
    // Passing null in between makes api count as another interface on the next call. The key is
    // changed while the window has none, so "D 1" shows that the document was read again. The
    // keyboard must be the same object, and the notifiers must stay at seven and not double.
    window->EX_postInitialize(nullptr);
    doc->setCurrDrumKeyChannel(14);
    window->EX_postInitialize(api);
    EXPECT_EQ(window->findChildren<CKeyboard*>().size(), 1);
    EXPECT_EQ(window->keyboard(), keyboard);
    EXPECT_EQ(ownNotifiers(), 7);
    EXPECT_EQ(noteLabel(), QStringLiteral("D 1"));
    // One connection of each document signal: one detail request per click.
    control<QAbstractButton>("cOnOffButtonDrumKeyDetail")->click();
    EXPECT_EQ(cs.opens.size(), 1);
}

TEST_F(DrumKeyWindowTest, WithoutAMemoryInterfaceTheSlotsDoNothing)
{
    // If this call had any effect, the key would become 14 and the label "D 1"; both are checked
    // to be as they were.
    window->kbdOn(38);
    window->waveTypeChanged(0);
    window->voiceChanged(0);
    window->outputChanged(0);
    window->alternateGroupChanged(0);
    window->connectMemAPI();
    EXPECT_EQ(window->keyboard(), nullptr);
    EXPECT_EQ(noteLabel(), QStringLiteral("C 0"));
    EXPECT_EQ(ownNotifiers(), 0);
    EXPECT_EQ(doc->getCurrDrumKeyChannel(), 0);
}

// Every text the bound popups and slider can show fits them as they draw it,
// in the window server's editor font and in its enlarged one.
TEST_F(DrumKeyWindowTest, EveryValueTextFitsItsControl)
{
    for (int points : {8, 11}) {
        // The font is set before each call of bind. The second call finds the same interface and
        // serves mainly to run the event loop.
        window->setFont(QFont(QStringLiteral("Arial"), points));
        bind();
        // A new check for each size keeps the failures of one font out of the other's result.
        TextFitCheck check;
        // The count of six guards against a pass in which no control was looked at.
        EXPECT_EQ(check.checkBoundControls(*window), 6) << points;
        EXPECT_TRUE(check.failures().isEmpty()) << points << check.table().toStdString();
    }
}
