// The import window's form and logic on the fake document: its layout, the
// file it opens, the banks and voices it lists, monitoring and the copy target.
#include "addons/library/ImportDialog.h"

#include "addons/library/forms/ImportDialogForm.h"
#include "tests/addons/library/ImportWindowFixture.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTranslator>

#include <initializer_list>

namespace {

// Each test drives the fixture's window against a fake document and recorded dialogs, then
// compares what the window shows with what the document and dialogs logged. A file has to be
// opened before banks, voices, monitoring or copying have anything to work on, so those tests
// begin with open(). The document's fileLog keeps loads and closes in order, its calls list holds
// the copy requests, and monitorSends() counts the voices sent for monitoring. The add-on's copy
// target is shared by all lists, so some tests put a second list there first to see whether the
// window takes it, clears it or leaves it alone.
class ImportDialogTest : public ImportWindowFixture {};

// Marks each text with the context it was translated in.
class ContextTranslator : public QTranslator {
public:
    // QTranslator calls itself empty while no translation file is loaded. This one makes its texts
    // in translate(), so it has to say otherwise for Qt to treat it as a filled translator.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // "Import" looked up in the context ImportDialog comes back as "ImportDialog:Import". A
        // text set without translation carries no such prefix.
        return QLatin1String(context) + QLatin1Char(':') + QLatin1String(source);
    }
};

// The object names of a layout's items in order: widgets and layouts alike.
QStringList itemNames(QLayout* layout)
{
    QStringList names;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // An item is either a widget or a nested layout here. A spacer is neither and would give
        // two null pointers, so the layouts passed in must hold none.
        names.append(item->widget() ? item->widget()->objectName() : item->layout()->objectName());
    }
    return names;
}

} // namespace

TEST_F(ImportDialogTest, TheFormHasItsRowsInOrderWithTheirTextsAndKeys)
{
    // The first row is the outer layout and names the other three as its items, so the rows
    // together fix the whole nesting. A widget moved to another row or swapped with its neighbour
    // changes one of the lists.
    const struct {
        const char* layout;
        QStringList items;
    } layouts[] = {
        {"ImportDialogLayout", {"layout23", "layout12", "ImportVoicesList", "layout3"}},
        {"layout23", {"textLabel1", "FilenameLabel", "OpenButton"}},
        {"layout12", {"textLabel2", "ImportBankList"}},
        {"layout3", {"MonitorCheck", "CloseButton"}},
    };
    for (const auto& row : layouts) {
        QLayout* layout = window->form().findLayout(QLatin1String(row.layout));
        ASSERT_NE(layout, nullptr) << row.layout;
        EXPECT_EQ(itemNames(layout), row.items) << row.layout;
        EXPECT_EQ(layout->spacing(), 6) << row.layout;
    }
    EXPECT_EQ(window->layout(), window->form().findLayout(QStringLiteral("ImportDialogLayout")));
    EXPECT_EQ(window->layout()->contentsMargins(), QMargins(11, 11, 11, 11));
    // Only the outer layout has a margin. A nested one with its own would indent its row against
    // the voice list.
    EXPECT_EQ(window->form().findLayout(QStringLiteral("layout23"))->contentsMargins(), QMargins());

    const struct {
        const char* button;
        const char* text;
        const char* key;
    } buttons[] = {
        {"OpenButton", "&Open File", "Alt+O"},
        {"MonitorCheck", "&Monitor", "Alt+M"},
        {"CloseButton", "&Close", "Alt+C"},
    };
    for (const auto& row : buttons) {
        auto* button = window->form().get<QAbstractButton>(row.button);
        EXPECT_EQ(button->text(), QLatin1String(row.text)) << row.button;
        // Qt derives the key from the ampersand in the text, "&Open File" giving Alt+O, and
        // setting a text replaces the shortcut set before. A changed caption can therefore change
        // the key too.
        EXPECT_EQ(button->shortcut(), QKeySequence(QLatin1String(row.key))) << row.button;
    }
    for (const char* caption : {"textLabel1", "textLabel2"}) {
        auto* label = window->form().get<QLabel>(caption);
        EXPECT_EQ(label->minimumWidth(), 60) << caption;
        // The minimum width of 60 lines the captions up but may be too small for a large font, so
        // the size hint must still cover the whole text.
        EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text())) << caption;
        EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter) << caption;
    }
    EXPECT_EQ(window->form().get<QLabel>("textLabel1")->text(), QStringLiteral("File Name:"));
    EXPECT_EQ(window->form().get<QLabel>("textLabel2")->text(), QStringLiteral("Memory:"));
    EXPECT_EQ(fileLabel()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(fileLabel()->frameStyle(), QFrame::WinPanel | QFrame::Sunken);
    EXPECT_EQ(fileLabel()->minimumWidth(), 128);
    EXPECT_EQ(fileLabel()->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_FALSE(bankList()->isEditable());

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Import"));
    // Lower bounds only, since larger fonts may make the form need more room than 304 by 310.
    EXPECT_GE(window->width(), 304);
    EXPECT_GE(window->height(), 310);
    EXPECT_GE(window->width(), window->minimumSizeHint().width());
    EXPECT_GE(window->height(), window->minimumSizeHint().height());
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "resizable";
}

TEST_F(ImportDialogTest, TheVoiceListHasTwoColumnsThatFollowTheirContentsAndNeverSort)
{
    EXPECT_EQ(list()->objectName(), QStringLiteral("ImportVoicesList"));
    EXPECT_EQ(list()->owner, nullptr);
    EXPECT_FALSE(list()->acceptDrops());
    ASSERT_EQ(list()->columnCount(), 2);
    EXPECT_EQ(list()->headerItem()->text(0), QStringLiteral("No."));
    EXPECT_EQ(list()->headerItem()->text(1), QStringLiteral("Voice Name"));
    // A row's position is its voice number, which selecting, monitoring and copying rely on, so
    // neither a header click nor sorting may reorder the rows.
    EXPECT_FALSE(list()->header()->sectionsClickable());
    for (int column : {0, 1})
        EXPECT_EQ(list()->header()->sectionResizeMode(column), QHeaderView::ResizeToContents) << column;
    EXPECT_FALSE(list()->isSortingEnabled());
}

TEST_F(ImportDialogTest, TheFormsTextsAreTranslatedInItsContextAndTheColumnsInTheDefaultOne)
{
    // The translator is installed only while this second window is built, so the checks below read
    // the texts set during construction.
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    ImportDialog translated;
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(translated.windowTitle(), QStringLiteral("ImportDialog:Import"));
    EXPECT_EQ(translated.form().get<QLabel>("textLabel2")->text(), QStringLiteral("ImportDialog:Memory:"));
    EXPECT_EQ(translated.form().get<QPushButton>("CloseButton")->text(), QStringLiteral("ImportDialog:&Close"));
    // The column titles are looked up outside the form's context, so a translation entered for
    // ImportDialog does not reach them.
    EXPECT_EQ(translated.voiceList()->headerItem()->text(0), QStringLiteral("@default:No."));
    EXPECT_EQ(translated.voiceList()->headerItem()->text(1), QStringLiteral("@default:Voice Name"));
    EXPECT_TRUE(translated.form().get<QLabel>("FilenameLabel")->text().isEmpty());
}

TEST_F(ImportDialogTest, ANewWindowShowsNothingAndItsCloseLeavesAnotherListsCopyTarget)
{
    EXPECT_EQ(window->importFile(), nullptr);
    EXPECT_TRUE(fileLabel()->text().isEmpty());
    EXPECT_TRUE(banks().isEmpty());
    EXPECT_TRUE(voices().isEmpty());

    VListView other;
    addOn->SetCopyTarget(&other);
    // Closing gives up the copy target only if it is the window's own list; here it belongs to
    // another one and has to stay. With no file open, nothing is closed in the document either.
    window->form().get<QPushButton>("CloseButton")->click();
    EXPECT_EQ(addOn->GetCopyTarget(), &other);
    EXPECT_TRUE(document.fileLog.isEmpty());
}

TEST_F(ImportDialogTest, ItsCloseButtonTakesTheWorkspaceFrameAlong)
{
    QMdiArea area;
    // The area puts the window into a new frame and owns it from here on, which is why the window
    // is taken out again at the end.
    QMdiSubWindow* frame = area.addSubWindow(window.get());
    // As the window server keeps a window that hides on close.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    area.show();
    frame->show();
    window->form().get<QPushButton>("CloseButton")->click();
    // isHidden() is true only for a widget hidden itself, not for one that is merely inside a
    // hidden parent, so the two checks cover the window and its frame separately.
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(frame->isHidden());
    // The fixture deletes the window, not the area.
    window->setParent(nullptr);
}

TEST_F(ImportDialogTest, OpeningFilesListsTheirBanksAndFirstBank)
{
    // Each row is the number column, padded to three places, then a bar and the name.
    const QStringList firstBank{"  1|A1", "  2|A2", "  3|A3"};
    const QStringList editableBanks{"Bank 1", "Bank 2", "Bank 3"};
    const struct Case {
        const char* name;
        std::initializer_list<const char*> chosen; // one file dialog each; "" cancels
        bool bank0Editable;
        const char* label;
        QStringList banks;
        QStringList voices;
        QStringList fileLog;
    } cases[] = {
        {"a file", {"first.vxr"}, true, "first.vxr", editableBanks, firstBank, {"load first"}},
        {"a second file closes the first once it is read",
         {"first.vxr", "second.kbx"},
         true,
         "second.kbx",
         editableBanks,
         {"  1|S1", "  2|S2"},
         {"load first", "load second", "close first"}},
        {"a failed load keeps the file shown",
         {"first.vxr", "notes.txt"},
         true,
         "first.vxr",
         editableBanks,
         firstBank,
         {"load first", "load failed"}},
        {"cancel shows bank 0 again", {"first.vxr", ""}, true, "first.vxr", editableBanks, firstBank, {"load first"}},
        {"bank 0 not editable", {"first.vxr"}, false, "first.vxr", {}, firstBank, {"load first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset(new ImportIEditorExtensions(addOn.get(), &services, nullptr, nullptr, {}, {}, 1));
        window->EX_postInitialize(api.get());
        document.banks[0].editable = c.bank0Editable;
        // Replacing the window above destroys the one of the previous case, which closes its file
        // and logs that. Clearing the log any earlier would leave that close in this case's log.
        document.fileLog.clear();
        dialogs.fileDialogs.clear();
        for (const char* chosen : c.chosen) {
            // The cancelled dialog must bring bank 0 back.
            if (bankList()->count() > 1)
                bankList()->setCurrentIndex(1);
            // setCurrentIndex() does not emit activated(), so the window is told of the new bank
            // directly. In the first round no file is open yet, and the call must do no harm.
            window->bankChanged(1);
            open(*chosen ? path(chosen) : QString());
        }
        EXPECT_EQ(fileLabel()->text(), QLatin1String(c.label));
        EXPECT_EQ(banks(), c.banks);
        EXPECT_EQ(voices(), c.voices);
        EXPECT_EQ(document.fileLog, c.fileLog);
        // With bank 0 not editable the bank list stays empty and has no current index, although
        // the later banks are still editable. The voices of bank 0 are listed all the same.
        EXPECT_EQ(bankList()->currentIndex(), c.banks.isEmpty() ? -1 : 0);
        EXPECT_EQ(list()->bank, 0);
        EXPECT_EQ(list()->importFile, window->importFile());
        EXPECT_EQ(window->importFile() == nullptr, *c.label == '\0');
        EXPECT_EQ(dialogs.fileDialogs.size(), static_cast<qsizetype>(c.chosen.size()));
        // value(0) gives an empty string if no dialog was opened, so the check fails instead of
        // reading past the list.
        EXPECT_EQ(dialogs.fileDialogs.value(0),
                  QStringLiteral("open:TALVO-VORN Voice Editor files (*.vxr);;TALVO Voice Editor files (*.kbx);;"
                                 "TALVO-VORN Ensemble Editor files (*.dfo *.hsz);;All files (*.*)"));
    }
}

TEST_F(ImportDialogTest, TheChosenFilesFolderBecomesCurrent)
{
    open(path("first.vxr"));
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, which the current path shows resolved.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
}

TEST_F(ImportDialogTest, WithoutADocumentTheDialogIsShownButNothingOpens)
{
    // EX_postInitialize() is not called, so this window has no document: the user still gets the
    // one dialog, but the chosen file is not loaded.
    ImportIEditorExtensions unbound(addOn.get(), &services, nullptr, nullptr, {}, {}, 1);
    dialogs.chosenFile = path("first.vxr");
    unbound.openFile();
    EXPECT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(document.fileLog.isEmpty());
    EXPECT_EQ(unbound.importFile(), nullptr);
}

TEST_F(ImportDialogTest, AnotherBankIsListedWithItsFirstVoiceCurrentAndNothingSent)
{
    open(path("first.vxr"));
    window->form().get<QCheckBox>("MonitorCheck")->setChecked(true);
    ASSERT_EQ(monitorSends(), 1) << "checking sends the current voice";
    bankList()->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), so the signal a user's choice would
    // give is sent by hand.
    emit bankList()->activated(1);
    EXPECT_EQ(voices(), QStringList({"  1|B1", "  2|B2"}));
    EXPECT_EQ(list()->bank, 1);
    ASSERT_NE(list()->currentItem(), nullptr);
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 0);
    // The first voice becomes current without being selected, and the count stays at 1 even though
    // monitoring is on.
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(monitorSends(), 1);

    // A bank without voices keeps the list's bank.
    window->bankChanged(2);
    EXPECT_TRUE(voices().isEmpty());
    EXPECT_EQ(list()->bank, 1);
}

TEST_F(ImportDialogTest, AVoiceWithABlankNameDoesNotEndItsBank)
{
    open(path("blank.vxr"));
    // The blank voice keeps its row and number. If a blank name ended the listing, only V1 would
    // be shown.
    EXPECT_EQ(voices(), QStringList({"  1|V1", "  2|", "  3|V3"}));
}

TEST_F(ImportDialogTest, MonitoringSendsEachNewlyChosenVoiceOnce)
{
    open(path("first.vxr"));
    auto* check = window->form().get<QCheckBox>("MonitorCheck");
    // The steps share one window and run in order, so each count includes the sends before it:
    // checking sends voice 1, the click sends voice 2, and the final range sends voice 0 as the
    // third.
    const struct Step {
        const char* name;
        std::function<void()> act;
        int sends; // monitor dialogs opened so far
        int voice; // the monitored voice afterwards
    } steps[] = {
        {"unchecked: a chosen voice is not sent", [&] { click(1); }, 0, -1},
        {"checking sends the current voice", [&] { check->setChecked(true); }, 1, 1},
        {"another voice is sent", [&] { click(2); }, 2, 2},
        {"the same voice again is not", [&] { select(2, 2); }, 2, 2},
        {"unchecking sends nothing", [&] { check->setChecked(false); }, 2, 2},
        {"checking with the monitored voice current sends nothing", [&] { check->setChecked(true); }, 2, 2},
        {"a range sends the current voice",
         [&] {
             // NoUpdate moves the current row to 0 and leaves the selection as it is, so the range
             // selected next has voice 0 as its current voice.
             list()->setCurrentItem(list()->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
             select(0, 2);
         },
         3,
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(monitorSends(), step.sends);
        EXPECT_EQ(document.monitorVoiceIndex, step.voice);
        // Before the first send the document has no monitored bank or file to compare.
        if (step.sends > 0) {
            EXPECT_EQ(document.monitorBank, 0);
            EXPECT_EQ(document.monitorFile, window->importFile());
        }
    }
}

TEST_F(ImportDialogTest, CopyTakesTheSelectedRangeOfTheImportList)
{
    open(path("first.vxr"));
    click(1);
    EXPECT_EQ(addOn->GetCopyTarget(), list());
    select(1, 2);
    document.calls.clear();
    addOn->OnCopy();
    // Bank 0, first voice 1, last voice 2, counted from 0, and the open import file as the source.
    EXPECT_EQ(document.calls, QStringList({"copyToClipboard(0,1,2,file)"}));

    window->close();
    // Unlike the foreign list in the test of a new window, this target is the window's own list,
    // so closing clears it.
    EXPECT_EQ(addOn->GetCopyTarget(), nullptr);
}

// The closed file's list is no copy target: Copy never names a closed file.
TEST_F(ImportDialogTest, AnotherFileGivesUpTheCopyTargetSoCopyReachesNoClosedFile)
{
    open(path("first.vxr"));
    click(1);
    ASSERT_EQ(addOn->GetCopyTarget(), list());
    open(path("second.kbx"));
    EXPECT_EQ(addOn->GetCopyTarget(), nullptr);
    document.calls.clear();
    // Copy without a target has to pass quietly; a request here would name the file just closed.
    addOn->OnCopy();
    EXPECT_TRUE(document.calls.filter(QStringLiteral("copyToClipboard")).isEmpty());
}

TEST_F(ImportDialogTest, TheFocusMakesTheListOfTheCurrentVoiceTheCopyTarget)
{
    VListView other;
    addOn->SetCopyTarget(&other);
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(window.get(), &focusIn);
    // The focus does not leave the other list in place: without a current voice the target is
    // cleared, so Copy cannot act on a list the user has left.
    EXPECT_EQ(addOn->GetCopyTarget(), nullptr) << "no current voice";

    open(path("first.vxr"));
    // Set again so that the result below can come only from the focus event, not from opening the
    // file.
    addOn->SetCopyTarget(&other);
    QCoreApplication::sendEvent(window.get(), &focusIn);
    EXPECT_EQ(addOn->GetCopyTarget(), list());
}
