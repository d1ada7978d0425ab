#include "core/memapi/CEditVoiceName.h"

#include "memapi/CSimpleNotifier.h"
#include "memapi/IMemAPI.h"

namespace {

// What the description pads a stored name with where a character may not be 0.
constexpr int kNameTerminator = 0x20;

struct NameAddresses {
    const char* prefix;
    const char* slot;
};

// Indexed by voice kind: normal, drum, plug-in.
const NameAddresses kNameAddresses[CEditVoiceName::kKindCount] = {
    {"00kNormalCommonExtra/kNrmComVoiceName", SLOT(voiceNameChangedNormal(int))},
    {"00kDrumCommonExtra/kDrmComVoiceName", SLOT(voiceNameChangedDrum(int))},
    {"00kPluginCommonExtra/kPlgComVoiceName", SLOT(voiceNameChangedPlugin(int))},
};

} // namespace

CEditVoiceName::CEditVoiceName() = default;

CEditVoiceName::~CEditVoiceName() = default;

// All arrays exist before the first notifier is made: its first refresh
// already calls the receiver, which asks whether its kind is complete.
bool CEditVoiceName::observe(IMemAPI& api, QObject* receiver)
{
    if (observed())
        return false;
    m_api = &api;
    for (Notifiers& notifiers : m_notifiers)
        notifiers = std::make_unique<CSimpleNotifier*[]>(kLength);
    for (int j = 1; j <= kLength; ++j) {
        for (int kind = 0; kind < kKindCount; ++kind) {
            const QString address = QLatin1String(kNameAddresses[kind].prefix) + QString::number(j);
            auto* notifier = new CSimpleNotifier(receiver, nullptr);
            m_notifiers[kind][j - 1] =
                CSimpleNotifier::Create(api, receiver, address, 0, kNameAddresses[kind].slot, notifier, nullptr);
        }
    }
    return true;
}

bool CEditVoiceName::observed() const
{
    return m_notifiers[kNormal] && m_notifiers[kDrum] && m_notifiers[kPlugin];
}

const CEditVoiceName::Notifiers& CEditVoiceName::notifiersOf(int kind) const
{
    return kind == kDrum || kind == kPlugin ? m_notifiers[kind] : m_notifiers[kNormal];
}

bool CEditVoiceName::complete(int kind) const
{
    const Notifiers& notifiers = notifiersOf(kind);
    if (!notifiers)
        return false;
    for (int i = 0; i < kLength; ++i) {
        if (!notifiers[i])
            return false;
    }
    return true;
}

QString CEditVoiceName::read(int kind) const
{
    const Notifiers& notifiers = notifiersOf(kind);
    QString name;
    for (int i = 0; notifiers && i < kLength && notifiers[i]; ++i) {
        const int value = notifiers[i]->getValue();
        if (value == 0)
            break;
        name.append(QChar(value & 0xFF));
    }
    while (name.endsWith(QChar(kNameTerminator)))
        name.chop(1);
    return name;
}

void CEditVoiceName::write(const QString& name, int kind) const
{
    if (!observed())
        return;
    const QByteArray latin1 = name.toLatin1();
    const Notifiers& notifiers = notifiersOf(kind);
    for (int i = 0; i < kLength; ++i) {
        if (!notifiers[i])
            continue;
        if (i < latin1.size())
            notifiers[i]->setValue(static_cast<unsigned char>(latin1.at(i)));
        else
            writeEnd(*notifiers[i]);
    }
}

// Past the end of a short name: 0 where the parameter takes it, otherwise the
// terminator, so no character of the old name survives.
void CEditVoiceName::writeEnd(CSimpleNotifier& notifier) const
{
    const int minimum = m_api->MAPI_getIndParamMin(notifier.element, notifier.param, notifier.channel, nullptr);
    notifier.setValue(minimum <= 0 ? 0 : kNameTerminator);
}
