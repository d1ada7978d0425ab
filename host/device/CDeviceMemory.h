#pragma once

#include "host/device/CDeviceMap.h"
#include "host/device/device_global.h"

#include <QByteArray>

#include <map>
#include <vector>

// The device's voice memory: every bank's voices, the edit buffer of each
// kind and the multi, each a record of its kind's blocks back to back.
// Filled with deterministic contents, distinct per bank, voice and block.
// A bank voice is made from its formula when it is read, until one is
// written: the device starts without making thousands of records, and a
// voice reads the same either way.
class DEVICE_EXPORT CDeviceMemory {
public:
    // The seed of the edit buffers and the multi, apart from any bank's.
    static constexpr int kEditSeed = 1000;
    static constexpr int kMultiSeed = 2000;

    explicit CDeviceMemory(const CDeviceMap& map);

    // Contents from the seeded formula of bank, voice, block and byte.
    void fill();

    QByteArray voice(int category, int voice) const;
    QByteArray editBuffer(int templateNumber) const;
    QByteArray multi() const;
    bool setVoice(int category, int voice, const QByteArray& record);
    bool setEditBuffer(int templateNumber, const QByteArray& record);
    bool setMulti(const QByteArray& record);
    // The bytes of one block of a record; empty when the block is not in the kind.
    static QByteArray blockOf(const DeviceKind& kind, const QByteArray& record, const QString& blockName);
    // The block and parameter at the address in the edit buffer of its kind (or
    // the multi), as the board that edit buffer names lays them out; nulls when none.
    std::pair<const DeviceBlock*, const DeviceParam*> paramAt(const DeviceAddress& address) const;
    // Writes the parameter's bytes into the edit buffer of its kind (or the multi).
    bool storeParameter(const DeviceAddress& address, const QByteArray& value);
    QByteArray parameter(const DeviceAddress& address) const;
    // Sets one part's bank select, listed pair or not.
    void setPartBank(int part, int msb, int lsb);

    // A bank code such as "N1" for "Normal User 1", "QH" for "XQR715-QH Preset".
    static QString bankCode(const QString& bankName);

private:
    QByteArray* recordHolding(const DeviceKind& kind);
    QByteArray recordOf(const DeviceKind& kind) const;
    QByteArray make(const DeviceKind& kind, int seed, int voice) const;
    void writeName(const DeviceKind& kind, QByteArray& record, const QString& name) const;
    bool writeAt(QByteArray& record, const DeviceKind& kind, const DeviceAddress& address,
                 const QByteArray& value) const;

    const CDeviceMap& m_map;
    // One bank voice: where its formula comes from, and what was written, if anything.
    struct VoiceSlot {
        const DeviceBank* bank;
        int number;
        QByteArray written;
    };
    QByteArray madeVoice(const VoiceSlot& slot) const;

    std::map<int, std::vector<VoiceSlot>> m_banks; // category -> voices
    std::map<int, QByteArray> m_editBuffers;       // template -> record
    QByteArray m_multi;
};
