// In an executable of its own: the registry lives as long as the process, and
// the first test needs it empty.
#include "core/voicememory/CTalvoFileConverter.h"
#include "tests/support/KbxMaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Constructing one is enough for ConvertFile to ask it, and destroying it ends that, so scope
// decides which converters take part.
class TestConverter : public CTalvoFileConverter {
public:
    TestConverter(int answer, int sourceSize) : m_answer(answer), m_sourceSize(sourceSize) {}

    int DataConv(unsigned char* src, int srcLen, unsigned char* dst, int dstLen) override
    {
        ++calls;
        // A refusal leaves the destination untouched, and the length checks keep empty buffers
        // from being accessed.
        if (m_answer != 0 && srcLen > 0 && dstLen > 0)
            dst[0] = src[0];
        return m_answer;
    }
    int GetBankSize(int) override { return 0; }
    int SourceSize() const override { return m_sourceSize; }
    bool StartsAsSource(const unsigned char*, int) const override { return false; }

    int calls = 0;

private:
    int m_answer;
    int m_sourceSize;
};

int convert(std::vector<unsigned char>& src, std::vector<unsigned char>& dst, CTalvoFileConverter*& used)
{
    return CTalvoFileConverter::ConvertFile(src.data(), int(src.size()), dst.data(), int(dst.size()), used);
}

} // namespace

TEST(CTalvoFileConverterTest, NothingAnswersUntilInitialised)
{
    KbxMaker maker;
    std::vector<unsigned char> src(maker.bytes().begin(), maker.bytes().end());
    // A non-zero fill makes both a stray write and a clearing of the buffer show up in the
    // comparison.
    const std::vector<unsigned char> untouched(409088, 0x5A);
    std::vector<unsigned char> dst = untouched;
    CTalvoFileConverter* used = nullptr;

    EXPECT_EQ(CTalvoFileConverter::LargestSourceSize(), 0);
    EXPECT_EQ(convert(src, dst, used), 0);
    EXPECT_EQ(used, nullptr);

    TestConverter refusing(0, 10);
    // Starts non-null so that the null check proves a failed conversion resets the pointer.
    used = &refusing;
    EXPECT_EQ(convert(src, dst, used), 0);
    EXPECT_EQ(used, nullptr);
    EXPECT_EQ(dst, untouched);
    EXPECT_EQ(CTalvoFileConverter::LargestSourceSize(), 10);

    CTalvoFileConverter::initialise();
    CTalvoFileConverter::initialise();
    EXPECT_EQ(CTalvoFileConverter::LargestSourceSize(), 284544);
    EXPECT_EQ(convert(src, dst, used), 1);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->GetBankSize(0), 128);
    // One call came before initialise and one after it; the second shows that the earlier
    // registration is asked first even when a later converter answers.
    EXPECT_EQ(refusing.calls, 2) << "asked in registration order, before the later one";
}

TEST(CTalvoFileConverterTest, FirstConverterThatAnswersWinsInRegistrationOrder)
{
    std::vector<unsigned char> src = {7, 8, 9};
    std::vector<unsigned char> dst(4, 0);
    CTalvoFileConverter* used = nullptr;
    {
        TestConverter first(1, 3);
        // Never asked, yet its 300000 sets the largest size, which is taken over all registered
        // converters and not just the one that answered.
        TestConverter second(1, 300000);
        EXPECT_EQ(convert(src, dst, used), 1);
        EXPECT_EQ(used, &first);
        EXPECT_EQ(second.calls, 0);
        EXPECT_EQ(dst[0], 7);
        EXPECT_EQ(CTalvoFileConverter::LargestSourceSize(), 300000);
    }
    {
        TestConverter refusing(0, 3);
        TestConverter answering(1, 3);
        EXPECT_EQ(convert(src, dst, used), 1);
        EXPECT_EQ(used, &answering);
        EXPECT_EQ(refusing.calls, 1);
    }
    // Converters that went away are no longer asked.
    EXPECT_EQ(convert(src, dst, used), 0);
    EXPECT_EQ(used, nullptr);
    // An upper bound, not an exact size, because converters added by initialise in the first test
    // remain registered, while running this test alone leaves none.
    EXPECT_LE(CTalvoFileConverter::LargestSourceSize(), 284544);
}
