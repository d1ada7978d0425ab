// The application toolbar: its controls, the editors its buttons open, the
// document's name on its label and the mode buttons against the document.
#include "addons/dialogs/ToolbarIEditorExtensions.h"

#include "memapi/ModuleIdentifiers.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Drives a ToolbarIEditorExtensions placed in a QMainWindow against a fake memory interface,
// document and client services. The tests click buttons, emit the document's signals or set its
// fields, then read the outcome from the widgets, the document's mode flags and the editors
// recorded in services.opens. The fixture holds the window, m_api and the document for the whole
// test, while each test makes its toolbar with makeToolbar. That call has to come first, because
// button() and label() look for widgets that exist only once the toolbar is in the window.
class ToolbarTest : public ::testing::Test {
protected:
    // The document is attached here so that m_api already leads to it when makeToolbar hands m_api
    // to the toolbar.
    ToolbarTest() { m_api->setQSelf(document); }
    ~ToolbarTest() override
    {
        // The toolbar sits below the window and goes with it. Deleting the window before the
        // Release() keeps the fixture's hold on m_api until the toolbar, which was given that
        // pointer, is gone.
        delete m_window;
        m_api->Release();
    }

    // Made as the add-on makes it: connected, then initialised.
    ToolbarIEditorExtensions* makeToolbar(IClientServices* services)
    {
        auto* toolbar = new ToolbarIEditorExtensions(nullptr, services, m_window);
        toolbar->connectDocument(m_api);
        toolbar->EX_postInitialize(m_api);
        return toolbar;
    }
    // findChild searches the whole tree below the window, so it reaches buttons whose parent is
    // the toolbar. An unknown name gives null, and only the first test checks for that before
    // using the result.
    QToolButton* button(const char* name) const { return m_window->findChild<QToolButton*>(QLatin1String(name)); }
    QString label() const { return m_window->findChild<QLabel*>(QStringLiteral("DocumentNameLabel"))->text(); }

    QMainWindow* m_window = new QMainWindow;
    FakeMemAPI* m_api = new FakeMemAPI;
    FakeVoiceData* document = new FakeVoiceData;
    FakeClientServices services;
};

TEST_F(ToolbarTest, HasItsControlsInOrderWithTheirStates)
{
    ToolbarIEditorExtensions* toolbar = makeToolbar(&services);
    // Initial states right after makeToolbar: EditButton is the one control that starts disabled,
    // and only MonitorButton and CompareButton hold a checked state.
    const struct {
        const char* name;
        const char* toolTip;
        bool enabled;
        bool checkable;
    } controls[] = {
        {"OpenButton", "Open...", true, false},
        {"SaveButton", "Save...", true, false},
        {"SetupButton", "Setup...", true, false},
        {"TransmitButton", "Transmit Voice Bulk", true, false},
        {"ReceiveButton", "Receive Voice Bulk", true, false},
        {"LibraryButton", "Show Library Window", true, false},
        {"ImportButton", "Import", true, false},
        {"MonitorButton", "Monitor", true, true},
        {"EditButton", "Edit the selected voice", false, false},
        {"StoreButton", "Store the current voice", true, false},
        {"CompareButton", "Compare", true, true},
    };
    for (const auto& c : controls) {
        QToolButton* control = button(c.name);
        // ASSERT leaves the test on a missing button, since the checks below dereference the
        // pointer.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->parent(), toolbar) << c.name;
        EXPECT_EQ(control->toolTip(), QLatin1String(c.toolTip)) << c.name;
        EXPECT_EQ(control->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(control->isCheckable(), c.checkable) << c.name;
        EXPECT_FALSE(control->icon().isNull()) << c.name;
    }
    // Left to right, a bar for each separator.
    QStringList order;
    // actions() keeps the order of insertion and includes the separators, so Open, Save and a
    // separator give "OpenButton SaveButton |". The label is an action's widget too and therefore
    // appears as the last name.
    for (QAction* action : toolbar->actions())
        order.append(action->isSeparator() ? QStringLiteral("|") : toolbar->widgetForAction(action)->objectName());
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("OpenButton SaveButton | SetupButton | TransmitButton ReceiveButton | LibraryButton "
                             "ImportButton MonitorButton EditButton | StoreButton CompareButton DocumentNameLabel"));
    // The pictograms are shown at the size they are drawn for.
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 16));
    EXPECT_EQ(toolbar->objectName(), QStringLiteral("CTalvoToolbar"));
    EXPECT_FALSE(toolbar->isMovable());
    EXPECT_EQ(m_window->toolBarArea(toolbar), Qt::TopToolBarArea);
    EXPECT_GE(toolbar->width(), 300);
    EXPECT_GE(toolbar->height(), 34);
    // Without its own Q_OBJECT the class would report its base's name here. The QByteArray makes
    // this a comparison of text, not of two char pointers.
    EXPECT_EQ(toolbar->metaObject()->className(), QByteArray("ToolbarIEditorExtensions"));
}

TEST_F(ToolbarTest, ButtonsOpenTheirEditors)
{
    makeToolbar(&services);
    const QUuid dialogs = DialogsModule::guid;
    const QUuid library = VoiceLibraryModule::guid;
    // An editor is identified by module and id together, so each case names both; StoreButton
    // opens id 37 of the dialogs module, EditButton id 8 of the library module.
    const struct {
        const char* name;
        QUuid module;
        int editorId;
    } cases[] = {
        {"OpenButton", dialogs, 13},
        {"SaveButton", dialogs, 15},
        {"SetupButton", dialogs, 5},
        {"TransmitButton", dialogs, 6},
        {"ReceiveButton", dialogs, 3},
        {"StoreButton", dialogs, 37},
        {"LibraryButton", library, 1},
        {"ImportButton", library, 2},
        {"EditButton", library, 8},
    };
    for (const auto& c : cases) {
        // Starting each case from an empty list lets the comparison prove that one click opened
        // exactly one editor, and the right one.
        services.opens.clear();
        // click() does nothing on a disabled button, and EditButton starts disabled; without this
        // line its case would record no editor.
        button(c.name)->setEnabled(true);
        button(c.name)->click();
        EXPECT_EQ(services.opens, (QList<FakeClientServices::EditorKey>{{c.module, c.editorId}})) << c.name;
    }
}

TEST_F(ToolbarTest, WithoutClientServicesNothingOpensAndCompareStaysOff)
{
    makeToolbar(nullptr);
    button("OpenButton")->click();
    button("StoreButton")->click();
    // The document refuses compare mode without its window server.
    document->acceptsCompareSwitch = false;
    // click() toggles a checkable button before its handlers learn of it, so after the refusal the
    // toolbar has to put the button back for the next check to hold.
    button("CompareButton")->click();
    EXPECT_FALSE(button("CompareButton")->isChecked());
    EXPECT_TRUE(button("StoreButton")->isEnabled());
    EXPECT_FALSE(document->compare);
    EXPECT_TRUE(services.opens.isEmpty());
}

TEST_F(ToolbarTest, WithoutADocumentTheModeButtonsStayOff)
{
    ToolbarIEditorExtensions* toolbar = makeToolbar(&services);
    // A second initialisation with null takes away the interface that makeToolbar supplied, while
    // the buttons stay in place and can still be clicked.
    toolbar->EX_postInitialize(nullptr);
    for (const char* name : {"CompareButton", "MonitorButton"}) {
        button(name)->click();
        EXPECT_FALSE(button(name)->isChecked()) << name;
    }
    EXPECT_FALSE(document->compare);
    EXPECT_FALSE(document->monitor);
}

TEST_F(ToolbarTest, LabelShowsTheDocumentsNameAndDirtyMark)
{
    ToolbarIEditorExtensions* toolbar = makeToolbar(&services);
    EXPECT_EQ(label(), QStringLiteral("Untitled"));
    // The flag is set before the signal is emitted because the label is composed from the
    // document's state, not from what the signal carries.
    document->docDirty = true;
    emit document->onDirty(true);
    EXPECT_EQ(label(), QStringLiteral("Untitled*"));
    // A store dirties the library and tells no onDirty: the label follows
    // the store itself.
    document->docDirty = false;
    // Going back to clean first means that the star checked below has to come from the store, not
    // from the earlier onDirty(true).
    emit document->onDirty(false);
    document->docDirty = true;
    // voiceStored carries no dirty flag, so the toolbar has to ask the document for it.
    emit document->voiceStored(0, 4);
    EXPECT_EQ(label(), QStringLiteral("Untitled*"));
    // After a save the document is clean before it announces the name; the
    // signal's own argument is not what is shown.
    document->docDirty = false;
    document->currentFileName = QStringLiteral("/tmp/Bank.vxr");
    emit document->currentFileNameChanged(QStringLiteral("ignored"));
    EXPECT_EQ(label(), QStringLiteral("/tmp/Bank.vxr"));
    // Without a memory interface the label keeps its text.
    toolbar->EX_postInitialize(nullptr);
    document->currentFileName.clear();
    // The slot is called directly, so the check doesn't depend on a signal connection. With the
    // name now empty, a label still read from the document would no longer show the path.
    toolbar->OnDirty(false);
    EXPECT_EQ(label(), QStringLiteral("/tmp/Bank.vxr"));
}

TEST_F(ToolbarTest, CompareFollowsTheDocumentWhoeverSwitchesIt)
{
    makeToolbar(&services);
    QToolButton* compare = button("CompareButton");
    QToolButton* store = button("StoreButton");
    // One click has three effects to check: the document's flag, the button's checked state and
    // StoreButton, which is disabled while compare is on. The second click has to undo all three.
    compare->click();
    EXPECT_TRUE(document->compare);
    EXPECT_TRUE(compare->isChecked());
    EXPECT_FALSE(store->isEnabled());
    compare->click();
    EXPECT_FALSE(document->compare);
    EXPECT_FALSE(compare->isChecked());
    EXPECT_TRUE(store->isEnabled());
    // Another window switches it.
    document->setCompareMode(true);
    // The button was not clicked this time, so its state can only have come from the document
    // announcing the change.
    EXPECT_TRUE(compare->isChecked());
    EXPECT_FALSE(store->isEnabled());
    document->setCompareMode(false);
    EXPECT_FALSE(compare->isChecked());
    EXPECT_TRUE(store->isEnabled());
}

TEST_F(ToolbarTest, MonitorTwiceRestoresTheMode)
{
    makeToolbar(&services);
    QToolButton* monitor = button("MonitorButton");
    monitor->click();
    EXPECT_TRUE(document->monitor);
    EXPECT_TRUE(monitor->isChecked());
    monitor->click();
    EXPECT_FALSE(document->monitor);
    EXPECT_FALSE(monitor->isChecked());
}

TEST_F(ToolbarTest, ANewToolbarShowsTheDocumentsModes)
{
    // Setting the fields directly emits no signal, and no toolbar exists yet to hear one. The
    // toolbar has to read both modes itself while it is connected and initialised, including the
    // disabled StoreButton that goes with compare.
    document->compare = true;
    document->monitor = true;
    makeToolbar(&services);
    EXPECT_TRUE(button("CompareButton")->isChecked());
    EXPECT_TRUE(button("MonitorButton")->isChecked());
    EXPECT_FALSE(button("StoreButton")->isEnabled());
}

TEST_F(ToolbarTest, AnswersItsAddOnAndKeepsNoData)
{
    ToolbarIEditorExtensions* toolbar = makeToolbar(&services);
    IGenericEditorPluginInterface* out = nullptr;
    // Both forms have to fail: with a null out pointer, which must not be written through, and
    // with a valid one.
    EXPECT_EQ(toolbar->EX_module(nullptr), E_FAIL);
    EXPECT_EQ(toolbar->EX_module(&out), E_FAIL);
    EXPECT_EQ(toolbar->memapi(), m_api);
    EXPECT_EQ(toolbar->EX_execute(), S_OK);
    QVariant data;
    EXPECT_EQ(toolbar->ppd_save(&data), S_OK);
    // A default QVariant is invalid, so this shows that ppd_save reported success without storing
    // anything.
    EXPECT_FALSE(data.isValid());
}

} // namespace
