#pragma once

#include "core/console_global.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <utility>
#include <vector>

// What the library documents find in their hub's description and voice
// memory: where a layout's blocks lie in a record and in a category's voice
// images. A document is made for each operation and every load of a whole
// image needs all of it, so the hub keeps it from one document to the next,
// with the image buffer of the last document, and forgets it whenever what
// it was found from may change.
class CONSOLE_EXPORT CLibraryPlaces {
public:
    // Each block's address, the gap before it and its length. The list ends
    // at the first block the hub does not know (then not complete); invalid
    // when a gap or length is negative.
    struct BlockPlace {
        QByteArray address;
        int gap = 0;
        int length = 0;
    };
    struct RecordBlocks {
        std::vector<BlockPlace> blocks;
        qint64 length = 0;
        bool complete = false;
        bool valid = true;
    };
    // Where a record's block lies in a category's voice images; offset -1
    // where the voice memory has no place for it.
    struct VoicePlace {
        qint64 offset = -1;
        int size = 0;
    };
    using Places = std::vector<VoicePlace>;

    // The layout's record, found by find on first use.
    const RecordBlocks& Record(int layout, const std::function<RecordBlocks()>& find);
    // The places of the layout's blocks in the category, found by find on
    // first use.
    const Places& VoicePlaces(int layout, short category, const std::function<Places()>& find);
    // A buffer of size bytes, all zero, reused from the last one given back.
    QByteArray TakeImage(qsizetype size);
    void GiveBackImage(QByteArray&& image);
    void Clear();

private:
    std::map<int, RecordBlocks> m_records;
    std::map<std::pair<int, short>, Places> m_voicePlaces;
    QByteArray m_spareImage;
};
