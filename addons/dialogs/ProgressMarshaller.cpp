#include "addons/dialogs/ProgressMarshaller.h"

#include "addons/dialogs/dialogs_global.h"
#include "utilities/SystemUtilities.h"

#include <QMutexLocker>

ProgressMarshaller::ProgressMarshaller(QObject* dialog, TMarshallEvent::IntFunction bridge, Mode mode)
    : m_dialog(dialog), m_bridge(bridge), m_mode(mode)
{
}

bool ProgressMarshaller::postedFromElsewhere(int value)
{
    if (NS_Utilities::mainThreadRunning())
        return false;
    if (m_mode == Mode::Latest) {
        record(value);
        return true;
    }
    if (!TMarshallEvent::post(m_dialog, m_bridge, value))
        qCWarning(dialogsLog) << "no dispatcher runs; progress" << value << "is lost";
    return true;
}

void ProgressMarshaller::record(int value)
{
    QMutexLocker lock(&m_mutex);
    m_latest = value;
    if (value >= kComplete)
        m_complete = value;
    if (m_pending)
        return;
    // The flag is set before the post so the GUI thread, which may run the
    // event at once, finds it; a failed post clears it again.
    m_pending = true;
    if (!TMarshallEvent::post(m_dialog, m_bridge, value)) {
        m_pending = false;
        m_complete = -1;
        qCWarning(dialogsLog) << "no dispatcher runs; progress" << value << "is lost";
    }
}

QList<int> ProgressMarshaller::takeForDisplay(int value)
{
    QMutexLocker lock(&m_mutex);
    QList<int> values{value};
    if (!m_pending)
        return values;
    // In the order they came: the posted value, a completion after it, the latest.
    if (m_complete >= 0 && m_complete != value && m_complete != m_latest)
        values.append(m_complete);
    if (m_latest != value)
        values.append(m_latest);
    m_pending = false;
    m_complete = -1;
    return values;
}
