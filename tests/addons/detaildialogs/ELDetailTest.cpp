// The element detail form: its widget table as built, and editor 3 in its
// window bound to the memory interface on the shipped set (channel, caption,
// wave label and wave list, rows out of use, focus, EQ rows), plus what the
// form does on its own over the fake memory interface.
#include "addons/detaildialogs/forms/ELDetailForm.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TMemProxy.h"
#include "tests/addons/detaildialogs/ELDetailFixture.h"
#include "tests/support/FakeMemAPI.h"
#include "widgets/CFader.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using ELDetailTest = ELDetailFixture<>;

// The EQ rows, and which of them each EQ type shows: types 2 to 5 none.
constexpr const char* kEQRows[] = {"cTextSlider456",
                                   "cTextSlider458",
                                   "cTextSlider460",
                                   "cTextSlider462",
                                   "cTextSlider464"}; // freq 1, gain 1, freq 2, gain 2, resonance
// Each list holds one flag per entry of kEQRows, in the same order, since the tests index both
// with the same number; a new row needs a flag in every list. Lookups by at() throw for a type
// that has no entry here.
const std::map<int, std::vector<bool>> kEQRowsShown = {
    {0, {true, true, true, true, false}},
    {1, {true, true, false, false, true}},
    {2, {false, false, false, false, false}},
    {3, {false, false, false, false, false}},
    {4, {false, false, false, false, false}},
    {5, {false, false, false, false, false}},
};

// The address lives in the TMemProxy side of a control, which a QWidget pointer reaches only by a
// cross-cast at run time. The result is empty for a null pointer, for a widget that is no proxy
// and for a proxy that has no address.
QString addressOf(const QWidget* control)
{
    const auto* proxy = dynamic_cast<const TMemProxy*>(control);
    return proxy ? proxy->namedAddress() : QString();
}

// Counts descendants whose own class is the named one. findChildren<T>() alone would also return
// subclasses, so the counts per widget kind would overlap.
int countExactly(const QWidget& root, const char* className)
{
    int count = 0;
    for (const QWidget* child : root.findChildren<QWidget*>())
        count += qstrcmp(child->metaObject()->className(), className) == 0;
    return count;
}

// Delivers the press and the release directly to the widget, so each handler has run by the time
// this returns and neither a shown window nor an event loop is needed. The point is the centre: a
// widget of 80 by 20 is hit at 40, 10.
void click(QWidget* widget, Qt::MouseButton button)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The buttons argument is the state after the event: the press lists the button as held, the
    // release lists none.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Translates every text of the form's context by marking it.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string means "no translation" to Qt, which then falls back to the source text, so
        // other contexts keep their texts.
        return qstrcmp(context, "ELDetail") == 0 ? QStringLiteral("~") + QString::fromLatin1(source) : QString();
    }
    // A QTranslator that has loaded no file reports itself empty, and installTranslator() then
    // returns false. This one makes its texts in code and has to say that it has some.
    bool isEmpty() const override { return false; }
};

// The form bound to the fake memory interface, as the frame binds it.
class BoundELDetail : public ELDetail {
public:
    explicit BoundELDetail(IMemAPI* api) : m_api(api) {}
    // The override takes effect only once the ELDetail constructor has finished, so binding waits
    // for an explicit connectMemAPI(). The pointer is borrowed: the tests let the form go out of
    // scope before they release the interface.
    IMemAPI* memapi() const override { return m_api; }

private:
    IMemAPI* m_api;
};

TEST_F(ELDetailTest, BuildsItsWidgetTableAtAFixedSize)
{
    EXPECT_EQ(window->minimumSize(), QSize(487, 339));
    EXPECT_EQ(window->maximumSize(), QSize(487, 339));
    auto* tabs = widget<QTabWidget>("tabWidget2");
    ASSERT_NE(tabs, nullptr);
    QStringList titles;
    for (int page = 0; page < tabs->count(); ++page)
        titles << tabs->tabText(page);
    EXPECT_EQ(titles, QStringList({"OSC", "PITCH", "FILTER EG", "FILTER SCALE", "AMP EG", "AMP SCALE", "LFO"}));
    int frames = 0;
    // QLabel is itself a QFrame, so the search returns labels too; the exact class name leaves
    // just the group frames, which must also be sunken boxes.
    for (const QFrame* frame : window->findChildren<QFrame*>())
        frames += qstrcmp(frame->metaObject()->className(), "QFrame") == 0 && frame->frameShape() == QFrame::Box
                  && frame->frameShadow() == QFrame::Sunken;
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(countExactly(*window, "CTextSlider"), 110);
    EXPECT_EQ(countExactly(*window, "CFader"), 110);
    EXPECT_EQ(countExactly(*window, "CPopup"), 3);
    EXPECT_EQ(countExactly(*window, "CHotspotLabel"), 1);
    EXPECT_EQ(countExactly(*window, "QLabel"), 122);
}

TEST_F(ELDetailTest, ShowsEveryCellButSevenEachPairedOnOneAddress)
{
    int visible = 0;
    for (const CTextSlider* box : window->findChildren<CTextSlider*>()) {
        // isHidden() reads the widget's own flag, so cells on tab pages that are not in front
        // still count as shown.
        if (box->isHidden())
            continue;
        ++visible;
        // A value box's fader bears the next number in its name.
        const QString faderName = QStringLiteral("cFader%1").arg(box->objectName().mid(11).toInt() + 1);
        // The prefix "cTextSlider" has 11 characters, so cTextSlider456 yields 456 and the fader
        // looked up is cFader457.
        const auto* fader = window->findChild<CFader*>(faderName);
        ASSERT_NE(fader, nullptr) << qPrintable(faderName);
        EXPECT_FALSE(fader->isHidden()) << qPrintable(faderName);
        EXPECT_EQ(addressOf(fader), addressOf(box)) << qPrintable(faderName);
    }
    // 103 cells are in use; the EQ type hides the EQ rows it has no use for.
    const auto& eqShown = kEQRowsShown.at(read("FEkNormalElementEQ/kNrmElmEQType", kChannel));
    // The 103 are the 110 boxes less the seven taken out of use. EQ type 0 hides one more row and
    // leaves 102, type 1 hides two and leaves 101, and types 2 to 5 hide all five and leave 98.
    EXPECT_EQ(visible, 103 - std::count(eqShown.begin(), eqShown.end(), false));
    // Six pairs from init() and the eight labels that show their address.
    EXPECT_EQ(form->addressLookupTable().size(), 14);
}

TEST_F(ELDetailTest, EditsItsElementsChannelUnderItsCaption)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Element 3 Detail"));
    // The notifiers, the form's and the population helper's, too.
    int boundControls = 0;
    // The search covers QObject, not QWidget, because notifiers are proxies without being widgets.
    // Their channel is checked like that of the controls, but only widgets enter the count.
    for (QObject* object : window->findChildren<QObject*>()) {
        auto* proxy = dynamic_cast<TMemProxy*>(object);
        if (!proxy || !proxy->namedAddress().startsWith(QLatin1String("FE")))
            continue;
        boundControls += object->isWidgetType();
        EXPECT_EQ(proxy->channel, kChannel) << qPrintable(object->objectName());
    }
    // Value box and fader of the 103 cells in use and the two popups.
    EXPECT_EQ(boundControls, 2 * 103 + 2);
}

TEST_F(ELDetailTest, WaveLabelShowsTheElementsWaveAndAsksForItsList)
{
    // A notifier of the test's own supplies the address parts and the current value, so the
    // expected text comes from the memory interface and not from the form.
    CSimpleNotifier* wave = CSimpleNotifier::Create(
        *api, &owner, QStringLiteral("FEkNormalElement/kNrmElmWaveNumber"), kChannel, nullptr, nullptr, nullptr);
    QString expected;
    QPixmap picture;
    api->MAPI_getDisplayStringForValue(
        wave->channel, 0, &expected, &picture, wave->getValue(), 0, wave->element, wave->param);
    delete wave;
    auto* label = widget<CHotspotLabel>("cWaveLabel453");
    ASSERT_NE(label, nullptr);
    // Without this, a blank label would match a blank expected text and pass.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(label->text(), expected);

    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Cleared for each button, so the comparison below demands exactly one request per click.
        cs.opens.clear();
        click(label, button);
        EXPECT_EQ(cs.opens, QList<FakeClientServices::EditorKey>({{QUuid(DialogsModule::guid), 44}})) << button;
    }
}

TEST_F(ELDetailTest, HidesTheWaveTypeAndTheRowsOutOfUse)
{
    EXPECT_TRUE(widget<CPopup>("waveSelect")->isHidden());
    EXPECT_TRUE(widget<QLabel>("textLabel495_2")->isHidden());
    EXPECT_TRUE(addressOf(widget<CPopup>("waveSelect")).isEmpty());
    for (const FormInitAdjustment& row : ELDetailTables::kRowsOutOfUse) {
        auto* control = widget<QWidget>(row.control);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isHidden()) << row.control;
        // Rows with another action only have to be hidden; nothing is asked of their address.
        if (row.action == FormAdjustment::HideUnbind) {
            EXPECT_TRUE(addressOf(control).isEmpty()) << row.control;
        }
    }
}

TEST_F(ELDetailTest, FocusSkipsTheRowsOutOfUse)
{
    const std::pair<const char*, const char*> links[] = {
        {"cFader719", "cTextSlider722"}, {"cFader521", "cTextSlider524"}, {"cFader481", "cTextSlider486"}};
    // nextInFocusChain() gives the direct successor even if it is hidden, so equality proves that
    // the chain itself was re-linked, and not just that Tab would pass over hidden controls.
    for (const auto& [from, to] : links)
        EXPECT_EQ(widget<QWidget>(from)->nextInFocusChain(), widget<QWidget>(to)) << from;
}

// The wave label is rewritten before the pages are refreshed, and once.
TEST_F(ELDetailTest, WaveChangeRewritesTheLabelThenUpdatesThePagesOnce)
{
    auto* label = widget<CHotspotLabel>("cWaveLabel453");
    const QString before = label->text();
    const int wave = read("FEkNormalElement/kNrmElmWaveNumber", kChannel);
    QStringList labelAtUpdate;
    // The label is sampled inside the signal: one sample means one update, a text unlike the old
    // one means the label was rewritten first, and the last check shows that it did not change
    // afterwards. The next wave must have a different display text for this to hold.
    QObject::connect(form, &ELDetail::signalUpdateTabs, [&] { labelAtUpdate << label->text(); });
    write("FEkNormalElement/kNrmElmWaveNumber", wave + 1, kChannel);
    ASSERT_EQ(labelAtUpdate.size(), 1);
    EXPECT_NE(labelAtUpdate.front(), before);
    EXPECT_EQ(label->text(), labelAtUpdate.front());
}

TEST_F(ELDetailTest, EQRowsFollowTheEQType)
{
    // All types run on the same window, so rows must come back as well as go: from type 0 to type
    // 1 the second frequency and gain disappear while resonance appears.
    for (const auto& [type, expected] : kEQRowsShown) {
        write("FEkNormalElementEQ/kNrmElmEQType", type, kChannel);
        for (std::size_t row = 0; row < expected.size(); ++row)
            EXPECT_EQ(!widget<CTextSlider>(kEQRows[row])->isHidden(), expected[row])
                << "type " << type << " " << kEQRows[row];
    }
}

TEST(ELDetailFormTest, KeyOnSyncAndAddressesStayUnderATranslation)
{
    MarkingTranslator translator;
    // The translator is installed only while the first form is constructed, which leaves the
    // second as the untranslated reference.
    QCoreApplication::installTranslator(&translator);
    ELDetail translated;
    QCoreApplication::removeTranslator(&translator);
    ELDetail plain;
    EXPECT_EQ(translated.windowTitle(), QStringLiteral("~Element Detail"));
    EXPECT_EQ(translated.findChild<QLabel*>("textLabel793")->text(), QStringLiteral("Key On Sync"));
    EXPECT_EQ(translated.findChild<QLabel*>("textLabel496")->text(), QStringLiteral("~Level"));
    // Addresses are compared by object name, because an address that went through translation
    // would gain the mark and no longer name a parameter.
    for (const CTextSlider* box : plain.findChildren<CTextSlider*>())
        EXPECT_EQ(addressOf(translated.findChild<CTextSlider*>(box->objectName())), addressOf(box));
    EXPECT_EQ(translated.addressLookupTable(), plain.addressLookupTable());
    EXPECT_EQ(plain.objectName(), QStringLiteral("ELDetail"));
}

TEST(ELDetailFormTest, ElementZeroBindsNothingButStillSignals)
{
    auto* api = new FakeMemAPI;
    {
        // No element is set here, so the channel, one less than the element, is announced as -1.
        // The log pins the order too: channel, notifier addresses, initialise, update.
        BoundELDetail form(api);
        QStringList log;
        QObject::connect(
            &form, &ELDetail::signalSetEditChannel, [&](int c) { log << QStringLiteral("channel %1").arg(c); });
        QObject::connect(&form, &ELDetail::signalRegisterNotifier, [&](const QString& address, bool flush) {
            log << address + (flush ? QStringLiteral(" true") : QStringLiteral(" false"));
        });
        QObject::connect(&form, &ELDetail::signalInitialise, [&] { log << QStringLiteral("initialise"); });
        QObject::connect(&form, &ELDetail::signalUpdateTabs, [&] { log << QStringLiteral("update tabs"); });
        form.connectMemAPI();
        EXPECT_EQ(log,
                  QStringList({"channel -1",
                               "FEkNormalElementEQ/kNrmElmEQType false",
                               "FEkNormalElementFilter/kNrmElmFilterType false",
                               "FEkNormalElement/kNrmElmWaveNumber true",
                               "initialise",
                               "update tabs"}));
        // Only direct children are searched, since that is where the form keeps its wave notifier;
        // the plain caption and the popup still showing confirm that the steps for a real element
        // were skipped.
        EXPECT_TRUE(form.findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly).isEmpty());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Element Detail"));
        EXPECT_FALSE(form.findChild<CPopup*>("waveSelect")->isHidden());
    }
    api->Release();
}

// A second binding leaves one notifier writing the wave label.
TEST(ELDetailFormTest, SecondBindingReplacesTheWaveNotifier)
{
    auto* api = new FakeMemAPI;
    {
        BoundELDetail form(api);
        // A real element is needed, because element zero creates no wave notifier to replace.
        form.setElement(2);
        form.connectMemAPI();
        form.connectMemAPI();
        // No event loop runs between the bindings, so the first notifier must be gone from the
        // form at once; one merely scheduled with deleteLater() would still be found as a child.
        const auto notifiers = form.findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(notifiers.size(), 1);
        EXPECT_EQ(notifiers.front()->namedAddress(), QStringLiteral("FEkNormalElement/kNrmElmWaveNumber"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Element 2 Detail"));
    }
    api->Release();
}

} // namespace
