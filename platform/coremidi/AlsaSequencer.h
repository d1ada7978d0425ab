#pragma once

#include "platform/coremidi/CoreMIDI.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MIDIServer;

// The ALSA sequencer under the MIDI services: lists the other clients' ports
// as sources and destinations, makes one sequencer port per MIDI port that
// talks to them, sends packets as sequencer events and hands what arrives to
// the server from its own input thread.
class AlsaSequencer {
public:
    struct PortInfo {
        int client;
        int port;
        std::string name;
    };

    // Null when the machine has no sequencer.
    static std::unique_ptr<AlsaSequencer> open(MIDIServer& server);
    ~AlsaSequencer();

    std::vector<PortInfo> ports(bool sources);
    int createPort(const std::string& name, bool input);
    void deletePort(int port);
    bool connectFrom(int ownPort, int client, int port);
    bool send(int ownPort, int client, int port, const MIDIPacketList* list);

private:
    AlsaSequencer(MIDIServer& server, snd_seq_t* seq);
    void run();

    MIDIServer& m_server;
    std::mutex m_lock; // guards the sequencer handle and the coders
    snd_seq_t* m_seq;
    int m_ownClient;
    snd_midi_event_t* m_decoder = nullptr;
    std::map<int, snd_midi_event_t*> m_encoders;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
