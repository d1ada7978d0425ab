/*
 * Builds the drum key window from the form tables and ties it to a memory interface. The
 * constructor makes the form and then the three graphs, so both exist before any binding.
 * connectMemAPI points the window at the document's current key, makes the keyboard on first use
 * and creates the notifiers whose reports drive the window's slots. It may run again for another
 * interface: the keyboard is kept, the notifiers are replaced and the connections are not doubled.
 * The memapi() given here is null, so binding does nothing until a subclass overrides it.
 */
#include "addons/drumkey/DrumKey.h"

#include "addons/drumkey/forms/DrumKeyForm.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "addons/shared/graphs/CEQEdit.h"
#include "addons/shared/graphs/CEnvelopeEdit.h"
#include "addons/shared/graphs/CFilterEdit.h"
#include "addons/shared/keyboard/CKeyboard.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

const char* const kContext = "DrumKey";
const char* const kNoteLabel = "DrumKeyNoteLabel";
const char* const kKeySwitch = "cOnOffButtonDrumKeySw";

void place(QWidget* widget, const FormRect& rect)
{
    widget->setGeometry(rect.x, rect.y, rect.w, rect.h);
}

} // namespace

// The form comes first because init() looks up the hotspot labels in it. Virtual calls made from
// here reach this class's own versions, not a subclass's.
DrumKey::DrumKey(QWidget* parent, const char* name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("DrumKey"));
    buildForm();
    init();
}

DrumKey::~DrumKey()
{
    // The keyboard releases a held note when it is hidden, which the
    // widget's own destructor does after this part of the window is gone.
    if (m_keyboard)
        m_keyboard->disconnect(this);
}

void DrumKey::buildForm()
{
    using namespace DrumKeyForms;
    // Equal minimum and maximum sizes keep the user from resizing the window.
    setMinimumSize(kWindowWidth, kWindowHeight);
    setMaximumSize(kWindowWidth, kWindowHeight);
    m_form = std::make_unique<FormBuilder>(this, kContext, kKindDefaults);
    m_form->addFrame(kFrameForm);
    // Needs m_form, which it writes the texts through, so it cannot move above the line that makes
    // the builder.
    languageChange();
    resize(minimumSizeHint().expandedTo(QSize(kWindowWidth, kWindowHeight)));
    m_form->connectToWindow(kWindowConnections);
    m_form->setTabChain(kTabChain);
}

void DrumKey::languageChange()
{
    setWindowTitle(QCoreApplication::translate(kContext, "Drum Key Editor"));
    m_form->setTexts(DrumKeyForms::kRows);
}

void DrumKey::init()
{
    using namespace DrumKeyForms;
    // Null marks a notifier as not made yet; the slots test for it before they read a value.
    m_notifiers.fill(nullptr);
    m_eqGraph = new CEQEdit(CEQEdit::DrumKeyEQ, this, QStringLiteral("drumkey_eq_edit"));
    place(m_eqGraph, kEqGraphRect);
    // The same address as the EQ type popup and the EQ type notifier, so all three follow one
    // parameter.
    m_eqGraph->setNamedAddress(QStringLiteral("FEkDrumKeyEQ/kDrmKeyEQType"));
    m_envelopeGraph =
        new CEnvelopeEdit(CEnvelopeEdit::kDrumKeyAmplitude, this, QStringLiteral("drumkey_amplitudeEG_edit"));
    place(m_envelopeGraph, kEnvelopeGraphRect);
    m_filterGraph = new CFilterEdit(this, QStringLiteral("drumkey_filter_graph"));
    place(m_filterGraph, kFilterGraphRect);
    m_filterGraph->setFilterType(CFilterEdit::DrumKey);
    for (const char* name : kHotButtons)
        m_form->get<CHotspotLabel>(name)->setHotButtons(Qt::MouseButtons(kHotButtonState));
}

IMemAPI* DrumKey::memapi() const
{
    return nullptr;
}

// A missing interface, a missing document object and a document of another type all end as null,
// because dynamic_cast passes null through.
ITalvoVoiceData* DrumKey::voiceData() const
{
    IMemAPI* api = memapi();
    QObject* document = api ? api->MAPI_qself() : nullptr;
    return dynamic_cast<ITalvoVoiceData*>(document);
}

// Without a document the window counts as not comparing, which leaves its labels enabled.
bool DrumKey::isComparing() const
{
    ITalvoVoiceData* data = voiceData();
    return data && data->compareMode();
}

void DrumKey::connectMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    // Without the document there is no current key; the first one stands in.
    ITalvoVoiceData* data = voiceData();
    // A channel is the key's distance from the lowest note: channel 0 is note 24 and channel 36 is
    // note 60.
    const int channel = data ? data->getCurrDrumKeyChannel() : 0;
    api->MAPI_assignServer(this, channel);
    makeKeyboard();
    m_keyboard->setKeyDown(channel + DrumKeyForms::kLowNote);
    m_form->get<QLabel>(kNoteLabel)->setText(CKeyboard::NoteName(channel + DrumKeyForms::kLowNote));
    createNotifiers(*api, channel);
    // Unique, so that a second binding does not connect the button twice.
    for (const FormWindowConnection& row : DrumKeyForms::kDetailConnection) {
        // String-based connect expects the digit that the SIGNAL and SLOT macros put in front of a
        // signature. The tables leave it out, so "clicked()" becomes "2clicked()" here.
        const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + row.signal;
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + row.slot;
        connect(m_form->find(QString::fromLatin1(row.sender)),
                signal.constData(),
                this,
                slot.constData(),
                Qt::UniqueConnection);
    }
    connectDocumentSignals(*api);
    // These two calls read the wave type notifier, so they must follow createNotifiers. The first
    // picks the wave or the voice label; the second applies the document's compare state.
    CPullDownMenuDrumKeyWaveType_valueChanged(notifierValue(kWaveType));
    OnEnterCompareMode(isComparing());
}

// The keyboard is made at the first binding and kept: a later binding only
// marks the current key again.
void DrumKey::makeKeyboard()
{
    using namespace DrumKeyForms;
    if (m_keyboard)
        return;
    m_keyboard = new CKeyboard(this, kKeyboardImage, nullptr);
    place(m_keyboard, kKeyboardRect);
    m_keyboard->setCursor(Qt::PointingHandCursor);
    m_keyboard->restricted = 1;
    m_keyboard->lowNote = kLowNote;
    m_keyboard->highNote = kHighNote;
    connect(m_keyboard, &CKeyboard::keyOn, this, &DrumKey::kbdOn);
    connect(m_keyboard, &CKeyboard::keyOff, this, &DrumKey::kbdOff);
    m_keyboard->setFocusPolicy(Qt::StrongFocus);
    // The key switch heads the form's tab chain, so this puts the keyboard in front of it.
    QWidget::setTabOrder(m_keyboard, m_form->find(QString::fromLatin1(kKeySwitch)));
    m_keyboard->show();
}

// Row i of kNotifiers becomes m_notifiers[i], so the table must keep the order of the Notifier
// enum: row 1 holds the wave type address and is read as kWaveType. While the loop runs, the later
// entries are still null.
void DrumKey::createNotifiers(IMemAPI& api, int channel)
{
    // Notifiers of an earlier binding stay registered with the interface
    // they were made with; they go before the new set is made.
    for (CSimpleNotifier*& notifier : m_notifiers) {
        delete notifier;
        notifier = nullptr;
    }
    for (int i = 0; i < kNotifierCount; ++i) {
        const FormNotifier& row = DrumKeyForms::kNotifiers[i];
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + row.slot;
        // Kept before it is bound: its first report reaches a slot that reads it.
        m_notifiers[i] = new CSimpleNotifier(this, nullptr);
        CSimpleNotifier::Create(
            api, this, QString::fromLatin1(row.address), channel, slot.constData(), m_notifiers[i], nullptr);
    }
}

void DrumKey::connectDocumentSignals(IMemAPI& api)
{
    // Broken first, so that a second binding leaves one connection each.
    const struct {
        const char* signal;
        const char* slot;
    } connections[] = {
        {SIGNAL(editBufferLoaded(short, short)), SLOT(OnEditBufferLoaded(short, short))},
        {SIGNAL(enterCompareMode(bool)), SLOT(OnEnterCompareMode(bool))},
    };
    for (const auto& connection : connections) {
        // The last argument chooses between breaking the connection (false) and making it (true).
        api.MAPI_signalSlot(connection.signal, this, connection.slot, false);
        api.MAPI_signalSlot(connection.signal, this, connection.slot, true);
    }
}

// A notifier that does not exist reads as 0, which for the wave type means that the key plays a
// wave.
int DrumKey::notifierValue(Notifier which) const
{
    const CSimpleNotifier* notifier = m_notifiers[which];
    return notifier ? notifier->getValue() : 0;
}

// Hands all child objects to initMenus twice, once for each menu class, with the member function
// that receives the item list.
void DrumKey::initComboBoxesFromMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    const QObjectList controls = findChildren<QObject*>();
    NS_TalvoUtils::initMenus(api, &controls, &CPullDownMenu::setMenuItemList);
    NS_TalvoUtils::initMenus(api, &controls, &CPopup::setLabels);
}
