// The voice library window as a user meets it in the host, played against the
// embedded simulated device: the banks as pages at the start, a total recall
// that fills them with the device's voices, a voice renamed in place, monitor
// mode heard on the device, a voice opened by double click, voices copied,
// pasted and dragged, and the icon mode chosen from the context menu; and a
// saved library file opened in the import window, its voices dragged into
// the library and heard on the device.
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "host/app/CRecallDialog.h"
#include "tests/host/app/BoxAnswer.h"
#include "tests/host/app/HostDemonstration.h"
#include "tests/host/app/LibraryPages.h"
#include "tests/support/HubImages.h"
#include "tests/support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace demo;

// Normal User 1: the first category of the voice memory and the first page.
constexpr short kNormalUser1 = 0;
constexpr int kBankVoices = 128;
constexpr int kRecallAll = 0;
// A recall of every bank at the default interval.
constexpr int kRecallDeadline = 180000;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HostLibraryDemonstration : public HostDemonstration {
protected:
    void SetUp() override
    {
        HostDemonstration::SetUp();
        talvo = dynamic_cast<TalvoIMemAPI*>(api);
        ASSERT_NE(talvo, nullptr);
        library = shown<QWidget>("VoiceLibrary", "VoiceLibrary");
        ASSERT_NE(library, nullptr) << "the library window is not the default editor";
    }

    CPrmCtrl& hub() const { return *talvo->memory()->GetMainPrmCtrl(); }
    QTabWidget* tabs() const { return library->findChild<QTabWidget*>(QStringLiteral("voiceBankTabWidget")); }
    QTreeWidget* page() const { return qobject_cast<QTreeWidget*>(tabs()->currentWidget()); }
    QMdiSubWindow* frame() const { return qobject_cast<QMdiSubWindow*>(library->parentWidget()); }
    QByteArray voiceImage(int number) const { return lockedVoiceImage(api, hub(), kNormalUser1, short(row(number))); }
    QByteArray deviceEditBuffer() const { return device->editBuffer(hub().GetLibCateInfo(kNormalUser1).templateNo); }

    QList<QByteArray> deviceBank() const
    {
        QList<QByteArray> voices;
        for (int v = 0; v < kBankVoices; ++v)
            voices << device->voice(kNormalUser1, v);
        return voices;
    }

    bool everyMessageAcceptedSince(int logged) const
    {
        const QList<DeviceLogEntry> entries = device->messageLog();
        for (int i = logged; i < entries.size(); ++i)
            if (entries[i].direction == DeviceLogEntry::In && entries[i].verdict.kind != DeviceVerdict::Accepted)
                return false;
        return true;
    }

    QPoint rowCentre(int number) const { return demo::rowCentre(page(), number); }
    void clickRow(int number, Qt::KeyboardModifiers modifiers = {}) const { demo::clickRow(page(), number, modifiers); }
    void doubleClickRow(int number) const { demo::doubleClickRow(page(), number); }

    // Selects the rows first to last as a user does: a click, then a click
    // with Shift.
    static void selectRows(QTreeWidget* list, int first, int last)
    {
        demo::clickRow(list, first);
        demo::clickRow(list, last, Qt::ShiftModifier);
    }
    void selectRows(int first, int last) const { selectRows(page(), first, last); }

    // Renames a voice of the current page in place: selected, F2, the name
    // typed, Return.
    void renameInPlace(int number, const QString& name)
    {
        clickRow(number);
        QTest::keyClick(page(), Qt::Key_F2);
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = page()->viewport()->findChild<QLineEdit*>()); }, kDeadline));
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QString category;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return document->voiceNameCategory(kNormalUser1, short(row(number)), category).trimmed() == name; },
            kDeadline));
    }

    QList<int> selectedNumbers() const
    {
        QList<int> numbers;
        for (int r = 0; r < page()->topLevelItemCount(); ++r)
            if (page()->topLevelItem(r)->isSelected())
                numbers << r + 1;
        return numbers;
    }

    // A menu opened as a user opens it: its items are brought up to date.
    void open(const char* menu) const
    {
        QApplication::processEvents();
        for (QMenuBar* bar : host->findChildren<QMenuBar*>())
            for (QAction* title : bar->actions())
                if (title->text() == QLatin1String(menu) && title->menu())
                    emit title->menu()->aboutToShow();
    }

    // Chooses a menu item as a user does: the menu opens (its items brought
    // up to date), then the item is chosen.
    void trigger(const char* menu, const char* item)
    {
        open(menu);
        QAction* action = menuAction(*host, QLatin1String(menu), QLatin1String(item));
        ASSERT_NE(action, nullptr) << menu << " " << item;
        ASSERT_TRUE(action->isEnabled()) << menu << " " << item;
        action->trigger();
    }

    // A total recall of every bank from the host's Recall dialog.
    void downloadAll()
    {
        CRecallDialog dialog(host->session().services(), false, host.get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.featureBox()->setCurrentIndex(kRecallAll);
        dialog.start();
        ASSERT_TRUE(modal::completed(modal::waitForRecall(dialog, kRecallDeadline)));
        ASSERT_TRUE(idle());
    }

    // Drags the selected rows onto another row with the real pointer of the
    // X server; false where there is none (the offscreen platform) or no
    // xdotool to move it.
    static bool pointerDrag(QTreeWidget* from, int fromNumber, QTreeWidget* onto, int ontoNumber)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (QGuiApplication::platformName() != QLatin1String("xcb") || tool.isEmpty())
            return false;
        const QPoint start = from->viewport()->mapToGlobal(demo::rowCentre(from, fromNumber));
        const QPoint end = onto->viewport()->mapToGlobal(demo::rowCentre(onto, ontoNumber));
        QStringList steps{QStringLiteral("mousemove"),
                          QString::number(start.x()),
                          QString::number(start.y()),
                          QStringLiteral("sleep"),
                          QStringLiteral("0.3"),
                          QStringLiteral("mousedown"),
                          QStringLiteral("1")};
        // Small steps, so the view sees the press turn into a drag and the
        // target sees the pointer arrive.
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = start + (end - start) * step / 10;
            steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
                  << QString::number(at.x()) << QString::number(at.y());
        }
        steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup") << QStringLiteral("1");
        QProcess pointer;
        pointer.start(tool, steps);
        // The drag runs its own loop inside the process's event handling:
        // wait with events going on.
        return QTest::qWaitFor([&] { return pointer.state() == QProcess::NotRunning; }, kDeadline)
               && pointer.exitCode() == 0;
    }

    // The project opened again in a new host, its library window with it.
    void reopenProject(const QString& path)
    {
        reopen(path);
        talvo = dynamic_cast<TalvoIMemAPI*>(api);
        ASSERT_NE(talvo, nullptr);
        library = shown<QWidget>("VoiceLibrary", "VoiceLibrary");
        ASSERT_NE(library, nullptr);
    }

    QList<QByteArray> voiceImages(int first, int last) const
    {
        QList<QByteArray> images;
        for (int number = first; number <= last; ++number)
            images << voiceImage(number);
        return images;
    }

    short bankNamed(const char* name) const
    {
        for (short bank = 0; !document->bankName(bank).isEmpty(); ++bank)
            if (document->bankName(bank) == QLatin1String(name))
                return bank;
        return -1;
    }

    void showPage(short bank) { demo::showPage(tabs(), document->bankName(bank)); }

    // The visible import window, once shown.
    static QWidget* importWindow()
    {
        QWidget* window = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::allWidgets())
                    if (widget->inherits("ImportDialog") && widget->isVisible())
                        return (window = widget) != nullptr;
                return false;
            },
            kDeadline);
        return window;
    }

    TalvoIMemAPI* talvo = nullptr;
    QPointer<QWidget> library;
    RecordingDialogs dialogs;
};

TEST_F(HostLibraryDemonstration, BanksAsPagesRenamedMonitoredOpenedCopiedDraggedAndShownAsIcons)
{
    // At the start: a page per bank, none for the current voices, Normal
    // User 1 in details mode.
    ASSERT_NE(tabs(), nullptr);
    ASSERT_GT(tabs()->count(), 0);
    for (int i = 0; i < tabs()->count(); ++i)
        EXPECT_FALSE(tabs()->tabText(i).startsWith(QLatin1String("Current"))) << tabs()->tabText(i).toStdString();
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), document->bankName(kNormalUser1));
    ASSERT_NE(page(), nullptr) << "the page is not a details list";
    EXPECT_EQ(page()->topLevelItemCount(), kBankVoices);
    expectCaptionsWhole(*library);
    saveShots(*host, "library-start");

    // A total recall fills the banks with the device's voices.
    downloadAll();
    ASSERT_NE(page(), nullptr);
    const QList<QByteArray> bank = deviceBank();
    for (int number = 1; number <= kBankVoices; ++number) {
        QString category;
        EXPECT_EQ(voiceImage(number), bank[row(number)]) << number;
        EXPECT_EQ(page()->topLevelItem(row(number))->text(0),
                  document->voiceNameCategory(kNormalUser1, short(row(number)), category))
            << number;
    }

    // Voice 3 renamed in place.
    renameInPlace(3, QStringLiteral("Warm Pad"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page()->topLevelItem(row(3))->text(0).trimmed() == "Warm Pad"; }, kDeadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame()->windowTitle().endsWith(QLatin1Char('*')); }, kDeadline))
        << frame()->windowTitle().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return documentLabelText().endsWith(QLatin1Char('*')); }, kDeadline))
        << documentLabelText().toStdString();
    saveShots(*host, "library-renamed");

    // Monitor on from the Setup menu; a click on voice 6 sends it to the
    // device's edit buffer through the monitor dialog, and to nothing else.
    trigger("&Setup", "&Monitor");
    ASSERT_TRUE(document->monitorMode());
    auto* monitorButton = findWidget<QToolButton>("MonitorButton", "QToolButton");
    ASSERT_NE(monitorButton, nullptr);
    EXPECT_TRUE(monitorButton->isChecked());
    const QList<QByteArray> banksBefore = deviceBank();
    int logged = device->messageLog().size();
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        dialogSeen = QTest::qWaitFor(
            [] {
                QWidget* dialog = findWidget("TransmittingDialog", "MonitorIEditorExtensions");
                return dialog && dialog->isVisible();
            },
            kDeadline);
    });
    clickRow(6);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(dialogSeen) << "the monitor dialog did not show";
    EXPECT_FALSE(editsSince(logged).isEmpty());
    EXPECT_TRUE(everyMessageAcceptedSince(logged));
    EXPECT_EQ(deviceEditBuffer(), voiceImage(6)) << "the device does not hold voice 6";
    EXPECT_EQ(deviceBank(), banksBefore) << "monitoring changed the device's bank";

    // A double click on voice 8 opens it in the voice edit window; the device
    // holds it. A modified edit buffer is left unstored.
    dialogs.answers = {QMessageBox::No};
    doubleClickRow(8);
    voiceEdit = shown<QWidget>("VoiceEdit", "VoiceEdit");
    ASSERT_NE(voiceEdit, nullptr) << "the voice edit window did not open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return deviceEditBuffer() == voiceImage(8); }, kDeadline))
        << "the device does not hold voice 8";
    ASSERT_TRUE(idle());
    EXPECT_EQ(lockedEditBuffer(api, hub(), kNormalUser1), voiceImage(8));
    saveShots(*host, "library-voice-opened");

    // Monitor off again; back in the library, voices 3 to 5 copied and
    // pasted at 20.
    trigger("&Setup", "&Monitor");
    ASSERT_FALSE(document->monitorMode());
    frame()->showNormal();
    host->findChild<QMdiArea*>()->setActiveSubWindow(frame());
    const QByteArray voices3to5[] = {voiceImage(3), voiceImage(4), voiceImage(5)};
    selectRows(3, 5);
    trigger("&Edit", "&Copy");
    selectRows(20, 20);
    trigger("&Edit", "&Paste");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(voiceImage(20 + i), voices3to5[i]) << 20 + i;

    // Voices 3 to 5 dragged onto voice 10 stand at 7 to 9, selected.
    selectRows(3, 5);
    if (pointerDrag(page(), 3, page(), 10)) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return voiceImage(7) == voices3to5[0]; }, kDeadline))
            << "the drag moved nothing";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(voiceImage(7 + i), voices3to5[i]) << 7 + i;
        EXPECT_EQ(selectedNumbers(), (QList<int>{7, 8, 9}));
        saveShots(*host, "library-dragged");
    } else {
        std::printf("[   NOTE   ] no drag: this platform has no X server pointer to move\n");
    }

    // The context menu switches the pages to icons.
    const auto shownMenu = []() -> QWidget* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(top) && top->isVisible())
                return top;
        return nullptr;
    };
    ASSERT_TRUE(modal::answer(
        shownMenu,
        [&] {
            const QPoint at = rowCentre(12);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, page()->viewport()->mapToGlobal(at));
            QApplication::sendEvent(page()->viewport(), &event);
        },
        [&](QWidget& shown) {
            auto& menu = static_cast<QMenu&>(shown);
            QAction* list = nullptr;
            for (QAction* action : menu.actions())
                list = action->text() == QLatin1String("List") ? action : list;
            ASSERT_NE(list, nullptr) << "no List in the context menu";
            saveShots(*host, "library-context-menu");
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(list).center());
        },
        kDeadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QListWidget*>(tabs()->currentWidget()); }, kDeadline));
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), document->bankName(kNormalUser1));
    saveShots(*host, "library-list-mode");

    EXPECT_TRUE(device->rejectLog().isEmpty());
}

// Ending monitor mode, from the Setup menu or the toolbar, gives the device
// the edit buffer back: the next parameter change edits the voice on screen.
TEST_F(HostLibraryDemonstration, EndingMonitorGivesTheDeviceTheEditBufferBack)
{
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(document->setVoiceName(kNormalUser1, short(row(6)), QStringLiteral("Monitored")));
    ASSERT_NE(voiceImage(6), voiceImage(8));
    dialogs.answers = {QMessageBox::No};
    doubleClickRow(8);
    voiceEdit = shown<QWidget>("VoiceEdit", "VoiceEdit");
    ASSERT_NE(voiceEdit, nullptr) << "the voice edit window did not open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return deviceEditBuffer() == voiceImage(8); }, kDeadline));
    ASSERT_TRUE(idle());
    const QByteArray edited = lockedEditBuffer(api, hub(), kNormalUser1);
    ASSERT_EQ(edited, voiceImage(8));

    auto* monitorButton = findWidget<QToolButton>("MonitorButton", "QToolButton");
    ASSERT_NE(monitorButton, nullptr);
    const struct {
        const char* name;
        std::function<void()> toggle;
    } routes[] = {
        {"Setup menu", [&] { trigger("&Setup", "&Monitor"); }},
        {"toolbar", [&] { monitorButton->click(); }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        frame()->showNormal();
        host->findChild<QMdiArea*>()->setActiveSubWindow(frame());
        route.toggle();
        ASSERT_TRUE(document->monitorMode());
        clickRow(6);
        ASSERT_TRUE(QTest::qWaitFor([&] { return deviceEditBuffer() == voiceImage(6); }, kDeadline))
            << "the device does not hold the monitored voice";
        ASSERT_TRUE(idle());

        const int logged = device->messageLog().size();
        route.toggle();
        ASSERT_FALSE(document->monitorMode());
        EXPECT_TRUE(QTest::qWaitFor([&] { return deviceEditBuffer() == edited; }, kDeadline))
            << "the device kept the monitored voice";
        ASSERT_TRUE(idle());
        EXPECT_EQ(deviceEditBuffer(), lockedEditBuffer(api, hub(), kNormalUser1));
        EXPECT_TRUE(everyMessageAcceptedSince(logged));
    }
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

// The project holds the library, so each edit of the library is an edit of
// the project: the host's title shows it, Quit asks first, and the project
// saved and opened again holds the edit. Dragging needs the pointer of an X
// server; the offscreen platform makes the other edits only.
TEST_F(HostLibraryDemonstration, EachLibraryEditMarksTheProjectThatKeepsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString project = folder.filePath(QStringLiteral("p1.vornprj"));
    dialogs.chosenFile = folder.filePath(QStringLiteral("Imported.vxr"));
    const bool pointer = QGuiApplication::platformName() == QLatin1String("xcb");
    QPointer<QTreeWidget> importList;
    const std::function<bool()> none = [] { return true; };
    // The voices of a fresh library are alike: a name tells one apart.
    const auto named = [&](int number, const char* name) {
        return [this, number, name] {
            return document->setVoiceName(kNormalUser1, short(row(number)), QLatin1String(name));
        };
    };
    const struct {
        const char* name;
        int first;
        int last;
        // Made before the project is saved; false where the edit cannot be made.
        std::function<bool()> prepare;
        std::function<bool()> make;
    } edits[] = {
        {"rename in place",
         3,
         3,
         none,
         [&] {
             renameInPlace(3, QStringLiteral("Warm Pad"));
             return true;
         }},
        {"paste",
         40,
         42,
         named(31, "Bright Keys"),
         [&] {
             selectRows(30, 32);
             trigger("&Edit", "&Copy");
             selectRows(40, 40);
             trigger("&Edit", "&Paste");
             return true;
         }},
        {"initialize",
         50,
         50,
         named(50, "Soft Strings"),
         [&] {
             // Del reaches the library only while its list has the focus.
             host->activateWindow();
             if (!QTest::qWaitForWindowActive(host.get()))
                 return false;
             // A click on a selected voice would start renaming it.
             page()->clearSelection();
             clickRow(50);
             page()->setFocus();
             // The items follow the selection before the user's next key.
             QApplication::processEvents();
             QTest::keyClick(page(), Qt::Key_Delete);
             return true;
         }},
        // The real pointer reaches only rows in view: the first dozen.
        {"drag",
         3,
         9,
         [&] { return pointer && named(5, "Moved Bell")(); },
         [&] {
             selectRows(3, 5);
             return pointerDrag(page(), 3, page(), 10);
         }},
        {"drop from the import window",
         12,
         14,
         [&] {
             if (!pointer)
                 return false;
             trigger("&File", "Save Library &As...");
             if (!QTest::qWaitFor([&] { return documentLabelText() == dialogs.chosenFile; }, kDeadline)) {
                 ADD_FAILURE() << "the library was not saved";
                 return false;
             }
             trigger("&Edit", "Import...");
             QWidget* import = importWindow();
             auto* importFrame = import ? qobject_cast<QMdiSubWindow*>(import->parentWidget()) : nullptr;
             if (!importFrame || !click("OpenButton", "QPushButton")) {
                 ADD_FAILURE() << "no import window";
                 return false;
             }
             // Beside the library, where the pointer can reach both.
             importFrame->move(frame()->geometry().right() + 8, frame()->y());
             importList = import->findChild<QTreeWidget*>(QStringLiteral("ImportVoicesList"));
             if (!QTest::qWaitFor([&] { return importList && importList->topLevelItemCount() == kBankVoices; },
                                  kDeadline)) {
                 ADD_FAILURE() << "the import window opened no voices";
                 return false;
             }
             return true;
         },
         [&] {
             // The dragged voices, saved at 7 to 9, onto voices never edited.
             selectRows(importList, 7, 9);
             return pointerDrag(importList, 8, page(), 12);
         }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        showPage(kNormalUser1);
        if (!edit.prepare()) {
            std::printf("[   NOTE   ] no %s: this platform has no X server pointer to move\n", edit.name);
            continue;
        }
        ASSERT_TRUE(host->saveProject(project));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !host->isWindowModified(); }, kDeadline));
        const QList<QByteArray> before = voiceImages(edit.first, edit.last);
        ASSERT_TRUE(edit.make());
        ASSERT_TRUE(idle());
        const QList<QByteArray> after = voiceImages(edit.first, edit.last);
        ASSERT_NE(after, before) << "the edit changed nothing";
        EXPECT_TRUE(QTest::qWaitFor([&] { return host->isWindowModified(); }, kDeadline)) << "no \"*\" in the title";
        {
            BoxAnswer answer(QMessageBox::RejectRole);
            host->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
            QTest::keyClick(host.get(), Qt::Key_Q, Qt::ControlModifier);
            EXPECT_EQ(answer.text, QStringLiteral("Save changes to the project?"));
        }
        ASSERT_TRUE(host->isVisible());
        ASSERT_TRUE(host->saveProject(project));
        reopenProject(project);
        EXPECT_EQ(voiceImages(edit.first, edit.last), after);
    }
}

TEST_F(HostLibraryDemonstration, VoicesOfASavedFileAreImportedDraggedAndHeard)
{
    // The device's voices, three of them renamed, saved as a library file.
    downloadAll();
    renameInPlace(2, QStringLiteral("Glass Bell"));
    renameInPlace(3, QStringLiteral("Dark Pad"));
    renameInPlace(4, QStringLiteral("Soft Brass"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    dialogs.chosenFile = folder.filePath(QStringLiteral("Imported.vxr"));
    trigger("&File", "Save Library &As...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == dialogs.chosenFile; }, kDeadline))
        << documentLabelText().toStdString();
    const QByteArray savedFile = fileBytes(dialogs.chosenFile);
    ASSERT_FALSE(savedFile.isEmpty());

    // Edit > Import... opens the import window, which opens that file.
    trigger("&Edit", "Import...");
    QPointer<QWidget> import = importWindow();
    ASSERT_NE(import, nullptr) << "no import window";
    auto* importFrame = qobject_cast<QMdiSubWindow*>(import->parentWidget());
    ASSERT_NE(importFrame, nullptr);
    importFrame->move(frame()->geometry().right() + 8, frame()->y());
    ASSERT_TRUE(click("OpenButton", "QPushButton"));
    auto* voices = import->findChild<QTreeWidget*>(QStringLiteral("ImportVoicesList"));
    ASSERT_NE(voices, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return voices->topLevelItemCount() == kBankVoices; }, kDeadline));
    EXPECT_TRUE(import->findChild<QLabel*>(QStringLiteral("FilenameLabel"))->text().endsWith("Imported.vxr"));
    EXPECT_EQ(voices->topLevelItem(row(3))->text(1).trimmed(), QStringLiteral("Dark Pad"));
    expectCaptionsWhole(*import);
    saveShots(*host, "import-opened");

    // Voices 2 to 4 of the file dragged onto voice 10 of Normal User 2.
    const short normalUser2 = bankNamed("Normal User 2");
    ASSERT_GE(normalUser2, 0);
    showPage(normalUser2);
    QList<QByteArray> fileVoices;
    for (int number = 2; number <= 4; ++number)
        fileVoices << voiceImage(number);
    selectRows(voices, 2, 4);
    if (pointerDrag(voices, 3, page(), 10)) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return lockedVoiceImage(api, hub(), normalUser2, short(row(10 + i))) == fileVoices[i]; },
                kDeadline))
                << "voice " << 10 + i << " of Normal User 2 is not the file's voice " << 2 + i;
            EXPECT_EQ(page()->topLevelItem(row(10 + i))->text(0).trimmed(),
                      voices->topLevelItem(row(2 + i))->text(1).trimmed());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame()->windowTitle().endsWith(QLatin1Char('*')); }, kDeadline))
            << frame()->windowTitle().toStdString();
        EXPECT_EQ(fileBytes(dialogs.chosenFile), savedFile) << "the import changed the file";
        saveShots(*host, "import-dragged");
    } else {
        std::printf("[   NOTE   ] no drag: this platform has no X server pointer to move\n");
    }

    // With Monitor checked, choosing import voice 6 sends it to the device's
    // edit buffer, and to nothing else.
    // On its box, where a user clicks: the widget is wider than box and text.
    auto* monitorCheck = import->findChild<QAbstractButton*>(QStringLiteral("MonitorCheck"));
    ASSERT_NE(monitorCheck, nullptr);
    QTest::mouseClick(monitorCheck, Qt::LeftButton, {}, QPoint(monitorCheck->height() / 2, monitorCheck->height() / 2));
    ASSERT_TRUE(monitorCheck->isChecked());
    const QList<QByteArray> banksBefore = deviceBank();
    const int logged = device->messageLog().size();
    demo::clickRow(voices, 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return deviceEditBuffer() == voiceImage(6); }, kDeadline))
        << "the device does not hold import voice 6";
    ASSERT_TRUE(idle());
    EXPECT_TRUE(everyMessageAcceptedSince(logged));
    EXPECT_EQ(deviceBank(), banksBefore) << "monitoring changed the device's bank";
    saveShots(*host, "import-monitored");

    // Closed, and a second import window opened: it starts empty.
    ASSERT_TRUE(click("CloseButton", "QPushButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !import || !import->isVisible(); }, kDeadline));
    trigger("&Edit", "Import...");
    QWidget* second = importWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->findChild<QLabel*>(QStringLiteral("FilenameLabel"))->text().isEmpty());
    EXPECT_EQ(second->findChild<QTreeWidget*>(QStringLiteral("ImportVoicesList"))->topLevelItemCount(), 0);
    EXPECT_EQ(second->findChild<QComboBox*>(QStringLiteral("ImportBankList"))->count(), 0);
    saveShots(*host, "import-second-window");

    EXPECT_TRUE(device->rejectLog().isEmpty());
}

} // namespace
