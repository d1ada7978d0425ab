// The User LFO window's life once bound: its popups' labels, the graph's
// notifiers, compare mode, the total step's show and enable state, and the
// patterns.
#include "addons/lfo/CUserLFO.h"
#include "addons/lfo/LFOWindowLinks.h"
#include "addons/lfo/forms/UserLFOForm.h"
#include "addons/lfo/userLFO.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/TMemProxy.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"

using namespace UserLFOForms;

namespace {

// Compare mode greys by class, in this order; a CPopup is a COnOffButton
// and is reached twice, to the same end. A CDial is none of them.
const char* const kComparedClasses[] = {"CTextSlider", "CPullDownMenu", "COnOffButton", "CPopup"};

const char* const kCompareSignal = SIGNAL(enterCompareMode(bool));
const char* const kCompareSlot = SLOT(onEnterCompareMode(bool));

} // namespace

void userLFO::connectMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    // Deleting the notifier takes it off the interface an earlier binding
    // gave it, so a second binding does not double it.
    delete m_stepsNotifier;
    m_stepsNotifier = nullptr;
    initComboBoxesFromMemAPI();
    m_graph->connectNotifiers();
    LFOWindowLinks::linkOnce(*api, this, kCompareSignal, kCompareSlot);
    onEnterCompareMode(LFOWindowLinks::compareModeOf(*api));
    // Binding delivers the current total step, so stepsChanged runs at once.
    m_stepsNotifier = CSimpleNotifier::Create(
        *api, this, QString::fromLatin1(kTotalStepAddress), 0, SLOT(stepsChanged(int)), nullptr, nullptr);
}

// The pattern popup keeps the labels of languageChange.
void userLFO::initComboBoxesFromMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    for (CPullDownMenu* menu : findChildren<CPullDownMenu*>())
        NS_TalvoUtils::populateList(api, menu, &CPullDownMenu::setMenuItemList);
    QWidget* patterns = find(QString::fromLatin1(kPatternPopup));
    for (CPopup* popup : findChildren<CPopup*>())
        if (popup != patterns)
            NS_TalvoUtils::populateList(api, popup, &CPopup::setLabels);
}

// The knobs are left alone: they are greyed only through stepsChanged. The
// graph stays usable, and refuses drags of its own while comparing.
void userLFO::onEnterCompareMode(bool bEntering)
{
    if (memapi()) {
        const QList<QWidget*> descendants = findChildren<QWidget*>();
        for (const char* className : kComparedClasses)
            for (QWidget* control : descendants)
                if (control->inherits(className))
                    control->setEnabled(!bEntering);
    }
    if (m_graph)
        m_graph->setEnabled(true);
}

// Each control with a parameter takes the show and enable state the memory
// interface gives that parameter; the step count itself hides nothing, only
// the graph shows fewer steps.
void userLFO::stepsChanged(int)
{
    const QObjectList children = this->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        auto* proxy = dynamic_cast<TMemProxy*>(*child);
        if ((*child)->isWidgetType() && proxy)
            proxy->setWidgetShowState(static_cast<QWidget*>(*child));
    }
    if (m_graph)
        m_graph->setEnabled(true);
}

void userLFO::slotTemplateChange(int iVal)
{
    m_graph->setFromTemplate(iVal);
}

// The popup is only told: a selection set in code applies nothing.
void userLFO::resetDefaults()
{
    m_graph->setFromTemplate(kResetPattern);
    m_builder->get<CPopup>(kPatternPopup)->setSelection(kResetPattern);
}

void userLFO::slotTemplateButton()
{
}
