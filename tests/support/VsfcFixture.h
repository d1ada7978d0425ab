#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class CPrmCtrl;

// A chunk container description with its document and companion templates,
// laid out for the categories and layouts of the shipped set and written at
// test time. Categories 0 and 1 share the normal layout's chunk pair (voice 0
// of category 1 is entry 128), category 2 has the drum pair, categories 3
// and 4 share the board pair. The first dataVoices voices of each category
// have room for their data in the data chunk; the others' data offsets are
// FFFFFFFF, so their data would lie past the end of any document.
class VsfcFixture {
public:
    struct Options {
        int headerSize = 64;
        int chunkInfoSize = 64;
        int itemPosition = 4;
        QByteArray companionName = QByteArrayLiteral("companion.xyz");
        QByteArray templateName = QByteArrayLiteral("template.vsfc");
        int dataVoices = 2;
    };
    struct Row {
        int pair;
        int firstEntry;
    };

    static inline const QByteArray kRoot = QByteArrayLiteral("ROOT");
    // The third data chunk has a three-character identifier.
    static inline const QList<QByteArray> kEntryChunks = {"ENT0", "ENT1", "ENT2"};
    static inline const QList<QByteArray> kDataChunks = {"DAT0", "DAT1", "DA2"};
    static inline const QList<Row> kRows = {{0, 0}, {0, 128}, {1, 0}, {2, 0}, {2, 64}};
    static constexpr int kHeaderBytes = 128;

    VsfcFixture(CPrmCtrl& hub, const Options& options);
    explicit VsfcFixture(CPrmCtrl& hub);

    // The libraryfile_Com section and the three container sections.
    QByteArray Description() const;
    // The three container sections alone, to add to a main description.
    QByteArray Sections() const;
    const QByteArray& Template() const { return m_template; }
    const QByteArray& Companion() const { return m_companion; }
    // Writes the description (under the name given), the template and the
    // companion template into folder; the description's path, or empty.
    QString Write(const QString& folder, const QString& descriptionName) const;
    // The two templates alone, beside a main description that has the
    // sections; false when a file could not be written.
    bool WriteTemplates(const QString& folder) const;

    // Where the fixture put things: a chunk's offset O, the position of
    // entry e of a chunk, and where a voice's data lies.
    int ChunkOffset(const QByteArray& identifier) const { return m_offsets.value(identifier, -1); }
    int EntryAt(const QByteArray& identifier, int entry) const;
    int RootEntryAt(int globalVoice) const;
    int DataAt(int category, int voice) const;
    int VoiceCount(int category) const { return m_voiceCounts.value(category); }

private:
    void Build(CPrmCtrl& hub);
    int AddChunk(const QByteArray& identifier, int entries, int extraHeader);

    Options m_options;
    QByteArray m_template;
    QByteArray m_companion;
    QMap<QByteArray, int> m_offsets;
    QList<QByteArray> m_table;
    QList<int> m_voiceCounts;
    QMap<QPair<int, int>, int> m_data;
};
