/*
 * Builds a fixed-size element window from a table of rows and binds it to the element's channel.
 * The constructor creates the widgets, sets their texts and then runs init, which looks widgets up
 * and so needs them all in place. setElement stores the number that channel() is derived from, and
 * connectMemAPI uses that channel for the wave notifier, the window's assignment and the
 * edit-channel signal. From then on a wave change arrives in waveChangedNormal, which rewrites the
 * wave label and asks for the tabs to be updated.
 */
#include "addons/detaildialogs/ELDetail.h"

#include "addons/detaildialogs/forms/ELDetailForm.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "addons/shared/formbuilder/TabBarFit.h"
#include "memapi/CSimpleNotifier.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPopup.h"

#include <QLabel>
#include <QTabWidget>

namespace {

constexpr const char* kWaveLabel = "cWaveLabel453";
constexpr const char* kWaveSelect = "waveSelect";
constexpr const char* kWaveSelectCaption = "textLabel495_2";
constexpr const char* kKeyOnSyncCaption = "textLabel793";

constexpr const char* kWaveAddress = "FEkNormalElement/kNrmElmWaveNumber";
constexpr const char* kEQTypeAddress = "FEkNormalElementEQ/kNrmElmEQType";
constexpr const char* kFilterTypeAddress = "FEkNormalElementFilter/kNrmElmFilterType";

} // namespace

ELDetail::ELDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "ELDetail"), m_builder(this, "ELDetail", ELDetailTables::kKindDefaults)
{
    setMinimumSize(ELDetailTables::kWidth, ELDetailTables::kHeight);
    setMaximumSize(ELDetailTables::kWidth, ELDetailTables::kHeight);
    m_builder.addRows(ELDetailTables::kRows);
    new TabBarFit(m_builder.get<QTabWidget>(ELDetailTables::kTabWidget));
    languageChange();
    resize(QSize(ELDetailTables::kWidth, ELDetailTables::kHeight).expandedTo(minimumSizeHint()));
    connect(
        m_builder.get<CHotspotLabel>(kWaveLabel), &CHotspotLabel::hotspotClicked, this, &ELDetail::slotWaveTypeClicked);
    m_builder.setTabChain(ELDetailTables::kFocusChain);
    // Called during construction, so this class's init runs even when a subclass overrides it.
    init();
}

void ELDetail::languageChange()
{
    setWindowTitle(tr("Element Detail"));
    m_builder.setTexts(ELDetailTables::kRows);
}

void ELDetail::init()
{
    for (const ELDetailTables::AddressPair& pair : ELDetailTables::kLookupPairs)
        insertAddress(QString::fromLatin1(pair.label), QString::fromLatin1(pair.address));
    m_builder.get<CHotspotLabel>(kWaveLabel)->setHotButtons(Qt::LeftButton | Qt::RightButton);
    m_builder.applyAdjustments(ELDetailTables::kRowsOutOfUse);
    // Applied after the constructor's kFocusChain, so these links have the last word.
    for (FormNameList link : ELDetailTables::kFocusRelinks)
        m_builder.setTabChain(link);
    // The parameter is the key-on sync, whatever a translation calls it.
    m_builder.get<QLabel>(kKeyOnSyncCaption)->setText(QStringLiteral("Key On Sync"));
}

void ELDetail::setElement(const int element)
{
    m_element = element;
    // Element 3 gives channel 2. Without an API the number is only stored, and connectMemAPI picks
    // it up later.
    if (IMemAPI* api = memapi())
        api->MAPI_assignServer(this, channel());
}

void ELDetail::connectMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    // For other numbers, such as the initial 0, no wave is watched and the window is not assigned
    // here, but the signals below still go out.
    if (m_element >= 1 && m_element <= 4) {
        watchWave(*api);
        auto* waveSelect = m_builder.get<CPopup>(kWaveSelect);
        waveSelect->setNamedAddress(QString());
        waveSelect->hide();
        m_builder.get<QLabel>(kWaveSelectCaption)->hide();
        // Untranslated, element 2 gives "Element 2 Detail".
        setWindowTitle(tr("Element") + QStringLiteral(" %1 ").arg(m_element) + tr("Detail"));
        api->MAPI_assignServer(this, channel());
    }
    emit signalSetEditChannel(channel());
    emit signalRegisterNotifier(QString::fromLatin1(kEQTypeAddress), false);
    emit signalRegisterNotifier(QString::fromLatin1(kFilterTypeAddress), false);
    emit signalRegisterNotifier(QString::fromLatin1(kWaveAddress), true);
    emit signalInitialise();
    emit signalUpdateTabs();
}

// A second binding replaces the notifier, so the label has one writer.
void ELDetail::watchWave(IMemAPI& api)
{
    delete m_waveNotifier;
    // The member is set before Create because the first report comes at once and waveChangedNormal
    // reads the member, not its argument.
    m_waveNotifier = new CSimpleNotifier(this, nullptr);
    CSimpleNotifier::Create(
        api, this, QString::fromLatin1(kWaveAddress), channel(), SLOT(waveChangedNormal(int)), m_waveNotifier, nullptr);
}

void ELDetail::waveChangedNormal(int)
{
    waveChangedImpl(m_waveNotifier, m_builder.get<CHotspotLabel>(kWaveLabel));
    emit signalUpdateTabs();
}

void ELDetail::waveChangedImpl(CSimpleNotifier* notifier, CHotspotLabel* label)
{
    IMemAPI* api = memapi();
    if (!api || !notifier)
        return;
    label->setText(NS_TalvoUtils::currentValueText(*api, *notifier));
}

void ELDetail::slotWaveTypeClicked()
{
    emit signalWaveTypeSelect(m_element);
}
