#pragma once

#include "core/console_global.h"

#include <QByteArray>

#include <cstddef>
#include <map>
#include <vector>

class CAsgnStyle;
class CDizMem;
class CEditorBlk;
struct BLK;

// Which values of a voice the device takes, by the description: a value
// some definition of its parameter allows, the parameter's own or one that
// a setting of a link source gives it. A voice's bytes are checked as they
// lie in a category's voice images, so a document's records are checked
// block by block without loading them.
class CONSOLE_EXPORT CVoiceValueRanges {
public:
    // Taken from the block list as the description defines it, before any
    // link has redefined a parameter.
    void Build(CEditorBlk& blocks, const CAsgnStyle& styles, const CDizMem& memory);
    void Clear();
    // Whether every parameter lying wholly in the span [offset, offset +
    // size) of the category's voice images holds a value the device takes;
    // bytes are the span's.
    bool Accepts(short category, qint64 offset, const unsigned char* bytes, size_t size) const;

private:
    // One definition in the assign style's value form.
    struct Definition {
        short style = 0;
        unsigned int lo = 0;
        unsigned int hi = 0;
    };
    struct Param {
        unsigned char size = 0;
        // A board type names boards the editor may have no description of.
        bool unchecked = false;
        std::vector<Definition> definitions;
    };
    struct Placed {
        qint64 offset = 0;
        int param = 0;
    };
    // Parameters by block index and byte position in the block's data.
    using Positions = std::vector<std::map<int, int>>;

    void AddOwnDefinitions(CEditorBlk& blocks, Positions& positions);
    void AddLinkDefinitions(CEditorBlk& blocks, const Positions& positions);
    void AddLinkDefinitions(CEditorBlk& blocks, const Positions& positions, short type, const QByteArray& source,
                            short link);
    void AddDefinition(Param& param, short style, const unsigned char* min, const unsigned char* max);
    void PlaceCategories(CEditorBlk& blocks, const CDizMem& memory, const Positions& positions);
    bool Takes(const Param& param, const unsigned char* value) const;

    const CAsgnStyle* m_styles = nullptr;
    std::vector<Param> m_params;
    // Per category, by image offset.
    std::vector<std::vector<Placed>> m_categories;
};
