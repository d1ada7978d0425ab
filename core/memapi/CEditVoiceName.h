#pragma once

#include "core/console_global.h"

#include <QString>

#include <memory>

class CSimpleNotifier;
class IMemAPI;
class QObject;

// The name of the voice in the edit buffer: ten one-character parameters per
// voice kind, each watched by a notifier that tells the receiver's slot of
// that kind when a character changes. The notifiers are the receiver's
// children; this object only refers to them.
class CONSOLE_EXPORT CEditVoiceName {
public:
    enum EVoiceKind { kNormal = 0, kDrum = 1, kPlugin = 2, kKindCount = 3 };
    static constexpr int kLength = 10;

    CEditVoiceName();
    ~CEditVoiceName();
    CEditVoiceName(const CEditVoiceName&) = delete;
    CEditVoiceName& operator=(const CEditVoiceName&) = delete;

    // Binds the notifiers to the receiver's slots voiceNameChangedNormal(int),
    // voiceNameChangedDrum(int) and voiceNameChangedPlugin(int); false, and
    // nothing made, when they are bound already.
    bool observe(IMemAPI& api, QObject* receiver);
    bool observed() const;
    // True when all ten notifiers of the kind exist.
    bool complete(int kind) const;
    // Ends at a 0 character; the blanks that pad a short name are not part of
    // it. Null before observe.
    QString read(int kind) const;
    // Kinds other than drum and plug-in are normal. Nothing before observe.
    void write(const QString& name, int kind) const;

private:
    using Notifiers = std::unique_ptr<CSimpleNotifier*[]>;

    const Notifiers& notifiersOf(int kind) const;
    void writeEnd(CSimpleNotifier& notifier) const;

    IMemAPI* m_api = nullptr;
    Notifiers m_notifiers[kKindCount];
};
