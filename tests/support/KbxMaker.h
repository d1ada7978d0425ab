#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Synthesises a voice file of the older editor (".kbx"): its fixed header and
// every voice named readably ("Normal 007", "Drum 03", "Board1 12", "Board2
// 63"). The voices hold a byte pattern below 0x80 of their own, which takes
// every byte position apart but lies outside many parameters' ranges, or are
// plain: zeros but for the bytes that bring every value into its range once
// converted, as a well-formed older file holds. Positions are those of the
// older file; tests set effect blocks and destinations there.
class KbxMaker {
public:
    static constexpr int kSize = 284544;
    enum Kind { kNormal, kDrum, kBoard1, kBoard2 };
    enum Block { kReverb, kChorus, kInsertionA, kInsertionB };
    enum Voices { kPattern, kPlain };

    explicit KbxMaker(Voices voices = kPattern);

    QByteArray& bytes() { return m_bytes; }
    const QByteArray& bytes() const { return m_bytes; }

    static int count(Kind kind);
    static int voiceSize(Kind kind);
    static int voiceOffset(Kind kind, int index);
    unsigned char* voice(Kind kind, int index);
    const unsigned char* voice(Kind kind, int index) const;
    // The 10 name bytes each voice starts with.
    static QByteArray name(Kind kind, int index);

    // Where a block's two type bytes sit in an old record; 10 parameters of
    // two 7-bit bytes follow (16 for insertion B).
    static int blockOffset(Kind kind, Block block);
    static int destinationOffset(Kind kind, int slot);
    static int destinationCount(Kind kind);
    // Type and parameters as 14-bit values; parameters not given keep the
    // pattern, those past the block's count are ignored.
    void setEffect(Kind kind, int index, Block block, int type, const std::vector<int>& params = {});

    bool save(const QString& path) const;

private:
    void fillVoice(Kind kind, int index);
    void fillPlainVoice(Kind kind, int index);

    QByteArray m_bytes;
};
