// The common controller-set and LFO window bound to the memory interface
// built on the shipped set: the element switches over their parameters' bits,
// the bytes its controls send, compare mode, the caption, a loaded voice's
// tempo sync and a second binding.
#include "addons/lfo/CCommonLFO.h"
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/CtrlSetComLFOSwitches.h"
#include "addons/lfo/CtrlSet_ComLFO.h"
#include "addons/lfo/forms/CtrlSetComLFOForm.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/WaitFor.h"
#include "widgets/CDial.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace CtrlSetComLFOSwitches;

namespace {

// The window as the add-on makes it, counting the slot calls that reach it
// and keeping every tempo-sync value it is told.
class CountingWindow : public CommonLFOIEditorExtensions<CtrlSet_ComLFO> {
public:
    // Just cs comes from the caller. The other arguments are null or empty, so the window under
    // test has no parent and no name of its own.
    explicit CountingWindow(IClientServices* cs)
        : CommonLFOIEditorExtensions<CtrlSet_ComLFO>(nullptr, nullptr, nullptr, {}, QString(), cs)
    {
    }
    void OnDirty(bool dirty) override
    {
        // Counting comes first and the real handler runs afterwards, so the window reacts as it
        // would without the counter and a test can check both the call and its effect.
        ++calls["OnDirty"];
        CtrlSet_ComLFO::OnDirty(dirty);
    }
    void OnVoiceStored(int bank, int voice) override
    {
        ++calls["OnVoiceStored"];
        CtrlSet_ComLFO::OnVoiceStored(bank, voice);
    }
    void OnEnterCompareMode(bool on) override
    {
        ++calls["OnEnterCompareMode"];
        CtrlSet_ComLFO::OnEnterCompareMode(on);
    }
    void OnEditVoiceNameChanged(const QString& name, int type) override
    {
        ++calls["OnEditVoiceNameChanged"];
        CtrlSet_ComLFO::OnEditVoiceNameChanged(name, type);
    }
    void OnEditBufferLoaded(short bank, short voice) override
    {
        ++calls["OnEditBufferLoaded"];
        CtrlSet_ComLFO::OnEditBufferLoaded(bank, voice);
    }
    void buttonPressedCtrlSet(int state) override
    {
        ++calls["buttonPressedCtrlSet"];
        CtrlSet_ComLFO::buttonPressedCtrlSet(state);
    }
    void slotEmpty(int value) override
    {
        // The values are kept in call order, duplicates included, because the tempo sync test has
        // to tell a write of 1 then 0 from a write of 0 then 1.
        tempoSyncSeen.append(value);
        CtrlSet_ComLFO::slotEmpty(value);
    }

    void clearCounts()
    {
        calls.clear();
        tempoSyncSeen.clear();
    }

    // Keyed by slot name. Reading a slot that was not called inserts 0, so a comparison with 1
    // fails cleanly instead of throwing.
    std::map<std::string, int> calls;
    QList<int> tempoSyncSeen;
};

void sendMouse(QWidget& widget, QEvent::Type type, QPoint pos)
{
    // The buttons argument is the state after the event: a release leaves none held, while a press
    // and a move still hold the left one, which makes the sequence a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent delivers synchronously, so the widget's handler has run by the time this returns
    // and the event can live on the stack.
    QCoreApplication::sendEvent(&widget, &event);
}

// Flattens both switch tables, controller sets first, keeping the element order within a row. Six
// rows and three rows of four elements give the 36 names that the compare mode test asserts.
QList<const char*> allSwitches()
{
    QList<const char*> names;
    for (const SwitchRow& row : kCtrlSetSwitches)
        names.append({row.begin(), row.end()});
    for (const SwitchRow& row : kLFOSwitches)
        names.append({row.begin(), row.end()});
    return names;
}

// The base fixture supplies the window, the document, the recorded messages and the bind, read,
// write and settle steps. Tests start unbound, so each one decides when bind runs.
struct CtrlSetComLFOBehaviourTest : ShippedWindowFixture<CountingWindow> {
    COnOffButton* button(const char* name) const { return control<COnOffButton>(name); }

    // Every switch shows its element's bit.
    void expectSwitchesShowTheParameters()
    {
        // A row's index is the bit number and its column is the element. With 0x41 in element 1,
        // row 0 must be on and rows 1 to 5 off; bit 6 lies past the last row and is not looked at.
        const auto expect = [this](const char* address, std::span<const SwitchRow> rows) {
            for (int element = 0; element < kElements; ++element) {
                const int value = read(address, element);
                for (std::size_t bit = 0; bit < rows.size(); ++bit)
                    EXPECT_EQ(button(rows[bit][element])->isOn(), ((value >> bit) & 1) != 0) << rows[bit][element];
            }
        };
        expect(kCtrlBoxSwAddress, kCtrlSetSwitches);
        expect(kLFOBoxSwAddress, kLFOSwitches);
    }
};

TEST_F(CtrlSetComLFOBehaviourTest, APressWritesItsElementsBitAndKeepsTheOthers)
{
    bind();
    // 0x41 sets bits 0 and 6. Element indices count from 0 while control names count from 1, so
    // index 1 is shown by the CSetEl2 switches, and of those just the one for set 1 lights up.
    write(kCtrlBoxSwAddress, 0x41, 1);
    for (int set = 0; set < 6; ++set)
        EXPECT_EQ(button(kCtrlSetSwitches[set][1])->isOn(), set == 0) << set;
    expectSwitchesShowTheParameters();

    // Set 3 on, then set 1 off: bit 6, which no switch shows, stays.
    const std::pair<const char*, int> presses[] = {{"CSetEl2_3", 0x45}, {"CSetEl2", 0x44}};
    // The second press builds on the first, so the order matters: 0x41 with bit 2 added is 0x45,
    // and 0x45 with bit 0 removed is 0x44. Bit 6 survives both, which shows that the press edits
    // the stored value and does not rebuild it from the switches.
    for (const auto& [name, value] : presses) {
        proxy.clear();
        window->calls.clear();
        button(name)->click();
        // The message is a fixed head, the element's whole new value as one data byte, and the end
        // byte F7. The values stay below 0x80, as a data byte inside a system exclusive message
        // must.
        const QByteArray message = QByteArray::fromHex("F07D104B410118") + char(value) + char(0xF7);
        EXPECT_EQ(proxy.messages(), QList<QByteArray>{message}) << name;
        EXPECT_EQ(window->calls["buttonPressedCtrlSet"], 1) << name;
        EXPECT_EQ(read(kCtrlBoxSwAddress, 1), value) << name;
    }
}

TEST_F(CtrlSetComLFOBehaviourTest, AChangeOfOneElementsLFOSwitchesResetsAllTwelve)
{
    bind();
    // Element 1's switches made to lie, quietly.
    for (const SwitchRow& row : kLFOSwitches) {
        COnOffButton* lying = button(row[0]);
        // With signals blocked, flipping the switch does not reach the window's press handler, so
        // the parameters keep their values and the first element's switches now disagree with
        // them.
        const QSignalBlocker quiet(lying);
        lying->setOn(!lying->isOn());
    }
    // The exclusive or flips bit 1 whatever it held, so the write is a real change. It goes to the
    // last element while the wrong switches belong to the first, so refreshing the changed element
    // alone would leave them wrong and fail the check below.
    write(kLFOBoxSwAddress, read(kLFOBoxSwAddress, 3) ^ 0x2, 3);
    expectSwitchesShowTheParameters();
}

TEST_F(CtrlSetComLFOBehaviourTest, APressBeforeBindingOnlyTogglesTheSwitch)
{
    COnOffButton* set3 = button("CSetEl2_3");
    // The starting state is remembered, not assumed, since the test cares just that the click
    // inverts it.
    const bool shown = set3->isOn();
    set3->click();
    EXPECT_NE(set3->isOn(), shown);
    EXPECT_TRUE(proxy.messages().isEmpty());
    // Binding has to replace the state left by the click with the one the parameters hold.
    bind();
    expectSwitchesShowTheParameters();
}

TEST_F(CtrlSetComLFOBehaviourTest, TheControlsSendTheirParameters)
{
    bind();
    // The byte before F7 is the radio's value, 06 for an FC1 radio.
    control<CRadioButton>("CSetFC1_3")->click();
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex("F07D104B40050A06F7")});

    auto* dial = control<CDial>("cDial1");
    auto* slider = control<CTextSlider>("CCtrlDepth");
    ASSERT_TRUE(dial && slider);
    const int start = dial->value();
    // Picks a value other than the current one, because setting a dial to the value it already has
    // would be no change for the slider to follow.
    dial->setValue(start == 90 ? 80 : 90);
    // The controls are tested in both directions, dial to slider here and slider to dial below.
    // Waiting allows for an update that does not arrive inside setValue itself.
    EXPECT_TRUE(waitFor([&] { return slider->value() == dial->value(); }));
    slider->setValue(100);
    EXPECT_TRUE(waitFor([&] { return dial->value() == 100; }));
}

TEST_F(CtrlSetComLFOBehaviourTest, CompareModeLocksTheSwitchesAndPopupsButNotTheUserLFOButtonOrTheGraph)
{
    bind();
    const QList<CPopup*> popups = window->findChildren<CPopup*>();
    ASSERT_EQ(popups.size(), 17);
    const QList<const char*> switches = allSwitches();
    // These are the on/off buttons apart from cOnOffButton1, which is checked separately because
    // it has to stay usable.
    ASSERT_EQ(switches.size(), 36);
    CCommonLFO* graph = window->graph();

    doc->setCompareMode(true);
    settle();
    ASSERT_TRUE(doc->compareMode());
    for (const char* name : switches)
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    for (const CPopup* popup : popups)
        EXPECT_FALSE(popup->isEnabled()) << popup->objectName().toStdString();
    EXPECT_TRUE(button("cOnOffButton1")->isEnabled());
    EXPECT_TRUE(graph->isEnabled());
    // The graph stays enabled as a widget, so its locked state has to be seen in other ways: by
    // the grey of its recorded lines and by a drag that sends nothing.
    RecordingPaintDevice device(graph->width(), graph->height());
    {
        QPainter painter(&device);
        graph->renderGraph(painter);
    }
    // A fatal check, since the third line is taken by index further down.
    ASSERT_EQ(device.lines.size(), 8);
    for (const RecordingPaintDevice::Line& line : device.lines)
        EXPECT_EQ(line.colour, QColor(128, 128, 128));
    proxy.clear();
    // The drag starts at the end point of this line, where a grab would take hold, and moves ten
    // pixels to the right. The messages are cleared beforehand so that anything recorded comes
    // from the drag.
    const QLine fadeIn = device.lines[2].line;
    sendMouse(*graph, QEvent::MouseButtonPress, fadeIn.p2());
    sendMouse(*graph, QEvent::MouseMove, fadeIn.p2() + QPoint(10, 0));
    sendMouse(*graph, QEvent::MouseButtonRelease, fadeIn.p2() + QPoint(10, 0));
    EXPECT_TRUE(proxy.messages().isEmpty());

    // Leaving compare mode must release the same switches and popups that entering it locked.
    doc->setCompareMode(false);
    settle();
    for (const char* name : switches)
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    for (const CPopup* popup : popups)
        EXPECT_TRUE(popup->isEnabled()) << popup->objectName().toStdString();
}

TEST_F(CtrlSetComLFOBehaviourTest, TheCaptionFollowsTheVoiceAndItsDirtyFlag)
{
    EXPECT_EQ(window->windowTitle(), QLatin1String(CtrlSetComLFOForms::kDesignCaption));
    bind();
    const QString caption = QStringLiteral("Normal - ") + doc->getEditVoiceName() + QStringLiteral(" - CtrlSet/ComLFO");
    // An empty name would let the caption comparison pass without showing that the voice's name is
    // used.
    EXPECT_FALSE(doc->getEditVoiceName().isEmpty());
    EXPECT_EQ(window->windowTitle(), caption);
    doc->setEditBufferDirty(true);
    EXPECT_EQ(window->windowTitle(), caption + QLatin1Char('*'));
    {
        // The document becomes clean without telling the window, so the asterisk can go away just
        // through the voiceStored signal that follows.
        const QSignalBlocker quiet(doc);
        doc->setEditBufferDirty(false);
    }
    emit doc->voiceStored(0, 0);
    EXPECT_EQ(window->windowTitle(), caption);
}

TEST_F(CtrlSetComLFOBehaviourTest, ALoadedVoiceRewritesTempoSyncWithoutMIDIOrDirt)
{
    const char* const tempoSync = "FEkNormalCommonLFO/kNrmComLFOTempoSync";
    bind();
    struct Case {
        int tempoSync;
        bool dirty;
        QList<int> written;
    };
    // The slot must see the opposite value first and the stored one second: 0 gives 1 then 0, and
    // 1 gives 0 then 1. One case is clean and one dirty, so a reload that forced the flag either
    // way would fail in one of them.
    for (const Case& c : {Case{0, false, {1, 0}}, Case{1, true, {0, 1}}}) {
        write(tempoSync, c.tempoSync);
        // The flag is set after the parameter is written, so that the write cannot disturb the
        // state under test.
        doc->setEditBufferDirty(c.dirty);
        settle();
        proxy.clear();
        window->tempoSyncSeen.clear();
        emit doc->editBufferLoaded(0, 0);
        settle();
        EXPECT_EQ(window->tempoSyncSeen, c.written) << c.tempoSync;
        EXPECT_TRUE(proxy.messages().isEmpty()) << c.tempoSync;
        EXPECT_EQ(doc->isEditBufferDirty(), c.dirty) << c.tempoSync;
        EXPECT_EQ(read(tempoSync), c.tempoSync);
    }
}

TEST_F(CtrlSetComLFOBehaviourTest, BindingTwiceLeavesOneSetOfNotifiersAndOneCallPerSignal)
{
    bind();
    window->connectMemAPI();
    settle();
    // Nine notifiers in total; a second binding that added to the first would leave eighteen.
    // Looking at direct children leaves out notifiers that belong to the controls.
    EXPECT_EQ(window->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly).size(), 4 + 4 + 1);
    // The reload itself writes and so dirties and cleans the buffer: each
    // signal is counted on its own.
    const std::pair<const char*, std::function<void()>> links[] = {
        {"OnEnterCompareMode", [this] { emit doc->enterCompareMode(false); }},
        {"OnEditVoiceNameChanged", [this] { emit doc->editVoiceNameChanged(QStringLiteral("Other"), 0); }},
        {"OnDirty", [this] { emit doc->onDirty(false); }},
        {"OnVoiceStored", [this] { emit doc->voiceStored(0, 0); }},
        {"OnEditBufferLoaded", [this] { emit doc->editBufferLoaded(0, 0); }},
    };
    // The exact count matters: 2 would mean that the second binding connected the signal again, 0
    // that it dropped the connection.
    for (const auto& [slot, emitSignal] : links) {
        window->calls.clear();
        emitSignal();
        EXPECT_EQ(window->calls[slot], 1) << slot;
    }
    window->calls.clear();
    proxy.clear();
    // A doubled connection would toggle the bit twice or send twice, so both the slot calls and
    // the messages are counted.
    button("CSetEl3_2")->click();
    EXPECT_EQ(window->calls["buttonPressedCtrlSet"], 1);
    EXPECT_EQ(proxy.messages().size(), 1);
}

TEST_F(CtrlSetComLFOBehaviourTest, WithoutAMemoryInterfaceNothingIsBound)
{
    window->connectMemAPI();
    // The slots are called directly, with bind never run. They have to cope with the absent
    // interface and leave the switches enabled and the caption as designed.
    window->OnEnterCompareMode(true);
    window->OnEditBufferLoaded(-1, -1);
    EXPECT_TRUE(window->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_TRUE(button("CSetEl1")->isEnabled());
    EXPECT_EQ(window->windowTitle(), QLatin1String(CtrlSetComLFOForms::kDesignCaption));
}

} // namespace
