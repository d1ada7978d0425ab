// Every window of every add-on of the bundle, as the host opens it from the
// add-on's record table, bound to the memory interface on the shipped set and
// given its fonts by the window server: after a normal, a drum and a plug-in
// voice is loaded, each text it shows is judged by where its ink falls at
// ratio 1 and 2. None is cut, and none is a parameter's bare symbol. And
// opening any of them on a project just opened is no edit.
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"
#include "tests/host/app/HostDemonstration.h"
#include "tests/support/TextFitCheck.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace demo;

constexpr std::pair<const char*, int> kVoiceKinds[] = {
    {"Normal", kNormalPage}, {"Drum", kDrumPage}, {"Plug", kPluginPage}};

struct Editor {
    QString library;
    QUuid module;
    int id = 0;
    bool modal = false;
};

// The editors of the bundle's add-ons, as their record tables give them; the
// test add-on stands in for no window of the product.
QList<Editor> bundledEditors()
{
    const QDir plugIns(QStringLiteral(VORN_TEST_BUNDLE_COPY "/Contents/PlugIns"));
    QList<Editor> editors;
    for (const QString& file : plugIns.entryList({QStringLiteral("*.so")}, QDir::Files)) {
        if (file.startsWith(QLatin1String("libvorn_test_")))
            continue;
        QLibrary library(plugIns.filePath(file));
        const auto factory = reinterpret_cast<TalvoVornDizFactory>(library.resolve("talvo_vorn_diz_factory"));
        if (!factory)
            continue;
        IGenericEditorPluginInterface* addOn = factory();
        if (!addOn)
            continue;
        for (int id = 1; id <= addOn->GP_editorCount(nullptr); ++id)
            if (TGP_Information* info = addOn->GP_inforamtion(id, nullptr)) {
                // The file commands show the system's file dialog only.
                if (!(info->flags & TGP_Information::kWithoutLock))
                    editors.append({file, info->classId, id, (info->flags & TGP_Information::kModalDialog) != 0});
                addOn->GP_releaseInformation(info);
            }
        addOn->Release();
    }
    return editors;
}

class HostTextWalk : public HostDemonstration {
protected:
    void SetUp() override
    {
        HostDemonstration::SetUp();
        // A dialog runs its own loop once it is built, and a command may run
        // one from inside its window's creation: each pass of an event loop
        // looks for one, judges it for the editor being walked and ends it.
        watchDialogs();
    }

    // Opens the editor, judges what it shows and closes it; false when
    // nothing of it showed.
    bool judge(const Editor& editor)
    {
        m_opened = false;
        if (editor.modal) {
            QWidget* none = nullptr;
            services->CS_openEditor(editor.module, editor.id, &none, nullptr, true);
            return m_opened;
        }
        // A window open before, the voice edit window among them, stays open.
        QWidget* open = nullptr;
        const bool openBefore = services->CS_isEditorOpened(editor.module, editor.id, &open) == S_OK && open;
        QWidget* window = nullptr;
        if (services->CS_openEditor(editor.module, editor.id, &window, nullptr, true) != S_OK || !window)
            return m_opened;
        if (QTest::qWaitForWindowExposed(window->window()) && idle())
            look(*window);
        if (!openBefore)
            services->CS_closeEditor(window);
        return m_opened;
    }

    TextFitCheck check;
    int judged = 0;
    // Off: the walk only opens and closes.
    bool lookAtTexts = true;

private:
    void look(QWidget& window)
    {
        m_opened = true;
        if (!lookAtTexts)
            return;
        QApplication::processEvents();
        judged += check.checkShownTexts(window);
        // Each page of its tabs in turn.
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QApplication::processEvents();
                judged += check.checkShownTexts(*tabs->currentWidget());
            }
            tabs->setCurrentIndex(shown);
        }
    }

    // A new timer for each pass, so that a dialog shown while one is being
    // judged is found from inside that judgement's loop.
    void watchDialogs()
    {
        QTimer::singleShot(0, &m_watchGuard, [this] {
            watchDialogs();
            endDialog();
        });
    }

    void endDialog()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || m_judging.contains(dialog))
            return;
        m_judging.insert(dialog);
        const QPointer<QWidget> alive(dialog);
        if (QTest::qWaitForWindowExposed(dialog) && alive)
            look(*dialog);
        m_opened = true;
        if (alive)
            modal::end(*alive);
        m_judging.remove(dialog);
    }

    QObject m_watchGuard;
    QSet<QWidget*> m_judging;
    bool m_opened = false;
};

TEST_F(HostTextWalk, EveryWindowShowsEveryTextWholeAndInWords)
{
    const QList<Editor> editors = bundledEditors();
    ASSERT_GT(editors.size(), 30);
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    QStringList neverOpened;
    for (const Editor& editor : editors)
        neverOpened.append(editor.library + QStringLiteral(" editor %1").arg(editor.id));
    for (const auto& [voice, page] : kVoiceKinds) {
        SCOPED_TRACE(voice);
        loadFirstVoiceOf(voice, page);
        int windows = 0;
        judged = 0;
        for (const Editor& editor : editors) {
            const QString name = editor.library + QStringLiteral(" editor %1").arg(editor.id);
            SCOPED_TRACE(name.toStdString());
            if (judge(editor)) {
                ++windows;
                neverOpened.removeOne(name);
            }
        }
        EXPECT_GT(judged, 20 * windows);
    }
    // Nearly every editor shows a window or a dialog for some kind of voice;
    // the rest are commands that show nothing without a selection or a
    // transfer under way.
    EXPECT_LE(4 * neverOpened.size(), editors.size()) << neverOpened.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();

    // A caption planted in a window, longer than its place, fails the walk.
    QWidget* window = nullptr;
    ASSERT_EQ(services->CS_openEditor(editors.first().module, editors.first().id, &window, nullptr, true), S_OK);
    ASSERT_NE(window, nullptr);
    auto* planted = new QLabel(QStringLiteral("A caption far too long for the sixty pixels it is given"), window);
    planted->setGeometry(10, 10, 60, 16);
    planted->show();
    TextFitCheck plantedCheck;
    plantedCheck.checkShownTexts(*window);
    EXPECT_EQ(plantedCheck.failures().size(), 1) << plantedCheck.table().toStdString();
    services->CS_closeEditor(window);
}

class HostMarkWalk : public HostTextWalk {
protected:
    // The editors that are the transfer they show: opening one is the
    // user's command to send or receive, not a window's refresh.
    static bool isTransfer(const Editor& editor)
    {
        constexpr int kReceiving = 4;
        constexpr int kTransmitting = 7;
        constexpr int kCompare = 11;
        return (editor.module == DialogsModule::guid && (editor.id == kReceiving || editor.id == kTransmitting))
               || (editor.module == VoiceLibraryModule::guid && editor.id == kCompare);
    }

    // The commands that play a voice: opening one sends it to the device,
    // and still marks nothing.
    static bool playsAVoice(const Editor& editor)
    {
        constexpr int kMonitorEditVoice = 34;
        constexpr int kMonitorVoice = 36;
        constexpr int kMonitorDialog = 3;
        return (editor.module == DialogsModule::guid && (editor.id == kMonitorEditVoice || editor.id == kMonitorVoice))
               || (editor.module == VoiceLibraryModule::guid && editor.id == kMonitorDialog);
    }

    // The project as just saved and opened again in a new host, the voice
    // edit window reopened with it.
    void reopenUnmodified(const QString& path)
    {
        ASSERT_TRUE(host->saveProject(path));
        reopen(path);
        voiceEdit = shown<QWidget>("VoiceEdit", "VoiceEdit");
        ASSERT_NE(voiceEdit, nullptr) << "the voice edit window did not reopen";
        ASSERT_TRUE(idle());
        ASSERT_EQ(marks(), QStringList()) << "on reopening";
    }

    QStringList marks() const
    {
        QStringList set;
        if (host->session().isDirty())
            set << QStringLiteral("project");
        if (document->isEditBufferDirty())
            set << QStringLiteral("edit buffer");
        return set;
    }

    QList<QByteArray> everythingReceivedSince(int logged) const
    {
        return receivedSince(logged, true) + receivedSince(logged, false);
    }
};

// Opening, showing and closing a window is no edit: on a project just opened,
// no editor of any add-on leaves the project or the edit buffer modified, and
// none but a command that plays a voice sends anything to the device.
TEST_F(HostMarkWalk, OpeningAnyWindowMarksNothingAndSendsNothing)
{
    const QList<Editor> editors = bundledEditors();
    ASSERT_GT(editors.size(), 30);
    lookAtTexts = false;
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("walk.vornprj"));
    for (const auto& [voice, page] : kVoiceKinds) {
        SCOPED_TRACE(voice);
        loadFirstVoiceOf(voice, page);
        reopenUnmodified(path);
        for (const Editor& editor : editors) {
            if (isTransfer(editor))
                continue;
            SCOPED_TRACE((editor.library + QStringLiteral(" editor %1").arg(editor.id)).toStdString());
            const int logged = int(device->messageLog().size());
            const bool plays = playsAVoice(editor);
            QSignalSpy sendEnded(api->MAPI_qself(), SIGNAL(bulkSendEnded(bool)));
            // A send goes on after its window was ended: the next editor
            // starts once it has.
            if (judge(editor) && plays) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !sendEnded.isEmpty(); }, kDeadline)) << "the send never ended";
            }
            ASSERT_TRUE(idle());
            const QStringList marked = marks();
            const QList<QByteArray> sent = plays ? QList<QByteArray>() : everythingReceivedSince(logged);
            EXPECT_EQ(marked, QStringList());
            EXPECT_EQ(sent, QList<QByteArray>());
            // The next editor starts on an unmodified project again.
            if (!marked.isEmpty() || !sent.isEmpty())
                reopenUnmodified(path);
        }
    }
}

} // namespace
