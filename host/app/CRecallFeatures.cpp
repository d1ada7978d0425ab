/*
 * Turns the editor's semicolon-separated feature names into numbered choices, falling back to
 * "All" when no editor answers.
 */
#include "host/app/CRecallFeatures.h"

#include "platform/zix/IMPServices.h"

#include <cstdlib>

CRecallFeatures CRecallFeatures::fromList(const QString& names, uint32_t preferred)
{
    CRecallFeatures features;
    const QStringList parts = names.split(QLatin1Char(';'));
    // Stops at entry 32, whose mask is bit 31; a shift by 32 would be undefined for a 32-bit
    // value.
    for (int k = 0; k < parts.size() && k <= 32; ++k) {
        const uint32_t mask = k == 0 ? 0 : uint32_t(1) << (k - 1);
        features.m_entries.append({parts[k], mask});
        if (mask == preferred)
            features.m_preferred = k;
    }
    return features;
}

CRecallFeatures CRecallFeatures::fromServices(IMPServices* services)
{
    unsigned short* names = nullptr;
    uint32_t preferred = 0;
    QString list = QStringLiteral("All");
    if (services && SUCCEEDED(services->MPRecallFeatureSet(nullptr, &names, nullptr, nullptr, &preferred)) && names)
        list = QString::fromUtf16(reinterpret_cast<const char16_t*>(names));
    // Runs on failure too; freeing null does nothing.
    std::free(names);
    return fromList(list, preferred);
}
