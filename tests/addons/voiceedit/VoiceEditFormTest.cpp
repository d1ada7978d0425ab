// The voice edit form built from its tables: the widgets and their classes,
// the texts and named addresses, the connections among the controls, the
// layout steps, and the binding to a memory interface.
#include "addons/voiceedit/VoiceEditForm.h"

#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/voiceedit/forms/VoiceEditWindowForm.h"
#include "memapi/TMemApiLocker.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/VoiceEditFixture.h"
#include "tests/support/WaitFor.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace VoiceEditForms;

// Gives the class name in the form that QObject::inherits() takes. Page frames and groups have no
// class of their own and leave the switch to become a plain QFrame. Because inherits() also
// accepts base classes, a control of a derived class passes too.
const char* classOf(FormKind kind)
{
    switch (kind) {
    case FormKind::Dial:
        return "CDial";
    case FormKind::OnOffButton:
        return "COnOffButton";
    case FormKind::Popup:
        return "CPopup";
    case FormKind::TextSlider:
        return "CTextSlider";
    case FormKind::RadioButton:
        return "CRadioButton";
    case FormKind::PixmapSwitcher:
        return "CPixmapSwitcher";
    case FormKind::HotspotLabel:
        return "CHotspotLabel";
    case FormKind::NameEditor:
        return "CNameEditor";
    case FormKind::StateDisplay:
        return "StateDisplayWidget";
    case FormKind::Label:
        return "QLabel";
    case FormKind::PageFrame:
    case FormKind::Group:
    default:
        break;
    }
    return "QFrame";
}

// The constructor builds nothing, so a test can prepare the application first, as the translator
// test does, and then call build() itself. The form is declared last and so is destroyed before
// the window here, but the binding test resets the window first. The form's destructor therefore
// must not rely on its widgets being alive.
class VoiceEditFormTest : public testing::Test {
protected:
    void build() { form.build(window.get()); }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    VoiceEditForm form;
};

TEST_F(VoiceEditFormTest, BuildsTheWindowThreePagesAndEveryControlOfTheTables)
{
    build();
    EXPECT_EQ(window->objectName(), QStringLiteral("VoiceEdit"));
    // Equal minimum and maximum sizes keep the user from resizing the window, which has to match
    // the 653 x 416 backgrounds.
    EXPECT_EQ(window->minimumSize(), QSize(653, 416));
    EXPECT_EQ(window->maximumSize(), QSize(653, 416));
    EXPECT_EQ(window->size(), QSize(653, 416));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Form1"));
    QStackedWidget* stack = form.widgetStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->objectName(), QStringLiteral("widgetStack"));
    EXPECT_EQ(stack->geometry(), QRect(0, 0, 653, 416));
    ASSERT_EQ(stack->count(), 3);
    int controls = 0;
    for (const FormPage& page : kPages) {
        // The stackId of a page serves as its index in the stack, so the ids have to be 0 to 2 for
        // the three pages asserted above.
        QWidget* pageWidget = stack->widget(page.stackId);
        ASSERT_NE(pageWidget, nullptr);
        EXPECT_EQ(pageWidget->objectName(), QLatin1String(page.pageName));
        // The frame has to be the first child of its page. For a page without children value(0)
        // gives a null pointer, which the assertion below reports.
        auto* frame = qobject_cast<QFrame*>(pageWidget->children().value(0));
        ASSERT_NE(frame, nullptr) << page.pageName;
        EXPECT_EQ(frame->objectName(), QLatin1String(page.frameName));
        EXPECT_EQ(frame->geometry(), QRect(0, 0, 653, 416));
        for (const FormRow& row : page.rows) {
            QWidget* control = form.find(QString::fromLatin1(row.name));
            ASSERT_NE(control, nullptr) << row.name;
            EXPECT_TRUE(control->inherits(classOf(row.kind))) << row.name << " is no " << classOf(row.kind);
            // A row's rectangle is relative to its parent. A radio button counts from its group,
            // for example, so the geometry on the next line means the right place only under the
            // right parent.
            EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(row.parent)) << row.name;
            EXPECT_EQ(control->geometry(), QRect(row.rect.x, row.rect.y, row.rect.w, row.rect.h)) << row.name;
            ++controls;
        }
    }
    // The loop checks only the rows it finds. The total makes sure that a row lost from a table
    // does not pass unnoticed.
    EXPECT_EQ(controls, 210);
}

TEST_F(VoiceEditFormTest, KindDefaultsComeFirstThenTheRow)
{
    build();
    auto* volume = form.get<CDial>("AmpVolumeNormal");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume, form.find(QStringLiteral("AmpVolumeNormal")));
    EXPECT_EQ(volume->minimum(), 0);
    EXPECT_EQ(volume->maximum(), 127);
    EXPECT_EQ(volume->pageStep(), 10);
    EXPECT_EQ(volume->nSubImages(), 29);
    EXPECT_TRUE(volume->numberToolTip());
    EXPECT_TRUE(volume->isTransparent());
    EXPECT_EQ(volume->focusColor(), QColor(155, 255, 255));
    EXPECT_EQ(volume->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(volume->focusPolicy(), Qt::StrongFocus); // its look has no F
    // The volume dial above shows its number in a tool tip and this one does not, so the setting
    // belongs to the single control and not to the class.
    EXPECT_FALSE(form.get<CDial>("cArpTempoNormal")->numberToolTip());
    EXPECT_EQ(form.get<CDial>("AmpAttNormal")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(form.get<CDial>("AmpAttNormal")->focusPolicy(), Qt::StrongFocus);

    auto* voice = form.get<CPopup>("cPlugVoice");
    EXPECT_EQ(voice->columnsCount(), 5);
    EXPECT_EQ(voice->tableId(), 0);
    EXPECT_NE(voice->cursor().shape(), Qt::PointingHandCursor);
    auto* insA = form.get<CPopup>("CPullDownMenuInsEffTypeANormal");
    EXPECT_EQ(insA->columnsCount(), 7);
    EXPECT_EQ(insA->labelSize(), QSize(77, 18));
    EXPECT_FALSE(insA->labelSizeToContents());
    EXPECT_TRUE(form.get<CPopup>("routingSelectNormal")->labelSizeToContents());
    EXPECT_FALSE(form.get<CPopup>("CPullDownMenuTuningScaleNormal")->isUndoEnable());
    EXPECT_EQ(form.get<CPopup>("CPullDownMenuNormalCat")->font().pointSize(), 8);

    EXPECT_TRUE(form.get<COnOffButton>("cOnOffButtonArpDetailNormal")->isToggleButton());
    EXPECT_TRUE(form.get<COnOffButton>("cOnOffButtonArpDetailNormal")->commandMode());
    EXPECT_FALSE(form.get<COnOffButton>("PortaSwitchNormal")->commandMode());
    EXPECT_EQ(form.get<QWidget>("routingDisplayDrum")->minimumSize(), QSize(40, 85));
    EXPECT_EQ(form.get<QWidget>("routingDisplayDrum")->maximumSize(), QSize(40, 85));
    // These are the numbers that the fixture lists for an element's insertion switch: 0 is Thru, 1
    // is Ins A and 2 is Ins B. A change here has to keep the two in step.
    EXPECT_EQ(form.get<CRadioButton>("el1_efA_btnNormal")->radioValue(), 1);
    EXPECT_EQ(form.get<CRadioButton>("el1_efB_btnNormal")->radioValue(), 2);
    EXPECT_EQ(form.get<CRadioButton>("el1_thru_btnNormal")->radioValue(), 0);

    auto* group = form.get<QFrame>("buttonGroupInsEfSwElm2");
    EXPECT_EQ(group->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(group->windowTitle(), QStringLiteral("buttonGroup5"));
    // One QButtonGroup holds the three radio buttons of an element and makes them exclusive. With
    // a second group the buttons could be checked independently of each other.
    EXPECT_EQ(group->findChildren<QButtonGroup*>().size(), 1);
    EXPECT_EQ(group->findChild<QButtonGroup*>()->buttons().size(), 3);
}

TEST_F(VoiceEditFormTest, TextsTipsAndNamedAddressesOfTheRows)
{
    build();
    EXPECT_EQ(form.get<CPopup>("routingSelectNormal")->text(), QStringLiteral("test"));
    EXPECT_TRUE(form.get<CPopup>("CPullDownMenuInsEffTypeANormal")->text().isEmpty());
    EXPECT_EQ(form.get<CPopup>("PortaPullDownNormal")->toolTip(), QStringLiteral("Time Mode"));
    EXPECT_EQ(form.get<COnOffButton>("cOnOffButtonPortaDetailNormal")->toolTip(),
              QStringLiteral("Open Portamento Detail"));
    int bound = 0;
    for (const FormPage& page : kPages)
        for (const FormRow& row : page.rows) {
            // The cast goes sideways, from the widget to the TMemProxy base of the same object, so
            // it needs dynamic_cast. It gives null for a control that has no such base, which is
            // an error only if its row has an address.
            auto* proxy = dynamic_cast<TMemProxy*>(form.find(QString::fromLatin1(row.name)));
            if (!row.address)
                continue;
            ASSERT_NE(proxy, nullptr) << row.name;
            EXPECT_EQ(proxy->namedAddress(), QLatin1String(row.address)) << row.name;
            ++bound;
        }
    // Of these 157 rows layout() empties seven addresses, which leaves the 150 that the binding
    // test counts.
    EXPECT_EQ(bound, 157);
}

// Translates every text of the form's context, named addresses included, as a
// careless translation file would.
class EverythingTranslator : public QTranslator {
public:
    // Puts ordinary texts in angle brackets, so Hold becomes <Hold>. A text with a slash is taken
    // for an address and answered with the volume's address, which is well formed but wrong for
    // the controls tested. A form that sent its addresses through translation would then show the
    // volume's address on its pan dial.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string tells Qt that this translator has no entry, so texts of other contexts
        // stay as they are.
        if (qstrcmp(context, "VoiceEdit") != 0)
            return QString();
        const QString text = QString::fromLatin1(source);
        if (text.contains(QLatin1Char('/')))
            return QStringLiteral("00kNormalCommon/kNrmComVolume");
        return QStringLiteral("<%1>").arg(text);
    }
    // No file is loaded, so the base class would report the translator as empty and
    // installTranslator() would return false.
    bool isEmpty() const override { return false; }
};

TEST_F(VoiceEditFormTest, ATranslationThatListsAnAddressLeavesTheBinding)
{
    EverythingTranslator translator;
    // The translator is in place only while build() runs, so the brackets expected below prove
    // that the texts were fetched through translation during the build.
    QCoreApplication::installTranslator(&translator);
    build();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("<Form1>"));
    EXPECT_EQ(form.get<CPopup>("CPullDownMenuArpTypeNormal")->toolTip(), QStringLiteral("<Hold>"));
    EXPECT_EQ(form.get<CPopup>("routingSelectNormal")->text(), QStringLiteral("<test>"));
    EXPECT_EQ(form.get<QFrame>("buttonGroupInsEfSwElm1")->windowTitle(), QStringLiteral("<buttonGroup2>"));
    EXPECT_EQ(form.get<CPopup>("CPullDownMenuArpTypeNormal")->namedAddress(),
              QStringLiteral("00kNormalCommonExtra/kNrmComARPHold"));
    EXPECT_EQ(form.get<CDial>("AmpPanNormal")->namedAddress(), QStringLiteral("00kNormalCommonExtra/kNrmComPan"));
}

TEST_F(VoiceEditFormTest, EachLightFollowsItsRadioButtonAndTogglesIt)
{
    build();
    for (int element = 1; element <= 4; ++element) {
        for (const char* effect : {"A", "B"}) {
            // The radio button has its effect letter in capitals and the light has it in small
            // letters. For element 2 and effect B the names are el2_efB_btnNormal and
            // el2_efb_lightNormal.
            const QByteArray radioName = QByteArray("el") + QByteArray::number(element) + "_ef" + effect + "_btnNormal";
            const QByteArray lightName =
                QByteArray("el") + QByteArray::number(element) + "_ef" + QByteArray(effect).toLower() + "_lightNormal";
            auto* radio = form.get<CRadioButton>(radioName.constData());
            auto* light = form.get<COnOffButton>(lightName.constData());
            radio->setChecked(true);
            EXPECT_TRUE(light->isOn()) << lightName.constData();
            // The checked button of an exclusive group cannot be unchecked directly. Checking the
            // thru button of the same element switches the effect off instead.
            form.get<CRadioButton>((QByteArray("el") + QByteArray::number(element) + "_thru_btnNormal").constData())
                ->setChecked(true);
            EXPECT_FALSE(light->isOn()) << lightName.constData();
            // The spy starts when the radio button is off, so it counts only the change that comes
            // from the light. Exactly one signal shows that the two, which follow each other, do
            // not set each other off again.
            QSignalSpy toggled(radio, SIGNAL(toggled(bool)));
            light->click();
            EXPECT_EQ(toggled.size(), 1) << lightName.constData();
            EXPECT_TRUE(radio->isChecked()) << radioName.constData();
        }
    }
}

TEST_F(VoiceEditFormTest, EveryControlConnectionOfTheTableIsMade)
{
    build();
    FormBuilder builder(window.get(), "VoiceEdit", kKindDefaults);
    // The sender of this row does not exist, and connectControls() has to report that by returning
    // false. The builder is used for this check alone; the form made its own connections in
    // build().
    const FormControlConnection missing[] = {{"nothing", "clicked()", "routingDisplayNormal", "setCurrentImage(int)"}};
    EXPECT_FALSE(builder.connectControls(missing));
    // Connecting a row again as a unique connection fails only where the
    // form already made it.
    for (const FormControlConnection& connection : kControlConnections) {
        QObject* sender = form.find(QString::fromLatin1(connection.sender));
        QObject* receiver = form.find(QString::fromLatin1(connection.receiver));
        ASSERT_NE(sender, nullptr);
        ASSERT_NE(receiver, nullptr);
        // The digits 2 and 1 are what the SIGNAL() and SLOT() macros put before a signature. The
        // table holds bare signatures, so the digits are added here for the string form of
        // connect().
        const QByteArray signal = QByteArray("2") + connection.signal;
        const QByteArray slot = QByteArray("1") + connection.slot;
        EXPECT_FALSE(QObject::connect(sender, signal.constData(), receiver, slot.constData(), Qt::UniqueConnection))
            << connection.sender << " " << connection.signal << " is not connected yet";
    }
}

TEST_F(VoiceEditFormTest, LayoutPlacesKeyboardsAdjustsAndChainsTheControls)
{
    build();
    form.layout(window.get());
    ASSERT_EQ(form.keyboards().size(), 3);
    for (int page = 0; page < 3; ++page) {
        // The keyboards are listed in page order, each inside the frame of its own page. Their
        // size of 520 x 33 is also written into the captions test, so a change of size has to be
        // made in both places.
        CKeyboard* keyboard = form.keyboards().at(page);
        EXPECT_EQ(keyboard->parentWidget()->objectName(), QLatin1String(kPages[page].frameName));
        EXPECT_EQ(keyboard->geometry(), QRect(8, 375, 520, 33));
    }
    EXPECT_EQ(form.find(QStringLiteral("CPullDownMenuNormalCat"))->geometry(), QRect(137, 28, 32, 14));
    auto* subCategory = form.get<CPopup>("CPullDownMenuDrumSubCat");
    EXPECT_TRUE(subCategory->isHidden());
    // Hiding alone is not enough. The binding test expects every control that still has an address
    // to be ready and shown, so a control that layout() hides must lose its address as well if it
    // cannot be bound.
    EXPECT_TRUE(subCategory->namedAddress().isEmpty());
    EXPECT_TRUE(form.find(QStringLiteral("cOnOffButtonPortaDetailNormal"))->isHidden());
    EXPECT_FALSE(form.find(QStringLiteral("AmpVolumeNormal"))->isHidden());
    for (const char* light : kEffectLights)
        EXPECT_EQ(form.find(QString::fromLatin1(light))->focusPolicy(), Qt::NoFocus) << light;
    // Tab goes from each control of the chain that takes focus to the next
    // one, past its own focusable children.
    QWidget* from = nullptr;
    for (const char* name : kTabChain) {
        QWidget* to = form.find(QString::fromLatin1(name));
        ASSERT_NE(to, nullptr) << name;
        // Controls without tab focus are passed over, and from stays at the last one that has it.
        // The link is then checked across the gap.
        if (!(to->focusPolicy() & Qt::TabFocus))
            continue;
        if (from) {
            QWidget* next = from->nextInFocusChain();
            // A control's own children can stand right after it in the focus chain. The chain is a
            // ring and a widget is not its own ancestor, so this loop ends at the latest on from
            // itself.
            while (from->isAncestorOf(next))
                next = next->nextInFocusChain();
            EXPECT_EQ(next, to) << name;
        }
        from = to;
    }
    auto* phrase = form.get<CHotspotLabel>("cHotspotLabelAuditionPhraseDrum");
    // A click with the right button has to come out of the label as exactly one hotspotClicked().
    QSignalSpy clicked(phrase, SIGNAL(hotspotClicked()));
    QTest::mouseClick(phrase, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.size(), 1);
}

TEST_F(VoiceEditFormTest, LayoutStopsAtAPageThatLostItsFrame)
{
    build();
    // deleteLater() only posts an event, and no event loop runs here. Sending the deferred deletes
    // by hand makes sure that the frame is gone before layout() looks at the page.
    form.widgetStack()->widget(1)->children().value(0)->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form.layout(window.get());
    // Page 0 got its keyboard before layout() came to the page without a frame. The lights still
    // take focus because that step comes after the pages and was not reached.
    EXPECT_EQ(form.keyboards().size(), 1);
    EXPECT_NE(form.find(QStringLiteral("el1_efa_lightNormal"))->focusPolicy(), Qt::NoFocus);
}

// The form bound to the fake device memory, as the window binds it.
class VoiceEditBindingTest : public VoiceEditFormTest {
protected:
    // The order matters. The fixture fills the fake before any control asks for its value, and
    // layout() runs before the server is assigned, so that the addresses it empties are no longer
    // there to be bound.
    void SetUp() override
    {
        m_server = CAppServer::Instance();
        VoiceEditFixture::addTo(*api);
        build();
        form.layout(window.get());
        api->MAPI_assignServer(window.get(), 0);
    }

    // Takes things down in the reverse order of SetUp(). Events still posted are delivered while
    // the server is held, and the server is released last.
    void TearDown() override
    {
        window.reset(); // the controls leave the interface before it goes
        api->Release();
        QCoreApplication::sendPostedEvents();
        m_server->release();
    }

    // Given up through Release() in TearDown(), so it must not be deleted or put into a smart
    // pointer that deletes.
    FakeMemAPI* api = new FakeMemAPI;

private:
    CAppServer* m_server = nullptr;
};

TEST_F(VoiceEditBindingTest, EveryBoundControlShowsItsParameter)
{
    int shown = 0;
    for (const FormPage& page : kPages)
        for (const FormRow& row : page.rows) {
            auto* proxy = dynamic_cast<TMemProxy*>(form.find(QString::fromLatin1(row.name)));
            // Skips controls that cannot be bound and those whose address layout() has emptied.
            if (!proxy || proxy->namedAddress().isEmpty())
                continue;
            EXPECT_TRUE(proxy->memAPIReady()) << row.name;
            EXPECT_FALSE(form.find(QString::fromLatin1(row.name))->isHidden()) << row.name;
            ++shown;
        }
    // The seven addresses the tables cannot resolve are the ones layout empties.
    EXPECT_EQ(shown, 150);
    const VoiceEditFixture::Parameter* volume = VoiceEditFixture::find(QStringLiteral("00kNormalCommon/kNrmComVolume"));
    ASSERT_NE(volume, nullptr);
    // The count above shows only that the controls are ready. This line shows that a value of the
    // fixture has really reached its dial.
    EXPECT_EQ(form.get<CDial>("AmpVolumeNormal")->value(), volume->value);
}

TEST_F(VoiceEditBindingTest, ADialAndItsTextSliderFollowEachOther)
{
    auto* dial = form.get<CDial>("cArpTempoNormal");
    auto* slider = form.get<CTextSlider>("cTextSliderArpTempoNormal");
    // The target has to differ from the present value, because setting an equal value would change
    // nothing and cause no write. A dial at its minimum goes up by 5, and any other goes to its
    // minimum.
    const int target = dial->value() == dial->minimum() ? dial->minimum() + 5 : dial->minimum();
    dial->setValue(target);
    ASSERT_EQ(api->writes().size(), 1);
    EXPECT_EQ(api->writes().first().value, target);
    // The slider may follow only after events have been handled, so the test waits for it instead
    // of reading it at once.
    EXPECT_TRUE(waitFor([&] { return slider->value() == target; }));
    // Still a single write: the slider has taken over the value without writing it back to the
    // device.
    EXPECT_EQ(api->writes().size(), 1);
}

} // namespace
