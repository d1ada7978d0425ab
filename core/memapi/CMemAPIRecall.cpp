/*
 * Passes the host's recall requests to the recall logic that the memory interface supplies, after
 * making sure that both device ports are connected. Missing ports are first set from the
 * preferences; if that does not help, the progress handler gets a text naming what is unassigned
 * and the call fails. The logic is fetched anew on each call and may be null, which every user
 * here checks.
 */
#include "core/memapi/CMemAPIRecall.h"

#include "core/control/RecallLogic.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "memapi/TransmitInterval.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Used only when there is no preferences object; a property that is merely unset reads as 0 and
// still goes through transmitInterval.
constexpr int kDefaultRecallInterval = 5;
constexpr uint32_t kAllFeatureBits = 0xFFFFFFFFu;

// The setting of the setup dialog that has no port, in the dialog's words;
// empty when both have one.
QString unassignedPorts(bool input, bool output)
{
    if (!input && !output)
        return QCoreApplication::translate("TalvoIMemAPI",
                                           " No port is chosen for the MIDI In Port and MIDI Out Port settings.");
    if (!input)
        return QCoreApplication::translate("TalvoIMemAPI", " No port is chosen for the MIDI In Port setting.");
    if (!output)
        return QCoreApplication::translate("TalvoIMemAPI", " No port is chosen for the MIDI Out Port setting.");
    return {};
}

// The text lives until the handler returns; the handler copies what it keeps.
void reportPortsNotSetUp(IMPClientProgressHandler* handler, bool input, bool output)
{
    // Without a handler the failure shows only in the caller's return code.
    if (!handler)
        return;
    QString text = QCoreApplication::translate("@default", "TALVO-VORN Editor")
                   + QCoreApplication::translate("TalvoIMemAPI", " ports are not setup!");
    if (const QString unassigned = unassignedPorts(input, output); !unassigned.isEmpty())
        text += unassigned
                + QCoreApplication::translate("TalvoIMemAPI",
                                              " Choose the ports the device is connected to with Setup... in the "
                                              "Setup menu, then start the recall again.");
    handler->MPReportProgress(0, 0, 100, reinterpret_cast<const unsigned short*>(text.utf16()));
}

} // namespace

bool CMemAPIRecall::portsConnected() const
{
    // Index 0 is the device's proxy; the second argument picks the direction, 0 for input and 1
    // for output.
    return m_api.connected_port(0, 0) && m_api.connected_port(0, 1);
}

int CMemAPIRecall::recallInterval() const
{
    IPrefsQuery* prefs = m_api.MAPI_prefs();
    return prefs ? NS_Preferences::transmitInterval(prefs->getProperty(NS_Preferences::kTransmitInterval).toInt())
                 : kDefaultRecallInterval;
}

HRESULT CMemAPIRecall::totalRecall(bool upload, unsigned int mask, IMPClientProgressHandler* handler)
{
    // Ports that are already connected are left alone. The check is repeated below because
    // applying the preferences may not connect both.
    if (!portsConnected())
        m_api.MAPI_setPortsFromPreferences();
    RecallLogic* logic = m_api.recallLogic();
    if (!portsConnected() || !logic) {
        reportPortsNotSetUp(handler, m_api.connected_port(0, 0), m_api.connected_port(0, 1));
        return E_FAIL;
    }
    return logic->recall(mask, &m_api, upload, handler, recallInterval()) ? S_OK : E_FAIL;
}

HRESULT CMemAPIRecall::recallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                                        uint32_t* preferred) const
{
    RecallLogic* logic = m_api.recallLogic();
    // Each out pointer is optional. Without recall logic the names become null and the preferred
    // mask 0, yet the result is still S_OK.
    if (first)
        *first = kAllFeatureBits;
    if (names)
        *names = logic ? CreateOLEString(logic->description_string()) : nullptr;
    if (third)
        *third = 0;
    if (fourth)
        *fourth = false;
    if (preferred)
        *preferred = logic ? uint32_t(logic->preferred_feature()) : 0;
    return S_OK;
}

// The recall's state belongs to the GUI thread; a cancel from elsewhere is
// carried there.
void CMemAPIRecall::cancelRecall()
{
    RecallLogic* logic = m_api.recallLogic();
    if (!logic)
        return;
    // The queued call returns at once, so the recall may still be running when this method ends.
    // With the logic as context object, Qt drops the call if the logic is destroyed first.
    if (NS_Utilities::mainThreadRunning())
        logic->terminate();
    else
        QMetaObject::invokeMethod(
            logic, [logic] { logic->terminate(); }, Qt::QueuedConnection);
}
