/*
 * Pins down a counted in-memory byte stream through its COM-style calls: partial and exhausted
 * reads, appending writes, a size limit and reference counting. Each test creates its own stream
 * and gives up its references through Release, as nothing else here frees it.
 */
#include "host/app/CMemoryStream.h"

#include <gtest/gtest.h>

TEST(CMemoryStream, ReadsReportTheBytesTheyGaveAndWritesAppend)
{
    CMemoryStream* stream = CMemoryStream::create(QByteArray("abcdef"));
    char buffer[8] = {};
    // Starts at a value no call here reports, so a count left unset would show.
    ULONG done = 99;
    EXPECT_EQ(stream->Read(buffer, 4, &done), S_OK);
    EXPECT_EQ(done, 4u);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("abcd"));
    // Past the end: what is left, counted.
    EXPECT_EQ(stream->Read(buffer, 8, &done), S_OK);
    EXPECT_EQ(done, 2u);
    EXPECT_EQ(stream->Read(buffer, 8, &done), S_OK);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(stream->Write("gh", 2, &done), S_OK);
    EXPECT_EQ(done, 2u);
    EXPECT_EQ(stream->bytes(), QByteArray("abcdefgh"));
    stream->Release();
}

TEST(CMemoryStream, AWritePastTheLimitFailsAndWritesNothing)
{
    CMemoryStream* stream = CMemoryStream::create({}, 4);
    ULONG done = 99;
    EXPECT_EQ(stream->Write("abc", 3, &done), S_OK);
    // 3 + 2 bytes exceed the limit of 4; the write is refused whole, not cut to the one byte that
    // would fit.
    EXPECT_EQ(stream->Write("de", 2, &done), E_OUTOFMEMORY);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(stream->bytes(), QByteArray("abc"));
    stream->Release();
}

TEST(CMemoryStream, IsCountedAndAnswersOnlyItsIdentity)
{
    CMemoryStream* stream = CMemoryStream::create();
    EXPECT_EQ(stream->AddRef(), 2u);
    IUnknown* identity = nullptr;
    EXPECT_EQ(stream->QueryInterface(IUnknownUUIDBytes, reinterpret_cast<LPVOID*>(&identity)), S_OK);
    EXPECT_EQ(identity, static_cast<IUnknown*>(stream));
    void* other = stream;
    const CFUUIDBytes unknownIid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(stream->QueryInterface(unknownIid, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // Creation, AddRef and the successful QueryInterface each hold one reference, 3 in all; the
    // refused query added none.
    EXPECT_EQ(stream->Release(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
}
