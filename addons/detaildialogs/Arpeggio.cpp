/*
 * Builds the arpeggio window from row tables and keeps its type name in step with the edited
 * voice. The constructor creates the rows, connects the type label and calls init; connectMemAPI
 * later binds six notifiers to the addresses and slots listed in kNotifiers. The three type slots
 * all end in arpChangedImpl, which writes the label only when the notifier's address belongs to
 * the voice kind in the edit buffer.
 */
#include "addons/detaildialogs/Arpeggio.h"

#include "addons/detaildialogs/forms/ArpeggioForm.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/CHotspotLabel.h"

#include <QPixmap>

#include <array>

using namespace ArpeggioForm;

Arpeggio::Arpeggio(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "Arpeggio"), m_builder(this, "Arpeggio", kKindDefaults)
{
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    m_builder.addRows(kTopRows);
    m_builder.addRows(kParamRows);
    // A virtual call from a constructor stops at this class, so the texts are set here even though
    // the window frame overrides languageChange to do nothing.
    languageChange();
    resize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
    connect(typeLabel(), &CHotspotLabel::hotspotClicked, this, &Arpeggio::slotArpTypeClicked);
    m_builder.setTabChain(kConstructorTabChain);
    init();
}

// Addresses are set by the builder as they stand: a translation never
// rebinds a control.
void Arpeggio::languageChange()
{
    setWindowTitle(tr("Arpeggio"));
    m_builder.setTexts(kTopRows);
    m_builder.setTexts(kParamRows);
}

void Arpeggio::init()
{
    m_arpTypeNotifierPlugin = nullptr;
    m_arpTypeNotifierNormal = nullptr;
    m_arpTypeNotifierDrum = nullptr;
    typeLabel()->setHotButtons(Qt::LeftButton | Qt::RightButton);
    m_builder.applyAdjustments(kTopMoves);
    m_builder.applyAdjustments(kRowMoves);
    m_builder.applyAdjustments(kRowsOutOfUse);
    m_builder.setTabChain(kInitTabChain);
}

// Each notifier is stored before it is bound: binding reports the current
// value at once, and the slot reads the stored type notifier.
void Arpeggio::connectMemAPI()
{
    IMemAPI* api = memapi();
    // memapi() is null until the window server binds the window; returning here also holds back
    // the three signals below.
    if (!api)
        return;
    // The order must match kNotifiers, because one index picks both the member and its address and
    // slot. A surplus entry does not compile, but a missing one would leave a null pointer that
    // the loop dereferences.
    const std::array<CSimpleNotifier**, std::size(kNotifiers)> members = {&m_arpTypeNotifierNormal,
                                                                          &m_arpTypeNotifierDrum,
                                                                          &m_arpTypeNotifierPlugin,
                                                                          &m_arpBankNotifierNormal,
                                                                          &m_arpBankNotifierDrum,
                                                                          &m_arpBankNotifierPlugin};
    for (std::size_t index = 0; index < members.size(); ++index) {
        CSimpleNotifier* notifier = new CSimpleNotifier(this, nullptr);
        *members[index] = notifier;
        // Qt expects a slot string to begin with the code that SLOT() adds. The names come from a
        // table, so it is added by hand: "arpChangedDrum(int)" becomes "1arpChangedDrum(int)".
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + kNotifiers[index].slot;
        CSimpleNotifier::Create(
            *api, this, QString::fromLatin1(kNotifiers[index].address), 0, slot.constData(), notifier, nullptr);
    }
    // The window frame connects these signals to the population helper, which has its memory
    // interface and editor type before connectMemAPI runs.
    emit signalRegisterNotifier(QString::fromLatin1(kNotifiers[0].address), false);
    emit signalInitialise();
    emit signalUpdateTabs();
}

void Arpeggio::slotArpTypeClicked()
{
    emit signalArpTypeSelect();
}

// The argument is unused because arpChangedImpl reads the number from the notifier itself. Of the
// three type slots, this one alone also asks for a tab refresh.
void Arpeggio::arpChangedNormal(int /*valueIgnored*/)
{
    arpChangedImpl(m_arpTypeNotifierNormal, m_arpTypeNotifierNormal, typeLabel());
    emit signalUpdateTabs();
}

void Arpeggio::arpChangedDrum(int /*valueIgnored*/)
{
    arpChangedImpl(m_arpTypeNotifierDrum, m_arpTypeNotifierDrum, typeLabel());
}

void Arpeggio::arpChangedPlugin(int /*valueIgnored*/)
{
    arpChangedImpl(m_arpTypeNotifierPlugin, m_arpTypeNotifierPlugin, typeLabel());
}

void Arpeggio::arpChangedImpl(CSimpleNotifier* value, CSimpleNotifier* address, CHotspotLabel* label)
{
    IMemAPI* api = memapi();
    if (!api || !value)
        return;
    const int number = value->getValue();
    QString text;
    // The display call takes a pixmap as well as a text; only the text is used.
    QPixmap scratch;
    api->MAPI_getDisplayStringForValue(
        address->channel, 0, &text, &scratch, number, 0, address->element, address->param);
    auto* voiceData = dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself());
    if (!voiceData)
        return;
    int kind = 0;
    QString kindName;
    voiceData->getEditVoiceType(kind, kindName);
    // The kind name must occur in the watched address with the same case. While a drum voice is
    // edited, a change reported by the normal notifier therefore leaves the label as it is.
    if (value->namedAddress().contains(kindName, Qt::CaseSensitive))
        label->setText(text);
}

CHotspotLabel* Arpeggio::typeLabel() const
{
    return m_builder.get<CHotspotLabel>(kTypeLabel);
}
