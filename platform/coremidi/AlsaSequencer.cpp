/*
 * Connects the MIDI server to the ALSA sequencer through one non-blocking client handle. Outgoing
 * packets are encoded into events in the caller's thread; incoming events are read by an input
 * thread, decoded to bytes and handed to the server. Both directions share the handle and the
 * coders under m_lock, which is released before the server is called. Destruction stops the input
 * thread before anything it uses is freed.
 */
#include "platform/coremidi/AlsaSequencer.h"

#include "platform/coremidi/MIDIServer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

constexpr unsigned int kOwnPortType = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
constexpr int kSendRetries = 1000; // 1 ms apart: a receiver that stalls a second is given up

} // namespace

std::unique_ptr<AlsaSequencer> AlsaSequencer::open(MIDIServer& server)
{
    if (access("/dev/snd/seq", F_OK) != 0)
        return nullptr;
    snd_seq_t* seq = nullptr;
    // Non-blocking mode lets the input loop drain the queue and get an error once it is empty,
    // instead of waiting there with the lock held. It also makes a full output queue answer
    // -EAGAIN, which send retries.
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0)
        return nullptr;
    snd_seq_set_client_name(seq, program_invocation_short_name);
    return std::unique_ptr<AlsaSequencer>(new AlsaSequencer(server, seq));
}

AlsaSequencer::AlsaSequencer(MIDIServer& server, snd_seq_t* seq)
    : m_server(server), m_seq(seq), m_ownClient(snd_seq_client_id(seq))
{
    snd_midi_event_new(16, &m_decoder);
    // Every decoded message carries its status byte: the transport needs it.
    snd_midi_event_no_status(m_decoder, 1);
    // Started last, since the thread uses the decoder set up above.
    m_thread = std::thread([this] { run(); });
}

AlsaSequencer::~AlsaSequencer()
{
    m_stopping = true;
    // The thread notices the flag at its next poll timeout, at most about 100 ms later if it is
    // idle. Only after the join may the coders and the handle go.
    m_thread.join();
    for (const auto& [port, encoder] : m_encoders)
        snd_midi_event_free(encoder);
    snd_midi_event_free(m_decoder);
    snd_seq_close(m_seq);
}

std::vector<AlsaSequencer::PortInfo> AlsaSequencer::ports(bool sources)
{
    // Both bits are required: a port must allow the transfer and also let others subscribe to it.
    // A source is a port that others can read from.
    const unsigned int needed = sources ? SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                        : SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    std::vector<PortInfo> found;
    std::lock_guard<std::mutex> lock(m_lock);
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // The queries look for the next number above the one given, so -1 starts with the first
    // client, and likewise with the first port below.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(m_seq, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        // Leaving out our own client keeps the ports made by createPort from being listed as
        // outside endpoints.
        if (id == SND_SEQ_CLIENT_SYSTEM || id == m_ownClient)
            continue;
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(m_seq, port) >= 0) {
            const unsigned int caps = snd_seq_port_info_get_capability(port);
            if ((caps & needed) == needed && !(caps & SND_SEQ_PORT_CAP_NO_EXPORT))
                found.push_back({id, snd_seq_port_info_get_port(port), snd_seq_port_info_get_name(port)});
        }
    }
    return found;
}

int AlsaSequencer::createPort(const std::string& name, bool input)
{
    // Seen from the other clients: they write to our input port and read from our output port.
    const unsigned int caps = input ? SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE
                                    : SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    std::lock_guard<std::mutex> lock(m_lock);
    const int port = snd_seq_create_simple_port(m_seq, name.c_str(), caps, kOwnPortType);
    if (port < 0)
        return -1;
    if (!input) {
        snd_midi_event_t* encoder = nullptr;
        // Each output port has its own encoder because an encoder remembers an unfinished message
        // between calls; sharing one would mix the streams of two ports. If it cannot be made, the
        // new port is removed again.
        if (snd_midi_event_new(256, &encoder) < 0) {
            snd_seq_delete_simple_port(m_seq, port);
            return -1;
        }
        m_encoders[port] = encoder;
    }
    return port;
}

void AlsaSequencer::deletePort(int port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    snd_seq_delete_simple_port(m_seq, port);
    const auto it = m_encoders.find(port);
    if (it != m_encoders.end()) {
        snd_midi_event_free(it->second);
        m_encoders.erase(it);
    }
}

bool AlsaSequencer::connectFrom(int ownPort, int client, int port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const int result = snd_seq_connect_from(m_seq, ownPort, client, port);
    // -EBUSY means that the subscription exists already, so connecting twice counts as success.
    return result >= 0 || result == -EBUSY;
}

bool AlsaSequencer::send(int ownPort, int client, int port, const MIDIPacketList* list)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Only output ports have an encoder, so sending from an input port or a deleted one fails
    // here.
    const auto encoder = m_encoders.find(ownPort);
    if (encoder == m_encoders.end())
        return false;
    const MIDIPacket* packet = &list->packet[0];
    for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet)) {
        const Byte* bytes = packet->data;
        long left = packet->length;
        while (left > 0) {
            snd_seq_event_t event;
            snd_seq_ev_clear(&event);
            // Takes bytes up to the end of one message and answers how many it used. For 90 3C 40
            // 90 3E 40 the first round uses 3 and yields one note event, and the second round uses
            // the other 3.
            const long used = snd_midi_event_encode(encoder->second, bytes, left, &event);
            if (used <= 0)
                return false;
            bytes += used;
            left -= used;
            // The bytes so far form no complete event. The encoder keeps them, so a message may
            // continue in the next packet.
            if (event.type == SND_SEQ_EVENT_NONE)
                continue;
            snd_seq_ev_set_source(&event, ownPort);
            snd_seq_ev_set_dest(&event, client, port);
            // Direct events bypass the sequencer's timed queues, so the packets' time stamps play
            // no part here.
            snd_seq_ev_set_direct(&event);
            // The event of a system-exclusive message points into the encoder's buffer, so it must
            // go out before the next encode call.
            int result = snd_seq_event_output_direct(m_seq, &event);
            for (int retry = 0; result == -EAGAIN && retry < kSendRetries; ++retry) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                result = snd_seq_event_output_direct(m_seq, &event);
            }
            if (result < 0)
                return false;
        }
    }
    return true;
}

void AlsaSequencer::run()
{
    struct Arrival {
        int ownPort;
        int client;
        int port;
        std::vector<Byte> bytes;
    };
    std::vector<pollfd> fds(snd_seq_poll_descriptors_count(m_seq, POLLIN));
    snd_seq_poll_descriptors(m_seq, fds.data(), fds.size(), POLLIN);
    while (!m_stopping) {
        // The timeout bounds how long a stop request waits; a timeout or an interrupted poll just
        // checks the flag again.
        if (poll(fds.data(), fds.size(), 100) <= 0)
            continue;
        std::vector<Arrival> arrivals;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            snd_seq_event_t* event = nullptr;
            // Drains what is waiting; an empty queue ends the loop with an error code. The event
            // belongs to the library and may be overwritten by the next read, so its bytes are
            // copied at once.
            while (snd_seq_event_input(m_seq, &event) >= 0 && event) {
                Arrival arrival{event->dest.port, event->source.client, event->source.port, {}};
                // System-exclusive data can be of any length and would not fit the 16-byte buffer
                // below, so it is taken straight from the event.
                if (event->type == SND_SEQ_EVENT_SYSEX) {
                    const auto* data = static_cast<const Byte*>(event->data.ext.ptr);
                    arrival.bytes.assign(data, data + event->data.ext.len);
                } else {
                    Byte buffer[16];
                    const long length = snd_midi_event_decode(m_decoder, buffer, sizeof buffer, event);
                    // Events with no MIDI form, such as subscription notices, decode to an error
                    // and are dropped by the empty check.
                    if (length > 0)
                        arrival.bytes.assign(buffer, buffer + length);
                }
                if (!arrival.bytes.empty())
                    arrivals.push_back(std::move(arrival));
            }
        }
        // Read procedures run without the sequencer lock: they may send.
        for (const Arrival& arrival : arrivals)
            m_server.deliverFromSequencer(arrival.ownPort, arrival.client, arrival.port, arrival.bytes);
    }
}
