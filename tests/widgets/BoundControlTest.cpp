/*
 * Runs the same checks on seven kinds of bound control: what an edit writes, what an outside
 * change shows, and what happens with an unresolved address, an empty address, an unknown
 * operation number and a disabling edit state. The table kBound describes one class per row and
 * the tests loop over it, so a further class takes a row and not a further test. makeAll() gives
 * each row its own parameter, builds the control, sets its address and binds last. The tests then
 * compare what the control shows with the writes recorded by the fake api.
 */
#include "tests/widgets/BoundControlFixture.h"
#include "widgets/CDial.h"
#include "widgets/CFader.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include <QButtonGroup>
#include <QFrame>

#include <functional>

namespace {

// One bound class: how to make it, a gesture that edits it, the value that
// gesture writes (parameter range 0 to 3, starting at 0), and whether it
// shows a given value.
struct BoundCase {
    const char* className;
    std::function<QWidget*(QWidget*)> make;
    std::function<void(QWidget*)> edit;
    // Depends on the class: a switch going on writes the top of the range, 3, and the radio writes
    // the value it stands for, 2.
    int written;
    std::function<bool(QWidget*, int)> shows;
};

// The radio under test is the second in its frame and stands for 2. The first only keeps it
// company and gets no address. The frame is the parent of the group and both radios, so they are
// deleted with it.
QWidget* makeRadio(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    new QButtonGroup(frame);
    new CRadioButton(frame, QStringLiteral("first"));
    auto* radio = new CRadioButton(frame, QStringLiteral("second"));
    radio->setRadioValue(2);
    return radio;
}

const BoundCase kBound[] = {
    {"CDial",
     [](QWidget* p) { return new CDial(p, QStringLiteral("dial")); },
     [](QWidget* w) { static_cast<CDial*>(w)->setValue(1); },
     1,
     [](QWidget* w, int v) { return static_cast<CDial*>(w)->value() == v; }},
    {"CTextSlider",
     [](QWidget* p) { return new CTextSlider(p, QStringLiteral("slider")); },
     [](QWidget* w) { static_cast<CTextSlider*>(w)->setValue(1); },
     1,
     [](QWidget* w, int v) { return static_cast<CTextSlider*>(w)->value() == v; }},
    {"CFader",
     [](QWidget* p) { return new CFader(p, QStringLiteral("fader")); },
     [](QWidget* w) { static_cast<CFader*>(w)->setValue(1); },
     1,
     [](QWidget* w, int v) { return static_cast<CFader*>(w)->value() == v; }},
    {"COnOffButton",
     [](QWidget* p) { return new COnOffButton(p, QStringLiteral("switch")); },
     [](QWidget* w) { static_cast<COnOffButton*>(w)->click(); },
     3,
     [](QWidget* w, int v) { return static_cast<COnOffButton*>(w)->isOn() == (v != 0); }},
    {"CPopup",
     [](QWidget* p) { return new CPopup(p, QStringLiteral("popup")); },
     [](QWidget* w) { static_cast<CPopup*>(w)->setSelection(1); },
     1,
     [](QWidget* w, int v) { return static_cast<CPopup*>(w)->currentSelection() == v; }},
    {"CPullDownMenu",
     [](QWidget* p) { return new CPullDownMenu(p, QStringLiteral("menu")); },
     [](QWidget* w) { static_cast<CPullDownMenu*>(w)->setSelection(1); },
     1,
     [](QWidget* w, int v) { return static_cast<CPullDownMenu*>(w)->currentSelection() == v; }},
    {"CRadioButton",
     makeRadio,
     [](QWidget* w) { static_cast<CRadioButton*>(w)->click(); },
     2,
     [](QWidget* w, int v) { return static_cast<CRadioButton*>(w)->isChecked() == (v == 2); }},
};

// Finds the case number from the place of c inside kBound, so c must be a reference into the
// table, not a copy. The first row gives 1 and the seventh, CRadioButton, gives 7.
short elementOf(const BoundCase& c)
{
    return static_cast<short>(&c - kBound + 1);
}

} // namespace

class BoundControls : public BoundControlTest {
protected:
    // One control of every class, each on a parameter of its own (element = case number, param 1).
    void makeAll(bool editable = true)
    {
        for (const BoundCase& c : kBound) {
            const QString name = QStringLiteral("k%1/kParam").arg(elementOf(c));
            addParam(name, elementOf(c), 1, 0, 3, 0);
            // Set before the control exists, so the state is already in place when bind() runs.
            if (!editable)
                api->setEditState(elementOf(c), 1, 0, true, false);
            QWidget* control = c.make(window);
            dynamic_cast<TMemProxy*>(control)->setNamedAddress(QStringLiteral("00") + name);
            controls.append(control);
        }
        bind();
    }

    // After makeAll() an index here is also the row index in kBound; the tests pair control and
    // case that way.
    QList<QWidget*> controls;
};

TEST_F(BoundControls, AnEditWritesOnceAsAUserEdit)
{
    makeAll();
    for (const BoundCase& c : kBound) {
        SCOPED_TRACE(c.className);
        QWidget* control = controls.at(static_cast<int>(&c - kBound));
        // The record of writes grows through the whole loop, so the count is taken afresh for each
        // case.
        const qsizetype before = api->writes().size();
        c.edit(control);
        ASSERT_EQ(api->writes().size(), before + 1);
        EXPECT_EQ(api->writes().last(), (FakeMemAPI::Write{elementOf(c), 1, 0, c.written}));
        EXPECT_EQ(api->actions.last(), IMemAPI::kUserEdit);
        // The edit comes back through the task before a later change does;
        // the refreshes it causes write nothing.
        changeFromOutside(elementOf(c), 1, 0);
        EXPECT_TRUE(waitFor([&] { return c.shows(control, 0); }));
        EXPECT_EQ(api->writes().size(), before + 2);
    }
}

TEST_F(BoundControls, AChangeFromOutsideRefreshesWithoutWriting)
{
    makeAll();
    for (const BoundCase& c : kBound) {
        SCOPED_TRACE(c.className);
        QWidget* control = controls.at(static_cast<int>(&c - kBound));
        EXPECT_TRUE(c.shows(control, 0));
        // 2 changes the display of every row: it differs from the starting 0, turns the switch on
        // because it is not zero, and is the radio's own value.
        changeFromOutside(elementOf(c), 1, 2);
        EXPECT_TRUE(waitFor([&] { return c.shows(control, 2); }));
    }
    // Pending events run first, so that a write caused by a late refresh would still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(api->writes().size(), std::size(kBound)); // only the outside writes
}

TEST_F(BoundControls, AnUnresolvedAddressHidesAndAnEmptyOneBindsNothing)
{
    // Controls are added in pairs: even indexes hold the unresolved one, odd indexes the empty
    // one. The loop below steps by 2 for that reason.
    for (const BoundCase& c : kBound) {
        QWidget* unresolved = c.make(window);
        dynamic_cast<TMemProxy*>(unresolved)->setNamedAddress(QStringLiteral("00kNo/kSuch"));
        QWidget* empty = c.make(window);
        controls << unresolved << empty;
    }
    bind();
    for (qsizetype i = 0; i < controls.size(); i += 2) {
        SCOPED_TRACE(controls.at(i)->metaObject()->className());
        EXPECT_TRUE(controls.at(i)->isHidden());
        EXPECT_FALSE(controls.at(i + 1)->isHidden());
        EXPECT_FALSE(dynamic_cast<TMemProxy*>(controls.at(i + 1))->memAPIReady());
    }
}

TEST_F(BoundControls, AnOperationNumberOutsideTheProtocolIsIgnored)
{
    makeAll();
    for (const BoundCase& c : kBound)
        api->addParam(elementOf(c), 1, 0, 0, 3, 2); // changed without telling the controls
    for (const BoundCase& c : kBound) {
        SCOPED_TRACE(c.className);
        QWidget* control = controls.at(static_cast<int>(&c - kBound));
        auto* proxy = dynamic_cast<TMemProxy*>(control);
        // The parameter already holds 2, so a control that took this number for a refresh would
        // show 2 instead of 0. The kRefresh below then proves that process() does reach the
        // control.
        proxy->process(nullptr, kResetToAltDefault + 1, 0);
        EXPECT_TRUE(c.shows(control, 0));
        proxy->process(nullptr, kRefresh, 0);
        EXPECT_TRUE(c.shows(control, 2));
    }
    EXPECT_TRUE(api->writes().isEmpty());
}

TEST_F(BoundControls, AnEditStateThatDisablesGreysEveryClass)
{
    makeAll(false);
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_FALSE(control->isEnabled());
        // Disabled must not turn into hidden, which is the answer to an unresolved address.
        EXPECT_FALSE(control->isHidden());
    }
    EXPECT_TRUE(api->writes().isEmpty());
}
