// File ▸ New over an edited plug-in voice on a board, as a user meets it in
// the host against the simulated device: the new library's plug-in voice is
// what the window names, and no voice name is written to the device on the
// way, although the new edit changes the board, the bank and the voice.
#include "tests/host/app/HostDemonstration.h"
#include "tests/host/app/NameWrites.h"
#include "tests/support/RecordingDialogs.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPopup.h"

#include <gtest/gtest.h>

namespace {

using namespace demo;

const QString kNewPluginName = QStringLiteral("Init Plug");
const char* const kBoardPopup = "cPluginBoardName";
const char* const kNameEditor = "cNameEditorPlugin";

class HostPluginNewTest : public HostDemonstration {
protected:
    QString shownName() const
    {
        const auto* editor = child<CNameEditor>(*voiceEdit, kNameEditor);
        return editor ? editor->text() : QString();
    }
};

TEST_F(HostPluginNewTest, NewOverAPluginEditNamesTheNewVoiceAndWritesNoName)
{
    RecordingDialogs dialogs;
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    loadFirstVoiceOf("Plugin User", kPluginPage);
    ASSERT_EQ(shownName().toStdString(), kNewPluginName.toStdString())
        << "the library's plug-in voices start as the new library's";

    // A board picked as a user picks it names the voice after the board's voice.
    auto* board = child<CPopup>(*voiceEdit, kBoardPopup);
    ASSERT_NE(board, nullptr);
    const QString chosen =
        board->currentText() == QLatin1String("XQR715-QH") ? QStringLiteral("XQR715-ZB") : QStringLiteral("XQR715-QH");
    ASSERT_TRUE(choose(kBoardPopup, chosen));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->currentText() == chosen; }, kDeadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownName() != kNewPluginName; }, kDeadline))
        << "a board's voice did not name the edit";
    const QString boardVoice = shownName();
    EXPECT_EQ(document->getEditVoiceName().toStdString(), boardVoice.toStdString());

    // The volume a notch up, then File ▸ New, the edit not stored.
    const int volume = api->MAPI_getIndParam(kPluginVolumeElement, kPluginVolumeParam, 0, false, nullptr);
    ASSERT_EQ(api->MAPI_setIndParam(
                  kPluginVolumeElement, kPluginVolumeParam, 0, volume == 127 ? 126 : volume + 1, 0, IMemAPI::kUserEdit),
              S_OK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return document->isEditBufferDirty(); }, kDeadline));
    ASSERT_TRUE(idle());
    QAction* newLibrary = menuAction(*host, QStringLiteral("&File"), QStringLiteral("&New"));
    ASSERT_NE(newLibrary, nullptr);
    dialogs.answers = {QMessageBox::No};
    const int logged = int(device->messageLog().size());
    newLibrary->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isEditBufferDirty(); }, kDeadline));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Store the modified voice?"));
    ASSERT_TRUE(idle());

    EXPECT_EQ(pages()->currentIndex(), kPluginPage);
    EXPECT_NE(board->currentText(), chosen);
    EXPECT_EQ(document->getEditVoiceName().toStdString(), kNewPluginName.toStdString());
    EXPECT_EQ(shownName().toStdString(), kNewPluginName.toStdString());
    EXPECT_EQ(voiceEdit->windowTitle().toStdString(), "Plugin - Init Plug - Common");
    EXPECT_EQ(nameWrites(device->map(), editsSince(logged)), 0);
    saveShots(*voiceEdit, "plugin-new");
}

} // namespace
