#include "addons/detaildialogs/DetailDialogsPopulationHelper.h"

#include "addons/detaildialogs/detaildialogs_global.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/TMemProxy.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CFader.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CTabWidget.h"
#include "widgets/CTextSlider.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

const QColor kPageColour(192, 192, 192);
const QColor kComparingText(128, 128, 128);
const QColor kEditingText(0, 255, 255);
const QString kDrumKeyBlock = QStringLiteral("FEkDrumKey");

// How far a control may lie from the label that names its row: its top level
// with the label's or up to kRowDepth below, its left edge from kLeftReach
// left of the label's to kRightReach right of it.
constexpr int kRowDepth = 24;
constexpr int kLeftReach = 10;
constexpr int kRightReach = 200;

// A label drawn with its named address as text, or with the form editor's
// placeholder, stands for a parameter.
bool isParamLabelText(const QString& text)
{
    static const QRegularExpression addressText(QStringLiteral("^[0-9a-fA-F][0-9a-fA-F]k.*/k"));
    return text == QLatin1String("StaticText") || addressText.match(text).hasMatch();
}

// The value binding of a control, null when it is not bound.
TMemProxy* boundPart(QObject* object)
{
    return object->inherits("TMemProxy") ? static_cast<TMemProxy*>(object->qt_metacast("TMemProxy")) : nullptr;
}

// The children of parent that are a T, each with its position among all of
// the parent's children, from the last created to the first. Gathered first,
// so re-binding a child while walking them is safe.
template <class T>
std::vector<std::pair<int, T*>> childrenLastFirst(const QObject* parent)
{
    std::vector<std::pair<int, T*>> found;
    const QObjectList& children = parent->children();
    for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i)
        if (T* child = qobject_cast<T*>(children.at(i)))
            found.emplace_back(i, child);
    return found;
}

// The first entry a named address parses to; none when it parses to nothing.
std::optional<IMemAPI::TSingleBaseAddress> firstEntry(const IMemAPI& api, const QString& address)
{
    IMemAPI::TCompleteAddress parsed{0, nullptr};
    api.MAPI_parse(parsed, &address);
    const std::unique_ptr<IMemAPI::TSingleAddress[]> entries(parsed.addresses);
    if (parsed.count < 1 || !entries)
        return std::nullopt;
    return entries[0];
}

// The words a voice kind puts in place of the normal voice's block and
// parameter names; none for a kind whose addresses stay as drawn.
std::optional<std::pair<QString, QString>> replacementWords(DetailDialogsPopulationHelper::EditorType type)
{
    switch (type) {
    case DetailDialogsPopulationHelper::NormalEditor:
        return std::pair(QStringLiteral("Normal"), QStringLiteral("Nrm"));
    case DetailDialogsPopulationHelper::PluginEditor:
        return std::pair(QStringLiteral("Plugin"), QStringLiteral("Plg"));
    case DetailDialogsPopulationHelper::DrumEditor:
        return std::pair(QStringLiteral("Drum"), QStringLiteral("Drm"));
    default:
        return std::nullopt;
    }
}

// The grey of the pages; filled, as a widget's palette alone paints nothing.
// Greyed-out text is drawn darker than the style's, which would vanish on it.
void paintPageColour(QWidget* widget)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, kPageColour);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, kComparingText);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

void setForegroundColour(QWidget* widget, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(widget->foregroundRole(), colour);
    widget->setPalette(colours);
}

} // namespace

DetailDialogsPopulationHelper::DetailDialogsPopulationHelper(QDialog* dialog)
    : m_dialog(dialog), m_faderPixmap(ImageRegistry::instance().pixmap(QStringLiteral("talvo_horzfader.png")))
{
}

DetailDialogsPopulationHelper::~DetailDialogsPopulationHelper() = default;

void DetailDialogsPopulationHelper::setMemAPI(IMemAPI* memapi)
{
    m_memapi = memapi;
}

void DetailDialogsPopulationHelper::setAddressLookupTable(const AddressLookupTable* table)
{
    m_addressTable = table;
}

void DetailDialogsPopulationHelper::setEditorType(EditorType type)
{
    if (type == NoEditor || !m_dialog || !m_memapi)
        return;
    m_editorType = type;
    setEditorTypeInFrame(m_dialog);
    for (QWidget* page : tabPages())
        setEditorTypeInFrame(page);
}

DetailDialogsPopulationHelper::EditorType DetailDialogsPopulationHelper::editorType() const
{
    return m_editorType;
}

// Only the widget's own children: controls nested deeper keep their drawn addresses.
void DetailDialogsPopulationHelper::setEditorTypeInFrame(QWidget* widget)
{
    if (m_editorType == NoEditor || !widget || !m_memapi)
        return;
    for (const auto& [position, child] : childrenLastFirst<QObject>(widget)) {
        TMemProxy* bound = boundPart(child);
        if (!bound)
            continue;
        QString address = bound->namedAddress();
        if (address.isEmpty())
            continue;
        transformAddress(address);
        bound->setNamedAddress(address);
    }
}

// The whole text, so every entry of a ";"-joined address is covered; the
// channel digits hold neither word.
void DetailDialogsPopulationHelper::transformAddress(QString& address) const
{
    const auto words = replacementWords(m_editorType);
    if (!words)
        return;
    address.replace(QStringLiteral("Normal"), words->first);
    address.replace(QStringLiteral("Nrm"), words->second);
}

bool DetailDialogsPopulationHelper::lookupAddressFromName(const QString& name, QString& address) const
{
    address.clear();
    if (!m_addressTable)
        return false;
    const auto found = m_addressTable->find(name);
    if (found == m_addressTable->end())
        return false;
    address = found->second;
    return true;
}

void DetailDialogsPopulationHelper::populateCombos(QWidget* page)
{
    if (!page || !m_memapi)
        return;
    for (const auto& [position, child] : childrenLastFirst<QObject>(page)) {
        if (auto* menu = qobject_cast<CPullDownMenu*>(child))
            NS_TalvoUtils::populateList(m_memapi, menu, &CPullDownMenu::setMenuItemList);
        if (auto* popup = qobject_cast<CPopup*>(child))
            NS_TalvoUtils::populateList(m_memapi, popup, &CPopup::setLabels);
    }
}

// Sorts the page's labels once: a parameter-name label whose address the
// table knows and the memory interface parses is named on every update; every
// other label is plain, and only plain labels and named ones pair with controls.
void DetailDialogsPopulationHelper::generateParamsMap(QWidget* page)
{
    if (!page || !m_memapi)
        return;
    const int pageAt = pagePosition(page);
    std::vector<PageKey<QLabel>> paramLabels;
    std::vector<PageKey<QLabel>> plainLabels;
    for (const auto& [position, label] : childrenLastFirst<QLabel>(page))
        (isParamLabelText(label->text()) ? paramLabels : plainLabels).push_back({pageAt, page, position, label});

    for (const PageKey<QLabel>& key : paramLabels) {
        QString address;
        if (lookupAddressFromName(key.widget->objectName(), address) && firstEntry(*m_memapi, address))
            m_paramsMap[key] = std::make_unique<ParamEntry>(ParamEntry{address, 1});
        else
            qCDebug(detailDialogsLog) << "label" << key.widget->objectName() << "names no parameter";
    }
    for (const PageKey<QLabel>& key : plainLabels)
        m_paramsMap[key] = std::make_unique<ParamEntry>();
}

void DetailDialogsPopulationHelper::updateParamsMap(QWidget* page)
{
    if (!page || !m_memapi)
        return;
    for (const auto& [key, entry] : m_paramsMap) {
        if (key.page != page || !entry || !entry->isParamLabel)
            continue;
        QString address = entry->address;
        transformAddress(address);
        const auto parsed = firstEntry(*m_memapi, address);
        if (!parsed)
            continue;
        QString name;
        QPixmap picture;
        m_memapi->MAPI_getDisplayStringForValue(static_cast<short>(namingChannel(address, parsed->channel)),
                                                1,
                                                &name,
                                                &picture,
                                                0,
                                                0,
                                                parsed->element,
                                                parsed->param);
        key.widget->setText(name);
        key.widget->setToolTip(name);
    }
}

void DetailDialogsPopulationHelper::generateWidgetMap(QWidget* page)
{
    if (!page)
        return;
    const int pageAt = pagePosition(page);
    for (const auto& [position, child] : childrenLastFirst<QWidget>(page)) {
        QLabel* label = qobject_cast<QLabel*>(child);
        if (!label
            && (qobject_cast<CDial*>(child) || qobject_cast<CTextSlider*>(child) || qobject_cast<CFader*>(child)))
            label = pairedLabel(page, child);
        if (label)
            m_widgetMap[{pageAt, page, position, child}] = label;
    }
}

// Of equally distant labels the one earlier in key order, the first created, stays.
QLabel* DetailDialogsPopulationHelper::pairedLabel(QWidget* page, const QWidget* control) const
{
    const QPoint at = control->pos();
    QLabel* nearest = nullptr;
    int nearestDistance = 0;
    for (const auto& [key, entry] : m_paramsMap) {
        QLabel* label = key.widget;
        if (key.page != page || qobject_cast<CPullDownMenu*>(label) || qobject_cast<CHotspotLabel*>(label))
            continue;
        const QPoint labelAt = label->pos();
        const int below = at.y() - labelAt.y();
        if (below < 0 || below > kRowDepth || at.x() < labelAt.x() - kLeftReach || at.x() > labelAt.x() + kRightReach)
            continue;
        const int distance = std::abs(at.x() - labelAt.x()) + below;
        if (!nearest || distance < nearestDistance) {
            nearest = label;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// A label follows its control's own hidden state, whatever hid the control;
// of controls sharing a label the last in key order decides.
void DetailDialogsPopulationHelper::updateWidgets(QWidget* page)
{
    if (!page)
        return;
    for (const auto& [key, label] : m_widgetMap) {
        if (key.page != page)
            continue;
        QWidget* control = key.widget;
        if (TMemProxy* bound = boundPart(control)) {
            bound->process(nullptr, kRefresh, 0);
            if (label)
                label->setVisible(!control->isHidden());
        }
        if (auto* slider = qobject_cast<CTextSlider*>(control)) {
            slider->forceUpdate();
        } else if (auto* fader = qobject_cast<CFader*>(control)) {
            QPalette colours = fader->palette();
            colours.setBrush(QPalette::Window, QBrush(m_faderPixmap));
            fader->setPalette(colours);
            fader->setHorDir(true);
        }
    }
}

void DetailDialogsPopulationHelper::slotUpdateTabs()
{
    if (!m_initialised)
        return;
    // A refresh or a new item list can change a watched parameter, whose
    // notifier calls back in here: that call is dropped, not queued.
    if (++m_updateDepth != 1)
        return;
    if (!m_dialog || !m_memapi) {
        m_updateDepth = 0;
        return;
    }
    for (QWidget* page : tabPages()) {
        updateParamsMap(page);
        populateCombos(page);
        updateWidgets(page);
    }
    m_updateDepth = 0;
}

// Once per helper; a call before the memory interface leaves it uninitialised.
void DetailDialogsPopulationHelper::slotInitialise()
{
    if (!m_dialog || !m_memapi || m_initialised)
        return;
    for (const auto& [position, tabs] : childrenLastFirst<QTabWidget>(m_dialog)) {
        paintPageColour(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            paintPageColour(page);
            populateCombos(page);
            generateParamsMap(page);
            generateWidgetMap(page);
        }
        if (auto* custom = qobject_cast<CTabWidget*>(tabs))
            if (QTabBar* bar = custom->getTabBar())
                paintPageColour(bar);
    }
    m_memapi->MAPI_signalSlot("2enterCompareMode(bool)", this, "1slotEnterCompareMode(bool)", true);
    ITalvoVoiceData* document = voiceData();
    m_initialised = 1;
    slotUpdateTabs();
    slotOnEditBufferLoaded(-1, -1);
    // The document replays its state to every receiver, so a window opened
    // while comparing is greyed at once.
    if (document)
        document->setCompareMode(document->compareMode());
}

// Leaving enables every child of every page, whatever its state before.
void DetailDialogsPopulationHelper::slotEnterCompareMode(bool bCompare)
{
    if (m_memapi) {
        const QColor& colour = bCompare ? kComparingText : kEditingText;
        for (QWidget* page : tabPages()) {
            for (const auto& [position, child] : childrenLastFirst<QWidget>(page)) {
                if (qobject_cast<CTextSlider*>(child))
                    setForegroundColour(child, colour);
                child->setEnabled(!bCompare);
            }
        }
    }
    slotUpdateTabs();
}

// Every call makes a notifier of its own, owned by the window.
void DetailDialogsPopulationHelper::slotRegisterNotifier(QString sAddr, bool bCanFlush)
{
    Q_UNUSED(bCanFlush);
    transformAddress(sAddr);
    if (!m_memapi || !m_dialog)
        return;
    int channel = m_editChannel;
    if (sAddr.contains(kDrumKeyBlock, Qt::CaseInsensitive))
        if (ITalvoVoiceData* document = voiceData())
            channel = document->getCurrDrumKeyChannel();
    auto* notifier = new CSimpleNotifier(m_dialog, nullptr);
    CSimpleNotifier::Create(*m_memapi, this, sAddr, channel, "1slotUpdateTabs()", notifier, nullptr);
}

void DetailDialogsPopulationHelper::slotSetEditChannel(int channel)
{
    m_editChannel = channel;
}

void DetailDialogsPopulationHelper::slotOnEditBufferLoaded(short bank, short voice)
{
    Q_UNUSED(bank);
    Q_UNUSED(voice);
    slotUpdateTabs();
}

std::vector<QWidget*> DetailDialogsPopulationHelper::tabPages() const
{
    std::vector<QWidget*> pages;
    if (!m_dialog)
        return pages;
    for (const auto& [position, tabs] : childrenLastFirst<QTabWidget>(m_dialog))
        for (int i = 0; i < tabs->count(); ++i)
            pages.push_back(tabs->widget(i));
    return pages;
}

// Where the page was created among all tab pages; -1 for any other widget.
int DetailDialogsPopulationHelper::pagePosition(QWidget* page) const
{
    if (!m_dialog)
        return -1;
    int position = 0;
    for (QObject* child : m_dialog->children())
        if (auto* tabs = qobject_cast<QTabWidget*>(child))
            for (int i = 0; i < tabs->count(); ++i, ++position)
                if (tabs->widget(i) == page)
                    return position;
    return -1;
}

ITalvoVoiceData* DetailDialogsPopulationHelper::voiceData() const
{
    return m_memapi ? dynamic_cast<ITalvoVoiceData*>(m_memapi->MAPI_qself()) : nullptr;
}

// A drum key address is named for the document's drum key; any other address
// with a relative channel for the window's edit channel.
int DetailDialogsPopulationHelper::namingChannel(const QString& address, int parsedChannel) const
{
    if (address.contains(kDrumKeyBlock, Qt::CaseInsensitive)) {
        ITalvoVoiceData* document = voiceData();
        return document ? document->getCurrDrumKeyChannel() : parsedChannel;
    }
    return parsedChannel < 0 ? m_editChannel : parsedChannel;
}
