/*
 * Lays out six graphs for one element of a normal voice and keeps the EQ and filter graphs on the
 * element's current types. The constructor works without a memory interface; connected() later
 * creates two notifiers whose slots hand each reported type to its graph. The element number is
 * fixed for the window's life, and the server channel with it.
 */
#include "addons/standins/elements/TNormalElementWindow.h"

#include "addons/shared/CEQEdit.h"
#include "addons/shared/CEnvelopeEdit.h"
#include "addons/shared/CFilterEdit.h"
#include "addons/shared/CNoteVeloLimit.h"

namespace {

// The element window's panel and the places of its graphs.
constexpr QSize kSize(487, 359);
// This graph lies outside the grid of the other five, which use columns at 11, 171 and 332. The
// last column ends at 332 + 142 = 474, inside the panel's width of 487.
constexpr QRect kNoteVelocity(39, 177, 112, 51);
constexpr QRect kPitchEnvelope(11, 272, 142, 74);
constexpr QRect kFilterEnvelope(171, 272, 142, 74);
constexpr QRect kAmplitudeEnvelope(332, 272, 142, 74);
constexpr QRect kFilter(171, 152, 142, 74);
constexpr QRect kEQ(332, 152, 142, 74);

} // namespace

TNormalElementWindow::TNormalElementWindow(TStandInAddOn& addOn, int element)
    : TGraphWindow(addOn, kSize), m_element(element)
{
    (new CNoteVeloLimit(this, QStringLiteral("note_vel_limit")))->setGeometry(kNoteVelocity);
    (new CEnvelopeEdit(CEnvelopeEdit::kPitch, this, QStringLiteral("pitch_env_edit")))->setGeometry(kPitchEnvelope);
    (new CEnvelopeEdit(CEnvelopeEdit::kFilter, this, QStringLiteral("filter_env_edit")))->setGeometry(kFilterEnvelope);
    (new CEnvelopeEdit(CEnvelopeEdit::kAmplitude, this, QStringLiteral("amp_env_edit")))
        ->setGeometry(kAmplitudeEnvelope);
    // Both take their type from the element's notifiers once bound.
    m_filterGraph = new CFilterEdit(this, QStringLiteral("filter_edit"));
    m_filterGraph->setGeometry(kFilter);
    m_eqGraph = new CEQEdit(CEQEdit::NormalElementEQ, this, QStringLiteral("eq_edit"));
    m_eqGraph->setGeometry(kEQ);
    // The same address that connected() gives the EQ type notifier; change both together.
    m_eqGraph->setNamedAddress(QStringLiteral("FEkNormalElementEQ/kNrmElmEQType"));
}

void TNormalElementWindow::connected(IMemAPI& api)
{
    TGraphWindow::connected(api);
    // A new notifier reports its value at once, so the slot runs during this call and needs the
    // graph the constructor has made.
    renewNotifier(api, m_eqTypeNotifier, "FEkNormalElementEQ/kNrmElmEQType", SLOT(eqTypeChanged(int)));
    renewNotifier(api, m_filterTypeNotifier, "FEkNormalElementFilter/kNrmElmFilterType", SLOT(filterTypeChanged(int)));
}

void TNormalElementWindow::filterTypeChanged(int type)
{
    m_filterGraph->setFilterType(CFilterEdit::FilterType(type));
}

void TNormalElementWindow::eqTypeChanged(int type)
{
    m_eqGraph->setEQType(CEQEdit::EQType(type));
    // repaint() draws immediately, where update() would wait for the event loop.
    m_eqGraph->repaint();
}
