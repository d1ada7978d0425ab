/*
 * Checks the reference counting, interface lookup and record release that an add-on object
 * inherits from its base. A minimal add-on fills in the pure editor calls and raises a counter in
 * its destructor, so the tests can see the deletion after the object is gone. Both tests work
 * through the base pointer and end with the Release() that brings the count to zero.
 */
#include "addons/shared/addon/TAddOnObject.h"

#include "memapi/TGP_Information.h"

#include <QKeySequence>
#include <QString>

#include <gtest/gtest.h>

namespace {

// An add-on object without editors that counts its deletions.
class CountedAddOn final : public TAddOnObject {
public:
    explicit CountedAddOn(int& deletions) : m_deletions(deletions) {}

    HRESULT GP_initialize(IMemAPI*, IClientServices*) override { return S_OK; }
    int GP_editorCount(HRESULT* err) override
    {
        setResult(err, S_OK);
        return 0;
    }
    TGP_Information* GP_inforamtion(int, HRESULT* err) override
    {
        setResult(err, E_FAIL);
        return nullptr;
    }
    QWidget* GP_create(int, HRESULT* err) override
    {
        setResult(err, E_FAIL);
        return nullptr;
    }
    IEditorExtensions* GP_extension(QWidget*, HRESULT* err) override
    {
        setResult(err, E_FAIL);
        return nullptr;
    }

private:
    // Private, so outside code cannot delete a CountedAddOn directly or put one on the stack.
    ~CountedAddOn() override { ++m_deletions; }

    // A reference to the test's own variable, which has to outlive the object because the
    // destructor writes to it.
    int& m_deletions;
};

} // namespace

TEST(TAddOnObject, AnswersItsTwoInterfacesWithItselfAndDeletesItselfOnce)
{
    int deletions = 0;
    TAddOnObject* addOn = new CountedAddOn(deletions);
    // The object starts with one reference, and each successful query adds one that is kept: 2
    // after the first, 3 after the second. AddRef() and Release() in the loop cancel out.
    const struct {
        CFUUIDBytes iid;
        ULONG count;
    } answered[] = {{IUnknownUUIDBytes, 2}, {IGenericEditorPluginInterfaceUUIDBytes, 3}};
    for (const auto& c : answered) {
        void* out = nullptr;
        EXPECT_EQ(addOn->QueryInterface(c.iid, &out), S_OK);
        EXPECT_EQ(out, static_cast<IGenericEditorPluginInterface*>(addOn));
        EXPECT_EQ(addOn->AddRef(), c.count + 1);
        EXPECT_EQ(addOn->Release(), c.count);
    }
    // Starts as a non-null pointer, so the null found afterwards shows that a refused query clears
    // it.
    void* out = addOn;
    const CFUUIDBytes other = {
        0x6E, 0x5C, 0xB2, 0x4E, 0xA0, 0xBB, 0x40, 0x0D, 0x9B, 0x75, 0x04, 0x23, 0x34, 0xA0, 0xC7, 0x6B};
    EXPECT_EQ(addOn->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(addOn->QueryInterface(IUnknownUUIDBytes, nullptr), E_INVALIDARG);

    // Three references remain, so the two refused queries added none; only the third Release()
    // deletes the object.
    EXPECT_EQ(addOn->Release(), 2u);
    EXPECT_EQ(addOn->Release(), 1u);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(addOn->Release(), 0u);
    EXPECT_EQ(deletions, 1);
}

// The leak check of the sanitised build sees a record freed only in part.
TEST(TAddOnObject, FreesARecordWithItsThreeObjectsAndRefusesNone)
{
    int deletions = 0;
    TAddOnObject* addOn = new CountedAddOn(deletions);
    // The record and its three objects pass to GP_releaseInformation(), so the test must not
    // delete them itself.
    auto* info = new TGP_Information;
    info->title = new QString(QStringLiteral("Title"));
    info->accelerator = new QKeySequence(QStringLiteral("Ctrl+E"));
    info->menuPath = new QString(QStringLiteral("&Edit"));
    EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
    addOn->Release();
    EXPECT_EQ(deletions, 1);
}
