/*
 * Checks the helper that answers QueryInterface for objects exposing nothing but IUnknown. Counted
 * forwards its own queries to it and keeps a plain count, which shows what each query did.
 */
#include "host/kit/QueryUnknownOnly.h"

#include <gtest/gtest.h>

namespace {

// Counts its references; the query under test is its own.
class Counted final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override { return QueryUnknownOnly(this, iid, ppv); }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }

    ULONG count = 1;
};

} // namespace

TEST(QueryUnknownOnly, AnswersIUnknownWithSelfCountedAndRefusesTheRest)
{
    Counted object;
    void* answer = nullptr;
    EXPECT_EQ(object.QueryInterface(IUnknownUUIDBytes, &answer), S_OK);
    EXPECT_EQ(answer, static_cast<IUnknown*>(&object));
    EXPECT_EQ(object.count, 2u);

    // Differs from IUnknown's id in the last byte alone, 0x47 instead of 0x46.
    const CFUUIDBytes other = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x47};
    // Not null beforehand, so the null below proves the helper cleared it.
    answer = &object;
    EXPECT_EQ(object.QueryInterface(other, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(object.QueryInterface(IUnknownUUIDBytes, nullptr), E_INVALIDARG);
    // Neither refused query added a reference.
    EXPECT_EQ(object.count, 2u);
}
