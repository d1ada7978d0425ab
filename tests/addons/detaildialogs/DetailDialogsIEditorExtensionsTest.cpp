// The window frame around a detail form: the address labels it maps, the
// helpers it connects, its binding, its closing and its module.
#include "addons/detaildialogs/DetailDialogsIEditorExtensions.h"
#include "addons/detaildialogs/Arpeggio.h"
#include "addons/detaildialogs/BoardForms.h"
#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "addons/detaildialogs/DrumKeyDetail.h"
#include "addons/detaildialogs/ELDetail.h"
#include "addons/detaildialogs/PluginElementDetail.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using Type = DetailDialogsPopulationHelper::EditorType;

// A form whose labels a test chooses before building it: (object name,
// text, on the inner page). init() enters the chosen entries first.
class LabelForm : public DetailForm {
    Q_OBJECT

public:
    struct Label {
        QString name;
        QString text;
        // True puts the label on the inner page, false directly on the form. This decides where a
        // depth-first walk meets it.
        bool onPage;
    };
    // The frame constructs the form and passes only its usual arguments, so the labels reach the
    // constructor through static members. They keep their content from one test to the next, and
    // each test has to set or clear them before it builds a window.
    static inline QList<Label> labels;
    static inline AddressLookupTable initEntries;

    LabelForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
        : DetailForm(parent, name, modal, fl, "LabelForm")
    {
        // The page comes first, so its labels come first in a depth-first walk.
        auto* page = new QWidget(this);
        for (const Label& label : std::as_const(labels)) {
            auto* widget = new QLabel(label.text, label.onPage ? page : static_cast<QWidget*>(this));
            widget->setObjectName(label.name);
        }
        // Called in the form's own constructor, so this class's init() runs, and it does so before
        // the frame around the form is constructed. Its entries are therefore in the table before
        // the frame maps any label.
        init();
    }

    // Counts the calls of connectMemAPI(), which shows how often the frame bound the form.
    int connects = 0;

signals:
    void signalInitialise();

public slots:
    void connectMemAPI() override { ++connects; }

protected slots:
    void languageChange() override
    {
        // Overwrites each label's text, so a test can tell from any label whether this version
        // ran.
        for (QLabel* label : findChildren<QLabel*>())
            label->setText(QStringLiteral("languageChange ran"));
    }

protected:
    void init() override
    {
        for (const auto& [name, address] : initEntries)
            insertAddress(name, address);
    }
};

using LabelWindow = DetailDialogsIEditorExtensions<LabelForm>;

// Builds the frame around LabelForm without a parent. The labels are read during construction, so
// they must be set before this call.
std::unique_ptr<LabelWindow> labelWindow(IGenericEditorPluginInterface* module = nullptr)
{
    return std::make_unique<LabelWindow>(
        module, nullptr, DetailDialogsPopulationHelper::NormalEditor, nullptr, "labels", QStringLiteral("labels"));
}

// Counts the window's bindings; the document is a voice-data object the test reads.
class CountingMemAPI : public FakeMemAPI {
public:
    // The document is made on the heap and handed to the interface; this class itself never
    // deletes it. The reference lets a test read the recorded calls.
    CountingMemAPI() : document(*new FakeVoiceData) { setQSelf(&document); }

    HRESULT MAPI_assignServer(QObject* root, int channel) const override
    {
        // Notes the channel before passing the call on, so the list keeps the order of the
        // bindings. The method is const, which is why the list is mutable.
        assigned.append(channel);
        return FakeMemAPI::MAPI_assignServer(root, channel);
    }

    mutable QList<int> assigned;
    FakeVoiceData& document;
};

// The interface counts references, so the owner releases it and does not delete it.
struct ApiReleaser {
    void operator()(FakeMemAPI* api) const { api->Release(); }
};
using ApiPtr = std::unique_ptr<CountingMemAPI, ApiReleaser>;

TEST(DetailDialogsIEditorExtensions, MapsLabelsWhoseTextIsANamedAddress)
{
    // The accepted texts start with two hex digits in either case and a small k, then have a slash
    // and another small k; "00k/k" shows that nothing need stand in between. Each refused text
    // after "1." breaks one point: G is no hex digit, K is a capital, a space comes first, or the
    // slash part is absent.
    const struct {
        const char* text;
        bool mapped;
    } cases[] = {
        {"FEkDrumKey/kDrmKeyPan", true},
        {"00kNormalCommonInsA/kNrmInsAType", true},
        {"00k/k", true},
        {"aFkX/kY", true},
        {"1.", false},
        {"0GkA/kB", false},
        {"00KA/kB", false},
        {" 00kA/kB", false},
        {"00kNormal", false},
    };
    LabelForm::labels.clear();
    // The text also serves as the object name, so the table can be searched for the very text of
    // the case.
    for (const auto& c : cases)
        LabelForm::labels.append({QLatin1String(c.text), QLatin1String(c.text), true});
    LabelForm::initEntries.clear();
    const auto window = labelWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto entry = window->addressLookupTable().find(QLatin1String(c.text));
        // An assertion, because the entry is followed just below and must not be the end of the
        // table.
        ASSERT_EQ(entry != window->addressLookupTable().end(), c.mapped);
        if (c.mapped) {
            EXPECT_EQ(entry->second, QLatin1String(c.text));
        }
    }
}

TEST(DetailDialogsIEditorExtensions, AnEntryMadeEarlierKeepsItsAddress)
{
    // "dup" on the page is met before "dup" on the form itself, though the
    // form's own label is its direct child.
    LabelForm::labels = {
        {QStringLiteral("fromInit"), QStringLiteral("00kLabel/kText"), true},
        {QStringLiteral("dup"), QStringLiteral("00kFirst/kOnPage"), true},
        {QStringLiteral("dup"), QStringLiteral("00kSecond/kOnForm"), false},
    };
    // Uses the same name as one of the labels, so the two sources compete for one entry and the
    // one from init() has to win.
    LabelForm::initEntries = {{QStringLiteral("fromInit"), QStringLiteral("00kInit/kEntry")}};
    const auto window = labelWindow();
    const AddressLookupTable expected = {
        {QStringLiteral("fromInit"), QStringLiteral("00kInit/kEntry")},
        {QStringLiteral("dup"), QStringLiteral("00kFirst/kOnPage")},
    };
    // The whole table is compared, so an additional entry would fail the test as well as a wrong
    // address.
    EXPECT_EQ(window->addressLookupTable(), expected);
    // The entries are static and would otherwise turn up in the windows of later tests.
    LabelForm::initEntries.clear();
}

// The nine signals in the order of the frame's connections.
const char* const kSignals[] = {
    "signalInitialise()",
    "signalRegisterNotifier(QString,bool)",
    "signalSetEditChannel(int)",
    "signalUpdateTabs()",
    "signalArpTypeSelect()",
    "signalArpSFAssignTypeSelect(int)",
    "signalWaveTypeSelect(int)",
    "signalDrumWaveTypeSelect()",
    "signalDrumVoiceSelect()",
};

// Tells how many receivers each of the nine signals has.
template <class Form>
class Probe : public Form {
public:
    using Form::Form;

    // Gives the number of each connected signal, counted from 1, once per receiver. A signal
    // connected twice would appear twice, so the comparison also finds doubled connections.
    QList<int> connected() const
    {
        QList<int> numbers;
        // The limit is the length of kSignals and has to change with it.
        for (int i = 0; i < 9; ++i) {
            // Signals the form does not declare are passed over before their receivers are asked
            // for.
            if (this->metaObject()->indexOfSignal(kSignals[i]) < 0)
                continue;
            // receivers() expects the signature as the SIGNAL macro writes it, with a leading 2.
            // It is a protected method of QObject, which is why the probe derives from the form.
            const int count = this->receivers(QByteArray("2" + QByteArray(kSignals[i])).constData());
            for (int n = 0; n < count; ++n)
                numbers.append(i + 1);
        }
        return numbers;
    }
};

template <class Form>
QList<int> connectionsOf()
{
    // The probe takes the form's place inside the frame. The window is never bound here, so the
    // connections counted are those made by its construction.
    DetailDialogsIEditorExtensions<Probe<Form>> window(
        nullptr, nullptr, DetailDialogsPopulationHelper::NativeEditor, nullptr, nullptr, QString());
    return window.connected();
}

TEST(DetailDialogsIEditorExtensions, ConnectsTheSignalsEachFormDeclaresAndPassesOverTheOthersQuietly)
{
    // The capture must come before the table, because the windows are built and connected while
    // the table is being filled.
    const LogCapture log("qt.core.qobject.connect");
    const struct {
        const char* form;
        QList<int> connections;
        QList<int> expected;
    } cases[] = {
        {"ELDetail", connectionsOf<ELDetail>(), {1, 2, 3, 4, 7}},
        {"Arpeggio", connectionsOf<Arpeggio>(), {1, 2, 4, 5, 6}},
        {"DrumKeyDetail", connectionsOf<DrumKeyDetail>(), {1, 2, 4, 8, 9}},
        {"PluginElementDetail", connectionsOf<PluginElementDetail>(), {1, 2, 4}},
        {"XQR715QH", connectionsOf<XQR715QH>(), {1, 2, 4}},
        {"XQR715KM", connectionsOf<XQR715KM>(), {1, 4}},
        {"XQR715ZB", connectionsOf<XQR715ZB>(), {1, 4}},
        {"XQR715WQ", connectionsOf<XQR715WQ>(), {1, 4}},
        {"XQR715JL", connectionsOf<XQR715JL>(), {1, 4}},
        {"XQR715GX", connectionsOf<XQR715GX>(), {1, 4}},
        {"XQR715YN", connectionsOf<XQR715YN>(), {1, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.connections, c.expected) << c.form;
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(QLatin1Char('\n')).toStdString();
}

TEST(DetailDialogsIEditorExtensions, BindsOncePerMemoryInterfaceOnAGreyBackground)
{
    LabelForm::labels.clear();
    const auto window = labelWindow();
    ApiPtr api(new CountingMemAPI);

    // Null on a new window binds nothing.
    EXPECT_EQ(window->EX_postInitialize(nullptr), S_OK);
    // A null interface is answered with S_OK but leaves the window as it was, without even the
    // grey background, so a real interface can still be bound later.
    EXPECT_EQ(window->memapi(), nullptr);
    EXPECT_EQ(window->connects, 0);
    EXPECT_FALSE(window->autoFillBackground());

    EXPECT_EQ(window->EX_postInitialize(api.get()), S_OK);
    EXPECT_EQ(window->EX_postInitialize(api.get()), S_OK);
    // Two calls with the same interface leave one entry, channel 0, so the second call did not
    // assign the controls again.
    EXPECT_EQ(api->assigned, QList<int>{0});
    EXPECT_EQ(window->connects, 1);
    EXPECT_EQ(window->memapi(), api.get());
    EXPECT_TRUE(window->autoFillBackground());
    EXPECT_EQ(window->palette().color(window->backgroundRole()), QColor(192, 192, 192));

    // Null once bound leaves the window bound.
    EXPECT_EQ(window->EX_postInitialize(nullptr), S_OK);
    EXPECT_EQ(window->memapi(), api.get());
    EXPECT_EQ(window->connects, 1);
}

// The document's edit buffer signal reaches the window's population helper.
TEST(DetailDialogsIEditorExtensions, ListensToTheDocumentsEditBufferOnceBound)
{
    // receivers() is protected in QObject; the using declaration opens it to the test.
    class Document : public FakeVoiceData {
    public:
        using QObject::receivers;
    };
    auto* document = new Document;
    ApiPtr api(new CountingMemAPI);
    // Takes the place of the document set in the constructor. api->document still names the
    // earlier one, so the test uses its own pointer.
    api->setQSelf(document);
    LabelForm::labels.clear();
    const auto window = labelWindow();
    // Written as the SIGNAL macro would give it, with the leading 2 and no spaces, as receivers()
    // compares signatures in that form.
    const char* const signal = "2editBufferLoaded(short,short)";
    EXPECT_EQ(document->receivers(signal), 0);
    window->EX_postInitialize(api.get());
    EXPECT_EQ(document->receivers(signal), 1);
}

TEST(DetailDialogsIEditorExtensions, TheFormsTextsStayAfterBinding)
{
    LabelForm::labels = {{QStringLiteral("name"), QStringLiteral("00kBlock/kParam"), true}};
    const auto window = labelWindow();
    ApiPtr api(new CountingMemAPI);
    window->EX_postInitialize(api.get());
    // The slot is protected and so is called by name. It is virtual, and the unchanged text shows
    // that the call ends in an override that does not run the form's version, which would have
    // replaced the text.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "languageChange"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("name"))->text(), QStringLiteral("00kBlock/kParam"));
}

TEST(DetailDialogsIEditorExtensions, AnswersItsModuleAndKeepsNoPrivateData)
{
    LabelForm::labels.clear();
    auto* addOn = new DetailDialogsAddOn;
    const auto window = labelWindow(addOn);
    IGenericEditorPluginInterface* module = nullptr;
    EXPECT_EQ(window->EX_module(nullptr), E_FAIL);
    EXPECT_EQ(window->EX_module(&module), S_OK);
    EXPECT_EQ(module, addOn);

    const auto orphan = labelWindow(nullptr);
    // The pointer is set beforehand so that the failing call has to write the null itself.
    module = addOn;
    EXPECT_EQ(orphan->EX_module(&module), E_FAIL);
    EXPECT_EQ(module, nullptr);

    // Both calls report success without touching the value, so 7 is still there after saving.
    QVariant data(7);
    EXPECT_EQ(window->ppd_save(&data), S_OK);
    EXPECT_EQ(data, QVariant(7));
    EXPECT_EQ(window->ppd_load(&data), S_OK);
    addOn->Release();
}

TEST(DetailDialogsIEditorExtensions, ABoardWindowTellsTheDocumentItsBoardWhenItCloses)
{
    // A report needs both a board window and a binding: 28 and 22 report their boards when bound,
    // 28 unbound has no document to tell, and 7 is bound but is no board window.
    const struct {
        int editorId;
        bool bound;
        QStringList reported;
    } cases[] = {
        {28, true, {QStringLiteral("NP_editorClosing(XQR715-YN)")}},
        {22, true, {QStringLiteral("NP_editorClosing(XQR715-QH)")}},
        {28, false, {}},
        {7, true, {}},
    };
    auto* addOn = new DetailDialogsAddOn;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editorId);
        ApiPtr api(new CountingMemAPI);
        // A QPointer and not an owner, as the window deletes itself after closing; it turns null
        // when that happens.
        QPointer<QWidget> window = addOn->GP_create(c.editorId, nullptr);
        ASSERT_NE(window, nullptr);
        if (c.bound)
            addOn->GP_extension(window, nullptr)->EX_postInitialize(api.get());
        window->show();
        EXPECT_TRUE(window->close());
        // The interface and its document are new for each case, so the calls found here come from
        // this window alone.
        EXPECT_EQ(api->document.calls.filter(QStringLiteral("NP_editorClosing")), c.reported);
        // The window deletes itself once closed, unless the window server keeps it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window, nullptr);
    }
    addOn->Release();
}

TEST(DetailDialogsIEditorExtensions, TheElementFormStartsItsHelpersOnItsElementsChannel)
{
    auto* addOn = new DetailDialogsAddOn;
    std::unique_ptr<QWidget> window(addOn->GP_create(3, nullptr));
    auto* element = qobject_cast<ELDetail*>(window.get());
    ASSERT_NE(element, nullptr);
    // All three signals write to one list, so their order is checked as well as their number.
    QStringList emitted;
    QObject::connect(element, &ELDetail::signalSetEditChannel, [&](int channel) {
        emitted.append(QStringLiteral("channel %1").arg(channel));
    });
    QObject::connect(element, &ELDetail::signalInitialise, [&] { emitted.append(QStringLiteral("initialise")); });
    QObject::connect(element, &ELDetail::signalUpdateTabs, [&] { emitted.append(QStringLiteral("tabs")); });

    // Called directly on an unbound window, the form must emit nothing; binding calls it again
    // below.
    element->connectMemAPI();
    EXPECT_TRUE(emitted.isEmpty()) << "started without a memory interface";

    ApiPtr api(new CountingMemAPI);
    addOn->GP_extension(window.get(), nullptr)->EX_postInitialize(api.get());
    // Channels count from 0, so element 3 gives channel 2. The channel has to be sent before the
    // helpers are initialised and the tabs updated.
    EXPECT_EQ(emitted, QStringList({"channel 2", "initialise", "tabs"}));
    // Bound, a new element moves the window to its channel.
    ASSERT_FALSE(api->assigned.isEmpty());
    // The first assignment is made on channel 0, as for the other windows.
    EXPECT_EQ(api->assigned.front(), 0);
    element->setElement(4);
    // Element 4 is channel 3, and the last assignment shows that the controls have been moved
    // there.
    EXPECT_EQ(api->assigned.back(), 3);
    addOn->Release();
}

} // namespace

#include "DetailDialogsIEditorExtensionsTest.moc"
