#pragma once

#include "host/kit/kit_global.h"
#include "platform/zix/ZixResult.h"
#include "utilities/V_GUID.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QUuid>

class IMPInitialise;

// One client's use of one port.
struct CPortRegistration {
    QUuid port;
    bool output = false;
    QString suffix; // added to the port's name where the host shows the use
    V_GUID component;
    IMPInitialise* client = nullptr; // a key only: no reference is held
    int group = 0;
};

struct CRegistrationCall {
    int mode = 0;
    QUuid port;
    HRESULT result = S_OK;
};

// Which client uses which port. A client has at most one port per
// direction and group: registering another one moves the use. Safe from any
// thread; tests read both lists.
class KIT_EXPORT CRegistrationTable {
public:
    // mode 1 registers, 3 moves, 0 releases (the port need not be listed
    // any more). `listed` and `output` tell whether and how the host lists
    // the port.
    HRESULT registerPort(int mode, const QUuid& port, bool listed, bool output, const QString& suffix,
                         const V_GUID& component, IMPInitialise* client, int group);

    QList<CPortRegistration> registrations() const;
    QList<CRegistrationCall> calls() const;

private:
    HRESULT apply(int mode, const CPortRegistration& use, bool listed);
    qsizetype indexOfUse(const IMPInitialise* client, int group, bool output) const;

    mutable QMutex m_lock;
    QList<CPortRegistration> m_registrations;
    QList<CRegistrationCall> m_calls;
};
