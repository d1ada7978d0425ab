#pragma once

#include "core/console_global.h"

#include <QByteArray>

#include <cstddef>
#include <map>
#include <optional>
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
    // A document's voice, span by span, in one look at each byte: bytes that
    // are no voice data, else a value Accepts refuses, else taken. After a
    // refused span only bytes that are no voice data change the verdict.
    enum class EVerdict { kTaken, kRefused, kNoData };
    EVerdict Judge(EVerdict sofar, short category, qint64 offset, const unsigned char* bytes, size_t size) const;
    // The same answer with every value converted at the check, as the
    // values that Accepts looks up were.
    bool AcceptsByConversion(short category, qint64 offset, const unsigned char* bytes, size_t size) const;

private:
    // One definition in the assign style's value form.
    struct Definition {
        short style = 0;
        unsigned int lo = 0;
        unsigned int hi = 0;
        bool Holds(unsigned int value) const { return value >= lo && value <= hi; }
    };
    struct Param {
        unsigned char size = 0;
        // A board type names boards the editor may have no description of.
        bool unchecked = false;
        std::vector<Definition> definitions;
        // For a parameter of one or two bytes with one definition: where
        // m_conversions holds its style's values; -1: converted at each check.
        int conversion = -1;
        // Takes every value of data bytes, which a document's voices hold.
        bool everyDataValue = false;
    };
    // What a style converts the bytes of a parameter of one or two bytes to:
    // an entry for every byte, or for every pair of data bytes; -1 where
    // they convert to nothing.
    struct Conversion {
        std::vector<qint32> values;
        // Over the entries of data bytes.
        bool everyConverts = true;
        unsigned int lowest = 0;
        unsigned int highest = 0;
    };
    // A parameter where it lies, with what a look-up of its value needs.
    struct Placed {
        qint64 offset = 0;
        int param = 0;
        unsigned char size = 0;
        int conversion = -1;
        Definition definition;
    };
    struct Category {
        // By image offset.
        std::vector<Placed> all;
        // Those that refuse some value of data bytes.
        std::vector<Placed> narrow;
    };
    // Parameters by block index and byte position in the block's data.
    using Positions = std::vector<std::map<int, int>>;

    void AddOwnDefinitions(CEditorBlk& blocks, Positions& positions);
    void AddLinkDefinitions(CEditorBlk& blocks, const Positions& positions);
    void AddLinkDefinitions(CEditorBlk& blocks, const Positions& positions, short type, const QByteArray& source,
                            short link);
    void AddDefinition(Param& param, short style, const unsigned char* min, const unsigned char* max);
    void ConvertStyles();
    Conversion MakeConversion(short style, unsigned char size) const;
    std::optional<unsigned int> Convert(short style, const unsigned char* value, unsigned char size) const;
    void PlaceCategories(CEditorBlk& blocks, const CDizMem& memory, const Positions& positions);
    bool Holds(const Category& placed, bool dataBytes, qint64 offset, const unsigned char* bytes, size_t size) const;
    template <typename Test>
    bool EveryParamHolds(const std::vector<Placed>& placed, qint64 offset, const unsigned char* bytes, size_t size,
                         Test test) const;
    bool Converts(const Param& param, const unsigned char* value) const;

    const CAsgnStyle* m_styles = nullptr;
    std::vector<Param> m_params;
    std::vector<Conversion> m_conversions;
    std::vector<Category> m_categories;
};
