/*
 * Covers a set of small helpers: atomic add, delay, string copies, identifiers, plug-in creation,
 * folder listing, popups and modifier keys. Most tests call one helper with ordinary and edge
 * values and compare the answer. Plug-in creation needs more: a fixture registers a factory that
 * hands out a fake instance, and the fake's reference count and recorded arguments show what
 * CreateIUnknown did with it. The popup and modifier tests need a running GUI application.
 */
#include "utilities/SystemUtilities.h"

#include "platform/corefoundation/CFPlugIn.h"
#include "utilities/IPlugInInitialise.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

TEST(InterlockedExchangeAdd, AnswersTheValueBeforeTheAdd)
{
    int32_t value = 5;
    EXPECT_EQ(InterlockedExchangeAdd(&value, -1), 5);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 0), 4);
    EXPECT_EQ(value, 4);
}

// A count of 0 or less returns at once; a hang here is the failure.
TEST(SystemUtilities, MilisecondDelayOfZeroOrLessReturns)
{
    // LONG_MIN is included because it has no positive counterpart in a long.
    for (long ms : {0L, -1L, -1000L, LONG_MIN})
        NS_Utilities::milisecondDelay(ms);
}

TEST(SystemUtilities, AbortedKnowsOnlyTheTwoCancelCodes)
{
    // 0x80000008 sits right beside an accepted code, so a test by range or by high bit alone would
    // fail here.
    const struct {
        uint32_t code;
        bool cancelled;
    } cases[] = {{1223, true}, {0x80000007u, true}, {0, false}, {1, false}, {0x80000008u, false}, {1460, false}};
    for (const auto& c : cases)
        EXPECT_EQ(NS_Utilities::aborted(int32_t(c.code)), c.cancelled) << std::hex << c.code;
}

TEST(SystemUtilities, WideStrLenCountsUnitsBeforeTheFirstZero)
{
    // The x after the first zero must not be counted.
    const unsigned short empty[] = {0, 'x', 0};
    // 0x20AC is a single unit, so the text has length 3 although its UTF-8 form is longer.
    const unsigned short text[] = {'a', 0x20AC, 'b', 0};
    EXPECT_EQ(NS_Utilities::wideStrLen(nullptr), 0);
    EXPECT_EQ(NS_Utilities::wideStrLen(empty), 0);
    EXPECT_EQ(NS_Utilities::wideStrLen(text), 3);
}

TEST(CreateOLEString, CopiesTextsAndMakesEmptyTextsOfNullInputs)
{
    const unsigned short source[] = {'P', 'o', 'r', 't', 0};
    const struct {
        const char* label;
        // Each copy is made while the table is filled and belongs to this test, which releases it
        // with free.
        unsigned short* copy;
        QString expected;
    } cases[] = {
        {"pointer", CreateOLEString(source), QStringLiteral("Port")},
        {"null pointer", CreateOLEString(static_cast<const unsigned short*>(nullptr)), QString()},
        {"QString", CreateOLEString(QStringLiteral("In \u20ac")), QStringLiteral("In \u20ac")},
        {"null QString", CreateOLEString(QString()), QString()},
        {"empty QString", CreateOLEString(QStringLiteral("")), QString()},
    };
    for (const auto& c : cases) {
        // Even a null input must give a real allocation that holds just the terminator.
        ASSERT_NE(c.copy, nullptr) << c.label;
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(c.copy)), c.expected) << c.label;
        // Looks at the unit right after the text; for an empty text that is the first one.
        EXPECT_EQ(c.copy[c.expected.size()], 0) << c.label;
        std::free(c.copy);
    }
}

TEST(V_GUID, KeepsTheBytesInTextOrder)
{
    // 276D36C7-A738-442A-A2E4-A54D6C41E304
    const V_GUID id(0x276D36C7, 0xA738, 0x442A, 0xA2, 0xE4, 0xA5, 0x4D, 0x6C, 0x41, 0xE3, 0x04);
    // The wider fields are stored with their high byte first, so 0xA738 is A7 then 38 on any
    // processor. The accessors must put the bytes together again to return the original numbers.
    const uint8_t expected[16] = {
        0x27, 0x6D, 0x36, 0xC7, 0xA7, 0x38, 0x44, 0x2A, 0xA2, 0xE4, 0xA5, 0x4D, 0x6C, 0x41, 0xE3, 0x04};
    EXPECT_EQ(std::memcmp(&id, expected, 16), 0);
    const CFUUIDBytes bytes = id.bytes();
    EXPECT_EQ(std::memcmp(&bytes, expected, 16), 0);
    EXPECT_EQ(id.Data1(), 0x276D36C7u);
    EXPECT_EQ(id.Data2(), 0xA738);
    EXPECT_EQ(id.Data3(), 0x442A);
    EXPECT_EQ(QUuid(id), QUuid(QStringLiteral("{276D36C7-A738-442A-A2E4-A54D6C41E304}")));
}

namespace {

// A plug-in instance that may answer the initialisation interface and may
// refuse to be initialised; it counts its references.
class FakePlugIn : public IPlugInInitialise {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override
    {
        *ppv = nullptr;
        // Three answers are possible for this interface: refused, success with a null pointer, or
        // success with a counted reference. The middle one lets a test check that the caller looks
        // at the pointer and not only at the result.
        if (iid == IPlugInInitialiseUUIDBytes) {
            if (!answersInitialise)
                return E_NOINTERFACE;
            if (answerWithoutInterface)
                return S_OK;
        } else if (!(iid == IUnknownUUIDBytes)) {
            return E_NOINTERFACE;
        }
        AddRef();
        *ppv = this;
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    // The count may reach 0 without a delete, since the object is a member of the fixture and is
    // inspected afterwards.
    ULONG Release() override { return --references; }
    HRESULT Initialise(const V_GUID& factory, const V_GUID& type) override
    {
        initialisedWith = {factory, type};
        return initialiseResult;
    }

    bool answersInitialise = true;
    bool answerWithoutInterface = false;
    HRESULT initialiseResult = S_OK;
    // Starts at 1 for the reference that the factory hands to its caller.
    ULONG references = 1;
    std::pair<V_GUID, V_GUID> initialisedWith;
};

// The factory is a plain function and cannot carry a fixture, so it finds the current instance
// here.
FakePlugIn* plugIn = nullptr;
const V_GUID factoryId(0x11111111, 0x2222, 0x3333, 1, 2, 3, 4, 5, 6, 7, 8);
const V_GUID typeId(0x44444444, 0x5555, 0x6666, 8, 7, 6, 5, 4, 3, 2, 1);

void* fakeFactory(CFAllocatorRef, CFUUIDRef type)
{
    // Any other type gets null, as from a factory that does not make it.
    return CFUUIDGetUUIDBytes(type) == typeId.bytes() ? plugIn : nullptr;
}

class CreateIUnknownTest : public testing::Test {
protected:
    void SetUp() override
    {
        plugIn = &instance;
        CFUUIDRef factory = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, factoryId.bytes());
        CFPlugInRegisterFactoryFunction(factory, fakeFactory);
        // The UUID object serves only for the registration call; TearDown makes an equal one from
        // the same bytes.
        CFRelease(factory);
    }
    void TearDown() override
    {
        CFUUIDRef factory = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, factoryId.bytes());
        // The instance dies with the fixture, so the factory must not stay reachable after it.
        CFPlugInUnregisterFactory(factory);
        CFRelease(factory);
    }
    FakePlugIn instance;
};

} // namespace

TEST_F(CreateIUnknownTest, InitialisesWithFactoryThenType)
{
    EXPECT_EQ(CreateIUnknown(typeId, factoryId), &instance);
    // The two identifiers are passed to Initialise in the opposite order to CreateIUnknown, which
    // is easy to swap unnoticed as both have one type.
    EXPECT_EQ(instance.initialisedWith.first, factoryId);
    EXPECT_EQ(instance.initialisedWith.second, typeId);
    EXPECT_EQ(instance.references, 1u) << "the initialisation interface is released again";
}

TEST_F(CreateIUnknownTest, AnInstanceWithoutTheInterfaceComesBackUninitialised)
{
    instance.answersInitialise = false;
    EXPECT_EQ(CreateIUnknown(typeId, factoryId), &instance);
    // Still the default value, so Initialise was not called, and the instance is returned all the
    // same.
    EXPECT_EQ(instance.initialisedWith.first, V_GUID());
    EXPECT_EQ(instance.references, 1u);
}

TEST_F(CreateIUnknownTest, RefusedInitialisationReleasesTheInstance)
{
    instance.initialiseResult = E_FAIL;
    EXPECT_EQ(CreateIUnknown(typeId, factoryId), nullptr);
    // The starting reference is given up too; otherwise the failed instance would be left with no
    // owner.
    EXPECT_EQ(instance.references, 0u);

    // The same object serves again, so the count it lost above is put back first.
    instance.references = 1;
    instance.initialiseResult = S_OK;
    instance.answerWithoutInterface = true;
    EXPECT_EQ(CreateIUnknown(typeId, factoryId), nullptr);
    EXPECT_EQ(instance.references, 0u);
}

TEST_F(CreateIUnknownTest, UnknownFactoryOrTypeGivesNull)
{
    // First a known factory asked for a type it does not make, then a factory identifier that was
    // never registered.
    EXPECT_EQ(CreateIUnknown(factoryId, factoryId), nullptr);
    EXPECT_EQ(CreateIUnknown(typeId, typeId), nullptr);
    EXPECT_EQ(instance.references, 1u);
}

TEST(SystemUtilities, EnumDirectoryListsFilesDepthFirstWithoutLinksOrHiddenEntries)
{
    QTemporaryDir root;
    const QString base = root.path();
    QDir(base).mkpath(QStringLiteral("b/sub"));
    QDir(base).mkpath(QStringLiteral(".hiddenDir"));
    for (const char* name : {"a.txt", "b/x.so", "b/sub/y.so", "c.txt", ".hidden", ".hiddenDir/z.so"}) {
        QFile file(base + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile::link(base + QStringLiteral("/a.txt"), base + QStringLiteral("/link.txt"));
    // Following this link would list the files of b a second time.
    QFile::link(base + QStringLiteral("/b"), base + QStringLiteral("/linkdir"));

    QDir folder(base);
    // Sorting by name fixes the order: b comes between a.txt and c.txt, and inside it sub comes
    // before x.so, so y.so is listed first.
    folder.setSorting(QDir::Name);
    QStringList files;
    NS_Utilities::enumDirectory(folder, files, true);
    EXPECT_EQ(files, QStringList({base + "/a.txt", base + "/b/sub/y.so", base + "/b/x.so", base + "/c.txt"}));

    files.clear();
    // Without recursion the files below b are left out.
    NS_Utilities::enumDirectory(folder, files, false);
    EXPECT_EQ(files, QStringList({base + "/a.txt", base + "/c.txt"}));
}

TEST(SystemUtilities, CancelPopupWidgetsClosesOnlyInTheGuiThread)
{
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    // Returns at once, unlike exec, so the test can go on while the menu is open.
    menu.popup(QPoint(0, 0));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);

    // Both start as true, so the false expected below must have been set by the worker.
    bool offThread = true;
    bool offThreadMain = true;
    QThread* worker = QThread::create([&] {
        offThreadMain = NS_Utilities::mainThreadRunning();
        offThread = NS_Utilities::cancelPopupWidgets();
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_FALSE(offThreadMain);
    EXPECT_FALSE(offThread);
    // The refused call must also leave the menu open.
    EXPECT_EQ(QApplication::activePopupWidget(), &menu);

    EXPECT_TRUE(NS_Utilities::mainThreadRunning());
    EXPECT_TRUE(NS_Utilities::cancelPopupWidgets());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(menu.isVisible());
}

TEST(SystemUtilities, ModifierStateReportsShiftControlAndOptionOnly)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        Qt::KeyboardModifiers held;
        // Held keys add up as bits: Shift with Alt gives 0x500, Control alone 0x200, and Meta adds
        // nothing.
        int state;
    } cases[] = {
        {Qt::ShiftModifier | Qt::AltModifier, 0x500},
        {Qt::ControlModifier, 0x200},
        {Qt::MetaModifier, 0},
        {Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        // Sent to the window handle and not to the widget, so the event takes Qt's window system
        // path, which updates the modifiers the application reports.
        QTest::keyPress(window.windowHandle(), Qt::Key_A, c.held);
        EXPECT_EQ(NS_Utilities::modifierState(), c.state) << c.held.toInt();
        // Released without modifiers, so that none stays held for the next case.
        QTest::keyRelease(window.windowHandle(), Qt::Key_A, Qt::NoModifier);
    }
}
