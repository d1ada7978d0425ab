// The host's total-recall requests, handed to the recall logic once the
// device's ports are known.
#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/RecallLogic.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Stands in only when there is no preferences object; a stored interval is passed on as it is.
constexpr int kDefaultRecallInterval = 5;
constexpr uint32_t kAllFeatureBits = 0xFFFFFFFFu;

// Both connections must exist. MAPI_totalRecall asks twice, before and after it tries the
// preferences.
bool portsConnected(const TalvoIMemAPI& api)
{
    return api.connected_port(0, 0) && api.connected_port(0, 1);
}

int recallInterval(const TalvoIMemAPI& api)
{
    IPrefsQuery* prefs = api.MAPI_prefs();
    return prefs ? prefs->getProperty(NS_Preferences::kTransmitInterval).toInt() : kDefaultRecallInterval;
}

// The text lives until the handler returns; the handler copies what it keeps.
void reportPortsNotSetUp(IMPClientProgressHandler* handler)
{
    // Without a handler there is nobody to tell, and the caller still gets E_FAIL.
    if (!handler)
        return;
    const QString text = QCoreApplication::translate("@default", "TALVO-VORN Editor")
                         + QCoreApplication::translate("TalvoIMemAPI", " ports are not setup!");
    handler->MPReportProgress(0, 0, 100, reinterpret_cast<const unsigned short*>(text.utf16()));
}

} // namespace

HRESULT TalvoIMemAPI::MAPI_totalRecall(void*, bool upload, unsigned int mask, IMPClientProgressHandler* handler,
                                       HRESULT*)
{
    if (!portsConnected(*this))
        MAPI_setPortsFromPreferences();
    // The ports are tested again because setting them from the preferences may not connect them. A
    // missing recall logic ends in the same report.
    if (!portsConnected(*this) || !m_recall) {
        reportPortsNotSetUp(handler);
        return E_FAIL;
    }
    return m_recall->recall(mask, this, upload, handler, recallInterval(*this)) ? S_OK : E_FAIL;
}

// Each out pointer may be null and is then skipped. Without recall logic the call still returns
// S_OK, with a null name and preferred feature 0.
HRESULT TalvoIMemAPI::MAPI_recallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                                            uint32_t* preferred)
{
    if (first)
        *first = kAllFeatureBits;
    if (names)
        *names = m_recall ? CreateOLEString(m_recall->description_string()) : nullptr;
    if (third)
        *third = 0;
    if (fourth)
        *fourth = false;
    if (preferred)
        *preferred = m_recall ? uint32_t(m_recall->preferred_feature()) : 0;
    return S_OK;
}

// The recall's state belongs to the GUI thread; a cancel from elsewhere is
// carried there.
void TalvoIMemAPI::MAPI_cancelRecall()
{
    RecallLogic* logic = m_recall.get();
    if (!logic)
        return;
    // Off the GUI thread the cancel is only queued, so it may take effect after this method
    // returns. Qt drops the queued call if logic, its context object, is destroyed first.
    if (NS_Utilities::mainThreadRunning())
        logic->cancel();
    else
        QMetaObject::invokeMethod(
            logic, [logic] { logic->cancel(); }, Qt::QueuedConnection);
}
