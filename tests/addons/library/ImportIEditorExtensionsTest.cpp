// The import window as the window server's editor: its interface answers,
// the monitor request through the add-on, and the import file at its end.
#include "addons/library/ImportIEditorExtensions.h"

#include "tests/addons/library/ImportWindowFixture.h"

#include <QCheckBox>

namespace {

// These tests call the window through the interface its host uses and check the results on the
// add-on and the fake document. They follow the import file from its load to the end of the
// window: hiding keeps it open, while destroying the window closes it. Before that close the
// window must give up the copy target, or Copy could still reach a list whose file is gone.
class ImportIEditorExtensionsTest : public ImportWindowFixture {};

} // namespace

TEST_F(ImportIEditorExtensionsTest, TheEditorInterfaceAnswersAsAWindowOfThisAddOn)
{
    QVariant data;
    EXPECT_EQ(window->ppd_save(&data), S_OK);
    EXPECT_FALSE(data.isValid());
    // Saving left the variant invalid, and loading must accept just that.
    EXPECT_EQ(window->ppd_load(&data), S_OK);
    EXPECT_EQ(window->EX_execute(), E_NOTIMPL);
    EXPECT_EQ(window->memapi(), api.get());
    EXPECT_EQ(window->GetOwnerModule(), addOn.get());
    EXPECT_EQ(window->voiceData(), &document);

    IGenericEditorPluginInterface* module = nullptr;
    EXPECT_EQ(window->EX_module(&module), S_OK);
    EXPECT_EQ(module, addOn.get());
    EXPECT_EQ(window->EX_module(nullptr), E_FAIL);
    // Without an add-on the window can still be built and asked; it answers with a failure or
    // null.
    ImportIEditorExtensions ownerless(nullptr, nullptr, nullptr, "Named", {}, {}, 1);
    module = addOn.get();
    EXPECT_EQ(ownerless.EX_module(&module), E_FAIL);
    EXPECT_EQ(ownerless.objectName(), QStringLiteral("Named"));
    EXPECT_EQ(ownerless.memapi(), nullptr);
    EXPECT_EQ(ownerless.voiceData(), nullptr);
}

TEST_F(ImportIEditorExtensionsTest, TheMonitorRequestGoesThroughTheAddOnUnforced)
{
    open(path("first.vxr"));
    window->setMonitorVoice(0, 2, window->importFile());
    EXPECT_EQ(document.calls.filter(QStringLiteral("setMonitorVoice")),
              QStringList({"setMonitorVoice(0,2,file,false)"}));
    EXPECT_EQ(monitorSends(), 1);
    // The same bank, voice and file again is not sent a second time, as the request is not forced.
    window->setMonitorVoice(0, 2, window->importFile());
    EXPECT_EQ(monitorSends(), 1);
}

TEST_F(ImportIEditorExtensionsTest, ADeletedWindowClosesItsFileOnceAfterGivingUpTheCopyTarget)
{
    QList<bool> copyTargetAtClose;
    // Runs when the document closes a file. One entry, false, therefore proves both a single close
    // and a target already cleared.
    document.beforeClose = [&] { copyTargetAtClose.append(addOn->GetCopyTarget() != nullptr); };
    open(path("first.vxr"));
    window->form().get<QCheckBox>("MonitorCheck")->setChecked(true);
    click(1);
    ASSERT_EQ(addOn->GetCopyTarget(), list());
    ASSERT_EQ(document.monitorFile, window->importFile());

    window.reset();
    EXPECT_EQ(document.fileLog, QStringList({"load first", "close first"}));
    EXPECT_EQ(copyTargetAtClose, QList<bool>({false}));
    EXPECT_EQ(document.monitorFile, nullptr) << "the document forgets the file's monitored voice";
    addOn->SetMonitorVoice(0, 1, nullptr, false);
    EXPECT_EQ(document.monitorFile, nullptr);
}

TEST_F(ImportIEditorExtensionsTest, AHiddenWindowKeepsItsFileAndShowsItAgain)
{
    open(path("first.vxr"));
    window->show();
    window->close();
    EXPECT_TRUE(window->isHidden());
    window->show();
    // One load and no close: showing the window again does not read the file anew.
    EXPECT_EQ(document.fileLog, QStringList({"load first"}));
    EXPECT_EQ(fileLabel()->text(), QStringLiteral("first.vxr"));
    EXPECT_EQ(voices(), QStringList({"  1|A1", "  2|A2", "  3|A3"}));
    EXPECT_EQ(list()->importFile, window->importFile());
}

TEST_F(ImportIEditorExtensionsTest, AWindowWithoutAFileClosesNothingAtItsEnd)
{
    // No file was opened, so the document must not be asked to close one.
    window.reset();
    EXPECT_TRUE(document.fileLog.isEmpty());
}
