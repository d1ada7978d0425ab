/*
 * Builds a fixed-size editor window from the tables in NormalElementForms and keeps its graphs and
 * wave name in step with a voice's parameters. The constructor makes the controls, texts and
 * graphs without needing a memory interface. connectMemAPI() later creates the notifiers, fills
 * the menus and links the document's signals, and from then on changes arrive through the slots.
 * setElementIndex() has to come before connectMemAPI(), because the channel used for the binding
 * is derived from the element number.
 */
#include "addons/element/NormalElement.h"

#include "addons/element/forms/NormalElementForm.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "addons/shared/graphs/CEQEdit.h"
#include "addons/shared/graphs/CEnvelopeEdit.h"
#include "addons/shared/graphs/CFilterEdit.h"
#include "addons/shared/graphs/CNoteVeloLimit.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CTextSlider.h"

#include <QFrame>
#include <QPalette>

namespace {

const char* const kContext = "NormalElement";
constexpr quint16 kFirstElement = 1;
constexpr quint16 kLastElement = 4;

CGraphEdit* makeGraph(const NormalElementForms::GraphRow& row, QWidget* parent)
{
    using NormalElementForms::ElementGraph;
    const QString name = QString::fromLatin1(row.name);
    switch (row.graph) {
    case ElementGraph::NoteVeloLimit:
        return new CNoteVeloLimit(parent, name);
    case ElementGraph::Envelope:
        return new CEnvelopeEdit(CEnvelopeEdit::EnvType(row.type), parent, name);
    case ElementGraph::Filter:
        return new CFilterEdit(parent, name);
    case ElementGraph::EQ:
        return new CEQEdit(CEQEdit::EQVoiceEditType(row.type), parent, name);
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here. A new
    // graph kind needs its own case, since makeGraphs() uses the returned pointer at once.
    return nullptr;
}

// Every descendant of the window that is a T, as a list of objects.
template <class T>
QObjectList descendants(const QObject& root)
{
    QObjectList list;
    for (T* object : root.findChildren<T*>())
        list.append(object);
    return list;
}

// A member's signature in the encoded form the connections by name take.
QByteArray slotText(const char* signature)
{
    // Qt's SLOT() and SIGNAL() macros put the same code digit in front of a signature:
    // "eqTypeChanged(int)" becomes "1eqTypeChanged(int)" here, and signalText() prefixes a 2
    // instead.
    return QByteArray::number(QSLOT_CODE) + signature;
}

QByteArray signalText(const char* signature)
{
    return QByteArray::number(QSIGNAL_CODE) + signature;
}

} // namespace

// Virtual calls made from here reach this class's own languageChange() and init(), even when a
// derived window is being constructed. build() has to run first, because the later steps use the
// builder and the frame it creates.
NormalElement::NormalElement(QWidget* parent, const char* name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("NormalElement"));
    build();
    languageChange();
    // The minimum and maximum sizes set in build() are equal, so they hold the window at 487 by
    // 359 even if the size hint is larger.
    resize(minimumSizeHint().expandedTo(QSize(NormalElementForms::kWindowWidth, NormalElementForms::kWindowHeight)));
    m_builder->setTabChain(NormalElementForms::kTabChain);
    init();
}

NormalElement::~NormalElement() = default;

void NormalElement::build()
{
    using namespace NormalElementForms;
    setMinimumSize(kWindowWidth, kWindowHeight);
    setMaximumSize(kWindowWidth, kWindowHeight);
    setBaseSize(0, 0);
    m_builder = std::make_unique<FormBuilder>(this, kContext, kKindDefaults);
    m_frame = m_builder->addFrame(kPanel);
}

void NormalElement::languageChange()
{
    setWindowTitle(tr("Normal Element"));
    m_builder->setTexts(NormalElementForms::kRows);
    for (CTextSlider* slider : m_frame->findChildren<CTextSlider*>())
        slider->setFormatLabel(tr(NormalElementForms::kFormatLabel));
}

void NormalElement::init()
{
    using namespace NormalElementForms;
    m_filterTypeNotifier = nullptr;
    m_eqTypeNotifier = nullptr;
    m_waveNumberNotifier = nullptr;
    showPanel(QString::fromLatin1(kFirstPanel));
    makeGraphs();
    m_builder->connectToWindow(kWindowConnections);
    m_builder->applyAdjustments(kInitAdjustments);
    m_builder->get<CHotspotLabel>(kWaveLabel)->setHotButtons(Qt::MouseButtons(kHotButtons));
}

void NormalElement::makeGraphs()
{
    using namespace NormalElementForms;
    for (const GraphRow& row : kGraphs) {
        // The graphs are children of the window, not of the panel frame. They are created after
        // the frame and so stack above it, which keeps them visible over the panel picture.
        CGraphEdit* graph = makeGraph(row, this);
        graph->setGeometry(row.rect.x, row.rect.y, row.rect.w, row.rect.h);
        if (row.graph == ElementGraph::Filter)
            m_filterGraph = static_cast<CFilterEdit*>(graph);
        if (row.graph == ElementGraph::EQ) {
            m_eqGraph = static_cast<CEQEdit*>(graph);
            m_eqGraph->setNamedAddress(QString::fromLatin1(kEQGraphAddress));
        }
    }
}

void NormalElement::showPanel(const QString& picture)
{
    m_background = ImageRegistry::instance().pixmap(picture);
    QPalette palette = m_frame->palette();
    palette.setBrush(QPalette::Window, QBrush(m_background));
    // The frame works on a copy of its palette, so a new picture shows only once the palette is
    // set back.
    m_frame->setPalette(palette);
}

IMemAPI* NormalElement::memapi() const
{
    return nullptr;
}

void NormalElement::setElementIndex(quint16 element)
{
    if (element < kFirstElement || element > kLastElement)
        return;
    // With element 3 the panel becomes "talvo_normelt_bg_elt3.png" and the caption "Normal Element
    // 3". Until a valid number arrives the index stays 0 and the window shows the first panel.
    m_elementIndex = element;
    showPanel(QString::fromLatin1(NormalElementForms::kPanelPattern).arg(element));
    setWindowTitle(tr("Normal Element") + QStringLiteral(" %1").arg(element));
}

quint16 NormalElement::elementIndex() const
{
    return m_elementIndex;
}

QWidget* NormalElement::find(const QString& name) const
{
    return m_builder->find(name);
}

void NormalElement::connectMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    // Channels count from 0, so elements 1 to 4 use channels 0 to 3. With no element set the value
    // is -1, and the range check below then skips the server assignment.
    const int channel = int(m_elementIndex) - 1;
    if (m_elementIndex >= kFirstElement && m_elementIndex <= kLastElement)
        api->MAPI_assignServer(this, channel);
    makeNotifiers(*api, channel);
    initComboBoxesFromMemAPI();
    connectDocument(*api);
    OnEditBufferLoaded(-1, -1);
    // The compare state may already be on when the window is bound, and the signal reports only
    // later changes, so the current state is applied here by hand.
    if (auto* data = dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself()))
        OnEnterCompareMode(data->compareMode());
}

// A new interface gets a new set: the notifiers bound to the old one go. Each
// is kept before it is bound, since binding reports the current value at once.
void NormalElement::makeNotifiers(IMemAPI& api, int channel)
{
    using namespace NormalElementForms;
    // Deleting a null pointer does nothing, so the first binding and a later one take the same
    // path. The reference parameter lets the lambda replace the member itself, not a copy of it.
    const auto make = [&](CSimpleNotifier*& kept, const FormNotifier& row) {
        delete kept;
        kept = new CSimpleNotifier(this, nullptr);
        CSimpleNotifier::Create(
            api, this, QString::fromLatin1(row.address), channel, slotText(row.slot).constData(), kept, nullptr);
    };
    make(m_waveNumberNotifier, kWaveNumber);
    make(m_eqTypeNotifier, kEQType);
    make(m_filterTypeNotifier, kFilterType);
}

// Made once however often the window is bound: an earlier connection is
// undone first.
void NormalElement::connectDocument(IMemAPI& api)
{
    struct Link {
        const char* signal;
        const char* slot;
    };
    static constexpr Link kLinks[] = {
        {"enterCompareMode(bool)", "OnEnterCompareMode(bool)"},
        {"editBufferLoaded(short,short)", "OnEditBufferLoaded(short,short)"},
    };
    for (const Link& link : kLinks) {
        // Both byte arrays are named locals because the raw pointers taken from them have to stay
        // valid through the two calls below.
        const QByteArray signal = signalText(link.signal);
        const QByteArray slot = slotText(link.slot);
        api.MAPI_signalSlot(signal.constData(), this, slot.constData(), false);
        api.MAPI_signalSlot(signal.constData(), this, slot.constData(), true);
    }
}

void NormalElement::initComboBoxesFromMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    // The descendants are searched from the window, so controls inside the panel frame are found
    // too. Pull-down menus and popups go in separate passes because they take their entries
    // through different setters.
    const QObjectList pullDowns = descendants<CPullDownMenu>(*this);
    NS_TalvoUtils::initMenus<CPullDownMenu>(api, &pullDowns, &CPullDownMenu::setMenuItemList);
    const QObjectList popups = descendants<CPopup>(*this);
    NS_TalvoUtils::initMenus<CPopup>(api, &popups, &CPopup::setLabels);
}

void NormalElement::OnEnterCompareMode(bool entering)
{
    if (!memapi())
        return;
    // The wave name label is disabled while comparing and enabled again on leaving, so it offers
    // no wave list in compare mode. Graphs are only ever switched on here; leaving compare mode
    // does not touch them.
    for (CHotspotLabel* label : findChildren<CHotspotLabel*>())
        label->setEnabled(!entering);
    // The graph base itself refuses drags while comparing.
    if (entering)
        for (CGraphEdit* graph : findChildren<CGraphEdit*>())
            graph->setEnabled(true);
}

void NormalElement::filterTypeChanged(int type)
{
    if (m_filterGraph)
        m_filterGraph->setFilterType(CFilterEdit::FilterType(type));
}

void NormalElement::eqTypeChanged(int type)
{
    if (!m_eqGraph)
        return;
    m_eqGraph->setEQType(CEQEdit::EQType(type));
    // repaint() draws at once, where update() would wait for the event loop.
    m_eqGraph->repaint();
}

void NormalElement::userOrPresetWaveSelected(int)
{
    waveNamesChanged();
}

void NormalElement::waveSelectorClicked()
{
    emit openWaveSelect(m_elementIndex);
}

void NormalElement::waveNamesChanged()
{
    IMemAPI* api = memapi();
    if (!api || !m_waveNumberNotifier)
        return;
    // The notifier supplies the channel, element, parameter and current value, so the label always
    // names the wave it observes. This also works during binding, because makeNotifiers() stores
    // the pointer before the first report arrives.
    const CSimpleNotifier& wave = *m_waveNumberNotifier;
    QString text;
    QPixmap picture;
    api->MAPI_getDisplayStringForValue(wave.channel, 0, &text, &picture, wave.getValue(), 0, wave.element, wave.param);
    m_builder->get<CHotspotLabel>(NormalElementForms::kWaveLabel)->setText(text);
}

void NormalElement::detailButtonClicked()
{
    emit detailClick();
}

void NormalElement::OnEditBufferLoaded(short, short)
{
}

void NormalElement::halfDamperSwChanged(int)
{
}
