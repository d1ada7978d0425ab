#include "core/voicememory/CTalvoFileConverter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// The older editor's voice file as outside input, converted into a library
// image. The first byte picks how the rest reaches the converter: as the
// whole file (its size and header are checked), or behind the right header
// and repeated over a file of the right size, so that every voice is fuzzed;
// half of those are cut to 7-bit bytes, and the image must then hold only
// 7-bit bytes. A refused file writes nothing; an accepted one leaves the
// regions it does not own as they were.

namespace {

constexpr int kSourceSize = 284544;
constexpr int kImageSize = 409088;
constexpr int kHeaderSize = 128;
constexpr unsigned char kUntouched = 0x55;

// Regions of the image that no conversion writes.
constexpr int kKept[][2] = {
    {79, 128},           // the header after the second text
    {1792, 3456},        // normal bank 2's directory
    {3664, 3872},        // drum directory entries 16-31
    {5536, 5632},        // between the directories and the records
    {123136, 240640},    // normal bank 2's records
    {303088, 365536},    // drum records 16-31
    {408672, kImageSize} // the tail
};

std::vector<unsigned char> header()
{
    std::vector<unsigned char> h(kHeaderSize, 0xFF);
    std::memcpy(h.data(), "D2749 DIZ EDITORVer 01.00       ", 32);
    std::memcpy(h.data() + 48, "VSFC", 4);
    return h;
}

std::vector<unsigned char> builtSource(const uint8_t* body, size_t size, bool sevenBit)
{
    std::vector<unsigned char> source = header();
    source.resize(kSourceSize, 0);
    for (size_t i = kHeaderSize; size > 0 && i < source.size(); ++i) {
        const unsigned char byte = body[(i - kHeaderSize) % size];
        source[i] = sevenBit ? byte & 0x7F : byte;
    }
    return source;
}

bool untouched(const std::vector<unsigned char>& image, int from, int to)
{
    return std::all_of(image.begin() + from, image.begin() + to, [](unsigned char b) { return b == kUntouched; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CTalvoFileConverter::initialise();
    const uint8_t mode = data[0];
    const bool built = mode & 1;
    const bool sevenBit = mode & 2;
    std::vector<unsigned char> source =
        built ? builtSource(data + 1, size - 1, sevenBit) : std::vector<unsigned char>(data + 1, data + size);
    std::vector<unsigned char> image(kImageSize, kUntouched);

    CTalvoFileConverter* used = nullptr;
    const int result =
        CTalvoFileConverter::ConvertFile(source.data(), int(source.size()), image.data(), int(image.size()), used);
    if ((result == 1) != (used != nullptr) || (built && result != 1))
        std::abort();
    if (result == 0) {
        if (!untouched(image, 0, kImageSize))
            std::abort();
        return 0;
    }
    for (const auto& [from, to] : kKept) {
        if (!untouched(image, from, to))
            std::abort();
    }
    if (sevenBit && std::any_of(image.begin(), image.end(), [](unsigned char b) { return b >= 0x80; }))
        std::abort();
    return 0;
}
