#include "core/voicememory/CTalvoFileConverter.h"
#include "fuzz/support/SilentLogging.h"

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

// The body repeated from the header on; copied in whole pieces, so a run
// costs no walk over the file.
void buildSource(std::vector<unsigned char>& source, const uint8_t* data, size_t size, bool sevenBit)
{
    std::vector<unsigned char> body(data, data + size);
    if (sevenBit) {
        for (unsigned char& byte : body)
            byte &= 0x7F;
    }
    static const std::vector<unsigned char> head = header();
    source.assign(head.begin(), head.end());
    source.resize(kSourceSize, 0);
    for (size_t at = kHeaderSize; !body.empty() && at < source.size(); at += body.size())
        std::memcpy(source.data() + at, body.data(), std::min(body.size(), source.size() - at));
}

bool untouched(const std::vector<unsigned char>& image, int from, int to)
{
    static const std::vector<unsigned char> pristine(kImageSize, kUntouched);
    return std::memcmp(image.data() + from, pristine.data(), size_t(to - from)) == 0;
}

// Eight bytes at a time: the image is large and the harness is instrumented.
bool sevenBitOnly(const std::vector<unsigned char>& image)
{
    static_assert(kImageSize % sizeof(uint64_t) == 0);
    for (size_t at = 0; at < image.size(); at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, image.data() + at, sizeof word);
        if (word & 0x8080808080808080u)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CTalvoFileConverter::initialise();
    const uint8_t mode = data[0];
    const bool built = mode & 1;
    const bool sevenBit = mode & 2;
    // A built file and the image are kept for every run and refilled, so a
    // run maps no fresh pages; a whole file is a vector of its own size, so a
    // read past it is caught.
    static std::vector<unsigned char> builtFile;
    std::vector<unsigned char> wholeFile;
    if (built)
        buildSource(builtFile, data + 1, size - 1, sevenBit);
    else
        wholeFile.assign(data + 1, data + size);
    std::vector<unsigned char>& source = built ? builtFile : wholeFile;
    static std::vector<unsigned char> image(kImageSize);
    std::memset(image.data(), kUntouched, image.size());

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
    if (sevenBit && !sevenBitOnly(image))
        std::abort();
    return 0;
}
