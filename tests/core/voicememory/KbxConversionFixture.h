#pragma once

#include "core/voicememory/CTalvoFileConverter.h"
#include "tests/support/KbxMaker.h"

#include <QByteArray>

#include <vector>

// Converts synthesised older files into a library image that starts as a
// known pattern, and finds the converted voices in it.
namespace KbxFixture {

constexpr int kImageSize = 409088;

inline QByteArray imageBefore()
{
    QByteArray image(kImageSize, 0);
    for (int i = 0; i < kImageSize; ++i)
        image[i] = char((i * 11 + 5) & 0xFF);
    return image;
}

struct Converted {
    int result = 0;
    CTalvoFileConverter* used = nullptr;
    QByteArray image;
};

inline Converted convert(QByteArray source, QByteArray image = imageBefore())
{
    CTalvoFileConverter::initialise();
    Converted out;
    out.result = CTalvoFileConverter::ConvertFile(reinterpret_cast<unsigned char*>(source.data()),
                                                  int(source.size()),
                                                  reinterpret_cast<unsigned char*>(image.data()),
                                                  int(image.size()),
                                                  out.used);
    out.image = image;
    return out;
}

// Where each kind's converted voices lie in the image, and where its effect
// blocks and destinations lie in a converted record.
struct NewKind {
    int directoryAt;
    int recordsAt;
    int size;
    int blocks[4];
    int destinations[6];
};

inline const NewKind& newKind(KbxMaker::Kind kind)
{
    static const NewKind kinds[] = {
        {128, 5632, 918, {85, 121, 158, 192}, {228, 233, 238, 243, 248, 253}},
        {3456, 240640, 3903, {78, 114, 151, 185}, {221, 226, 231, 236, 241, 246}},
        {3872, 365536, 337, {79, 115, 152, 186}, {222, 227}},
        {4704, 387104, 337, {79, 115, 152, 186}, {222, 227}},
    };
    return kinds[kind];
}

inline const unsigned char* record(const QByteArray& image, KbxMaker::Kind kind, int index)
{
    const NewKind& k = newKind(kind);
    return reinterpret_cast<const unsigned char*>(image.constData()) + k.recordsAt + index * k.size;
}

inline int typeOf(const unsigned char* block)
{
    return block[0] * 256 + block[1];
}

// The 16 parameters of a converted block, as 14-bit values.
inline std::vector<int> paramsOf(const unsigned char* block)
{
    std::vector<int> values;
    for (int k = 0; k < 16; ++k)
        values.push_back(block[2 + 2 * k] * 128 + block[3 + 2 * k]);
    return values;
}

} // namespace KbxFixture
