// A project whose editor state is damaged, opened by a user in the host's
// window: the message names the file, the user goes on with the defaults,
// and a save asks before it replaces the file.
#include "host/app/CEditorSession.h"
#include "host/app/CHostOptions.h"
#include "host/app/CHostWindow.h"
#include "host/app/CProjectFile.h"
#include "host/kit/CHostKit.h"
#include "tests/host/app/BoxAnswer.h"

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
