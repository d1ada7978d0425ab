#pragma once

#include "host/device/device_global.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <map>
#include <vector>

// A three-byte device address.
using DeviceAddress = std::array<unsigned char, 3>;

// One parameter of a block and how the device checks its bytes.
struct DEVICE_EXPORT DeviceParam {
    enum class Check { Value, Bytes, Set };
    DeviceAddress address{};
    int offset = 0; // first byte inside its block
    int size = 1;
    Check check = Check::Value;
    int lo = 0;
    int hi = 127;
    std::vector<QByteArray> allowed; // Check::Set

    bool accepts(const unsigned char* bytes) const;
};

struct DEVICE_EXPORT DeviceBlock {
    QString name;
    DeviceAddress first{};
    int size = 0;
    int offset = 0; // first byte inside its voice record
    std::vector<DeviceParam> params;

    // The parameter at the address, or null.
    const DeviceParam* paramAt(const DeviceAddress& address) const;
};

// A voice layout: the blocks of one template, in dump order.
struct DEVICE_EXPORT DeviceKind {
    int templateNumber = -1;
    QString name;
    std::vector<DeviceBlock> blocks;
    int recordSize = 0;
    DeviceAddress nameAddress{};
    int nameLength = 0;

    const DeviceBlock* blockAt(const DeviceAddress& first) const;
    // The block and parameter holding the parameter address, or nulls.
    std::pair<const DeviceBlock*, const DeviceParam*> paramAt(const DeviceAddress& address) const;
};

// A plug-in board: a voice whose bytes at `named` read `identification`
// plays on it, and the board's native blocks stand in for the voice's blocks
// of the same name, first address and size.
struct DeviceBoard {
    QString name;
    DeviceAddress named{};
    QByteArray identification;
    int templateNumber = -1; // the kind whose voices name boards
    int namedOffset = 0;     // where in such a voice's record
    std::vector<DeviceBlock> blocks;
};

// A bank of framed voices: voice v answers at the addresses whose number
// byte is raised by v.
struct DEVICE_EXPORT DeviceBank {
    int category = -1;
    int templateNumber = -1;
    int voices = 0;
    bool readOnly = false;
    DeviceAddress request{};
    DeviceAddress header{};
    DeviceAddress footer{};
    int numberPosition = 2;
    QString name;

    DeviceAddress numbered(const DeviceAddress& base, int voice) const;
    // The voice the address names, or -1.
    int voiceOf(const DeviceAddress& base, const DeviceAddress& address) const;
};

// The edit buffer of one kind, or the multi: one framed set at fixed addresses.
struct DeviceFramedSet {
    int category = -1; // the multi's category; -1 for an edit buffer
    int templateNumber = -1;
    DeviceAddress request{};
    DeviceAddress header{};
    DeviceAddress footer{};
};

// The device's memory map as the generator writes it (resources/device/):
// the only description of itself the simulated device reads.
class DEVICE_EXPORT CDeviceMap {
public:
    // False, with the reason in error(), when the file is missing or malformed.
    bool load(const QString& path);
    bool parse(const QByteArray& text);
    QString error() const { return m_error; }

    const std::map<int, DeviceKind>& kinds() const { return m_kinds; }
    const DeviceKind* kind(int templateNumber) const;
    const std::vector<DeviceBank>& banks() const { return m_banks; }
    const DeviceBank* bank(int category) const;
    const std::vector<DeviceFramedSet>& editBuffers() const { return m_editBuffers; }
    const DeviceFramedSet* editBuffer(int templateNumber) const;
    const DeviceFramedSet& multi() const { return m_multi; }
    const DeviceAddress& multipleBulkHeader() const { return m_multipleHeader; }
    const DeviceAddress& multipleBulkFooter() const { return m_multipleFooter; }
    const std::vector<std::pair<int, int>>& partBankPairs() const { return m_pairs; }
    DeviceAddress partBankMsb(int part) const { return partAddress(m_partMsb, part); }
    DeviceAddress partBankLsb(int part) const { return partAddress(m_partLsb, part); }
    int parts() const { return m_parts; }
    // The kind whose blocks hold the address, or null.
    const DeviceKind* kindOf(const DeviceAddress& address) const;
    const std::vector<DeviceBoard>& boards() const { return m_boards; }
    // The board a record of the kind names, or null.
    const DeviceBoard* boardOf(const DeviceKind& kind, const QByteArray& record) const;
    // The block and parameter holding the address in a record of the kind,
    // as the board the record names lays them out; nulls when neither holds it.
    std::pair<const DeviceBlock*, const DeviceParam*> paramAt(const DeviceKind& kind, const QByteArray& record,
                                                              const DeviceAddress& address) const;

private:
    bool parseLine(const QList<QByteArray>& fields, const QByteArray& line);
    bool parseLayout(const QList<QByteArray>& fields, const QByteArray& line);
    bool parseBlock(const QList<QByteArray>& fields, const QByteArray& line);
    bool parseBoard(const QList<QByteArray>& fields, const QByteArray& line);
    bool placeBoard(DeviceBoard& board);
    bool parseBank(const QList<QByteArray>& fields, const QByteArray& line);
    bool parseFramedSet(const QList<QByteArray>& fields);
    bool parseParts(const QList<QByteArray>& fields);
    bool parseParam(const QList<QByteArray>& fields);
    bool fail(const QString& why);
    DeviceAddress partAddress(const DeviceAddress& base, int part) const;

    std::map<int, DeviceKind> m_kinds;
    DeviceKind* m_kind = nullptr;
    std::vector<DeviceBoard> m_boards;
    // Where block and parameter records go: the last kind's or board's blocks.
    std::vector<DeviceBlock>* m_blocks = nullptr;
    std::vector<DeviceBank> m_banks;
    std::vector<DeviceFramedSet> m_editBuffers;
    DeviceFramedSet m_multi;
    DeviceAddress m_multipleHeader{};
    DeviceAddress m_multipleFooter{};
    DeviceAddress m_partMsb{};
    DeviceAddress m_partLsb{};
    DeviceAddress m_partStep{};
    int m_parts = 0;
    std::vector<std::pair<int, int>> m_pairs;
    int m_lineNumber = 0;
    QString m_error;
};

QString DEVICE_EXPORT DeviceAddressText(const DeviceAddress& address);
