// A project whose editor state is damaged, opened by a user in the host's
// window: the message names the file, the user goes on with the defaults,
// and a save asks before it replaces the file; damaged settings cost only
// themselves.
#include "core/control/CSynthMemoryFiles.h"
#include "host/app/CEditorSession.h"
#include "host/app/CHostOptions.h"
#include "host/app/CHostWindow.h"
#include "host/app/CProjectFile.h"
#include "host/kit/CHostKit.h"
#include "tests/host/app/BoxAnswer.h"
#include "tests/host/app/HostDemonstration.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kBundle = QStringLiteral(VORN_TEST_BUNDLE_COPY);

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(HostDamagedProject, TheUserGoesOnWithDefaultsAndASaveAsksBeforeItReplacesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("yesterday.vornprj"));
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start()) << kit.errorString().toStdString();
    CProjectFile::Contents contents;
    {
        CEditorSession first(kit, false);
        ASSERT_TRUE(first.open(nullptr)) << first.errorString().toStdString();
        ASSERT_TRUE(first.save(contents.state, true));
        contents.classId = first.classId();
    }
    const qsizetype marker = contents.state.indexOf("DIZ_EDIT_BUF");
    ASSERT_GT(marker, 0);
    contents.state[marker] = 'X';
    QString error;
    ASSERT_TRUE(CProjectFile::write(path, contents, &error)) << error.toStdString();
    const QByteArray damaged = contentsOf(path);

    CHostOptions options;
    options.project = path;
    CHostWindow window(kit, options);
    window.show();
    {
        BoxAnswer defaults(QMessageBox::AcceptRole);
        EXPECT_FALSE(window.startUp());
        EXPECT_TRUE(defaults.text.contains(path)) << defaults.text.toStdString();
        EXPECT_TRUE(defaults.text.contains(QLatin1String("voice library"))) << defaults.text.toStdString();
        EXPECT_TRUE(defaults.informative.contains(QLatin1String("0x80000008"))) << defaults.informative.toStdString();
    }
    EXPECT_TRUE(window.session().isOpen());
    EXPECT_EQ(window.projectPath(), path);
    {
        BoxAnswer no(QMessageBox::NoRole);
        EXPECT_FALSE(window.saveProject(path));
        EXPECT_EQ(no.text, QStringLiteral("The project was opened with a damaged editor state. Replace it?"));
    }
    EXPECT_EQ(contentsOf(path), damaged);
    {
        BoxAnswer yes(QMessageBox::YesRole);
        EXPECT_TRUE(window.saveProject(path));
    }
    CProjectFile::Contents saved;
    ASSERT_TRUE(CProjectFile::read(path, saved, &error)) << error.toStdString();
    EXPECT_NE(saved.state, contents.state);
    // Replaced once, the project is whole again: the next save asks nothing.
    EXPECT_TRUE(window.saveProject(path));
    window.close();
}

namespace {

class HostDamagedSettings : public demo::HostDemonstration {
protected:
    int volume() const { return api->MAPI_getIndParam(0x40, 0x01, 0, false, nullptr); }
};

} // namespace

// Garbled bytes inside the settings of a saved project: the voices and the
// edit are the project's, the user is told what was lost, and a save asks
// before it replaces the file.
TEST_F(HostDamagedSettings, TheVoicesAndTheEditSurviveDamagedSettings)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("proj2.vornprj"));
    ASSERT_TRUE(document->setVoiceName(0, 5, QStringLiteral("Intact")));
    const int edited = volume() == 0x40 ? 0x41 : 0x40;
    ASSERT_EQ(api->MAPI_setIndParam(0x40, 0x01, 0, edited, 0, IMemAPI::kUserEdit), S_OK);
    ASSERT_TRUE(host->saveProject(path));
    CProjectFile::Contents contents;
    QString error;
    ASSERT_TRUE(CProjectFile::read(path, contents, &error)) << error.toStdString();
    // The state's framing is 12 bytes; the image's count ends the settings.
    constexpr qsizetype kFraming = 12;
    const qsizetype settingsEnd = kFraming + CSynthMemoryFiles::FindStreamRecord(contents.state.mid(kFraming), 0);
    ASSERT_GT(settingsEnd, 80);
    for (qsizetype i = 40; i < std::min<qsizetype>(440, settingsEnd); ++i)
        contents.state[i] = char(0xA5 ^ i);
    ASSERT_TRUE(CProjectFile::write(path, contents, &error)) << error.toStdString();
    const QByteArray damaged = contentsOf(path);

    EXPECT_TRUE(host->session().close());
    host.reset();
    CHostOptions options;
    options.project = path;
    {
        BoxAnswer told(QMessageBox::AcceptRole);
        startHost(options);
        EXPECT_EQ(told.text, CEditorSession::stateLoadedInPart(path));
    }
    QString category;
    EXPECT_EQ(document->voiceNameCategory(0, 5, category).trimmed(), QStringLiteral("Intact"));
    EXPECT_EQ(volume(), edited);
    EXPECT_TRUE(document->isEditBufferDirty());
    {
        BoxAnswer no(QMessageBox::NoRole);
        EXPECT_FALSE(host->saveProject(path));
        EXPECT_EQ(no.text, QStringLiteral("The project was opened with a damaged editor state. Replace it?"));
    }
    EXPECT_EQ(contentsOf(path), damaged);
}
