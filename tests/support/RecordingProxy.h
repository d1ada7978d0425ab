#pragma once

#include "transport/TMIDIProxyInOut.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QUuid>

// A port proxy that keeps every message written to it, with the thread that
// wrote it, for tests of everything that sends MIDI. Safe to call from
// several threads at once.
class RecordingProxy : public TMIDIProxyInOut {
public:
    struct Write {
        QByteArray bytes;
        QThread* thread = nullptr;
    };

    int read(int length, const void* data, bool sysex, bool channel) override;
    int write(int length, const void* bytes) override;
    QUuid portIdentity(int row) const override;
    int selectPorts(const QUuid* ids, int index) override;
    void setReceiveChannelMessages(bool on) override;
    bool receiveChannelMessages() const override;

    // The answer of every later write: 1 (accepted) or 0 (refused).
    void setAnswer(int answer);
    QList<Write> writes() const;
    QList<QByteArray> messages() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<Write> m_writes;
    QUuid m_ports[2];
    int m_answer = 1;
    bool m_receiveChannelMessages = false;
};
