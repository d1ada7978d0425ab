// The test add-on library: the stand-ins' add-on object over a table that
// covers every flag, and the hook through which a test sees what it got.
#include "tests/support/addons/TestAddOnHook.h"
#include "tests/support/addons/standins/TStandInAddOn.h"
#include "tests/support/addons/standins/TStandInDialog.h"
#include "tests/support/addons/standins/TStandInWindow.h"

#include <QTimer>

namespace {

// One record for the whole library, shared by all its add-on objects. The counts are not reset, so
// a test compares values from before and after its step.
TestAddOnReceived g_received{};

// A modal dialog that accepts itself as soon as it runs, so tests never block.
class TTestDialog : public TStandInDialog {
public:
    using TStandInDialog::TStandInDialog;

protected:
    // EX_execute of the base calls this, so the count rises once per run of the dialog.
    int run() override
    {
        ++g_received.executeCount;
        // The zero timer fires only once exec() has its event loop running. Calling accept()
        // directly would come too early, because exec() starts the dialog afresh and would then
        // wait for a user.
        QTimer::singleShot(0, this, &QDialog::accept);
        return exec();
    }
};

// Keeps the height of its hint in a taller frame, as a toolbar does.
class TFixedHeightWindow : public TStandInWindow {
public:
    static constexpr QSize kHint{160, 30};

    explicit TFixedHeightWindow(TStandInAddOn& addOn) : TStandInWindow(addOn)
    {
        // With a fixed vertical policy a layout holds the height at the hint's 30 while the width
        // may grow past 160.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return kHint; }
};

// A creator that is set but yields nothing; a null creator would give a plain window instead.
QWidget* noWindow(TStandInAddOn&, const TStandInEditor&)
{
    return nullptr;
}

// Without menuItem the path stays empty and the record gets no menu item. With "&Default" it
// becomes "&Test[/]&Default".
TStandInEditor editor(const char* title, uint32_t flags, const char* menuItem = nullptr,
                      TStandInCreator create = nullptr)
{
    TStandInEditor row(QLatin1String(title), flags, create);
    if (menuItem)
        row.menuPath = QStringLiteral("&Test[/]") + QLatin1String(menuItem);
    row.menuOrder = 50;
    return row;
}

TStandInEditors editors()
{
    using namespace TestAddOnEditor;
    using F = TGP_Information;
    constexpr uint32_t single = F::kSingleInstance;
    TStandInEditors table;
    table[kDefault] = editor("Default", single | F::kDefaultEditor, "&Default");
    table[kDefault].accelerator = QKeySequence(QStringLiteral("Ctrl+Shift+T"));
    table[kDefault].itemOrder = 1;
    table[kDefault].menuId = 1100;
    table[kDefault].itemId = 1101;
    table[kDefault].controlTag = "TestWin";
    table[kDefault].controlArg = 7;
    table[kDefaultHidden] = editor("Default Hidden", single | F::kDefaultEditor | F::kHiddenOnClose);
    // Flags of 0 replace the row's usual kSingleInstance, which makes this the editor that may
    // open more than once.
    table[kMultiple] = editor("Multiple", 0, "&Multiple");
    table[kSingle] = editor("Single", single);
    table[kSeparator] = editor("After Separator", single | F::kSeparator, "After &Separator");
    table[kModal] = editor("Modal", single | F::kModalDialog, "M&odal", createWindow<TTestDialog>);
    table[kModalToCaller] =
        editor("Modal To Caller", single | F::kModalDialog | F::kHandedToCaller, nullptr, createWindow<TTestDialog>);
    table[kModalWithoutLock] =
        editor("Modal Without Lock", single | F::kModalDialog | F::kWithoutLock, nullptr, createWindow<TTestDialog>);
    table[kWithoutLock] = editor("Without Lock", single | F::kWithoutLock);
    table[kToolWindow] = editor("Tool Window", single | F::kToolWindow, "&Tool Window");
    table[kHiddenOnClose] = editor("Hidden On Close", single | F::kHiddenOnClose, "&Hidden On Close");
    table[kExclusive] = editor("Exclusive", single | F::kExclusive, "&Exclusive");
    // GP_create answers null and E_FAIL for this row, although its record exists.
    table[kCommand] = editor("Command", single, nullptr, noWindow);
    table[kKeyed] = editor("Keyed", single);
    // An id above 0 replaces the index when a window is created: GP_create(20) finds this row and
    // GP_create(14) finds none. Its record is still read by index 14.
    table[kKeyed].editorId = kKeyedEditorId;
    table[kKeyed].subId = kKeyedSubId;
    // Index 15 is left out on purpose: the count is still 17, and asking for record 15 answers
    // null, which discovery has to step over.
    table[kAfterGap] = editor("After Gap", single);
    table[kFixedHeight] = editor("Fixed Height", single, nullptr, createWindow<TFixedHeightWindow>);
    return table;
}

class TestAddOn : public TStandInAddOn {
public:
    TestAddOn() : TStandInAddOn(TestAddOnModule::guid, editors()) { ++g_received.liveAddOns; }

protected:
    ~TestAddOn() override { --g_received.liveAddOns; }

    void initialized() override
    {
        // The base stores both pointers before it calls this hook, so the getters already give the
        // new values.
        g_received.memApi = memApi();
        g_received.services = services();
        ++g_received.initializeCount;
    }

    void uiEvent(unsigned int event) override
    {
        ++g_received.uiEventCount;
        g_received.lastUiEvent = event;
    }
};

} // namespace

VORN_STANDIN_FACTORY(new TestAddOn)

extern "C" STANDINS_EXPORT TestAddOnReceived vorn_test_addon_received()
{
    // Returns a copy, so a test must call the hook again to see later changes.
    return g_received;
}
