#pragma once

#include "host/app/app_global.h"

#include <QList>
#include <QString>

#include <cstdint>

class IMPServices;

// The recall choices an editor offers: its feature list split at ";".
// Entry 0 ("All") recalls everything and has the mask 0; entry k >= 1 is
// feature k - 1 and has the mask with bit k - 1 set.
class HOSTAPP_EXPORT CRecallFeatures {
public:
    struct Entry {
        QString name;
        uint32_t mask = 0;
    };

    // Entries of a feature list; the preferred value is a mask.
    static CRecallFeatures fromList(const QString& names, uint32_t preferred);
    // Asks the editor; without an answer the list is "All" alone.
    static CRecallFeatures fromServices(IMPServices* services);

    const QList<Entry>& entries() const { return m_entries; }
    // The entry whose mask is the preferred one; 0 when none is.
    int preferredIndex() const { return m_preferred; }

private:
    QList<Entry> m_entries;
    int m_preferred = 0;
};
