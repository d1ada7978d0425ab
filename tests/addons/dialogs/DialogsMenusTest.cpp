// The menus the window server builds from the dialogs add-on's records alone.
#include "addons/dialogs/DialogsAddOn.h"

#include "component/CUserInterfaceServer.h"
#include "component/SInfoPairSorter.h"
#include "memapi/TGP_Information.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Replays the window server's menu building against a real DialogsAddOn and compares the texts
// that end up on the bar. The test asks for each editor id's record, gives back those without a
// menu path, sorts the rest through pointers and inserts them one by one into a
// CUserInterfaceServer. Every record goes back through GP_releaseInformation, either straight away
// or after its insertion. The helpers then read the finished menus, with a dash standing for a
// separator.
QStringList texts(const QWidget* widget)
{
    QStringList list;
    for (const QAction* action : widget->actions())
        list.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

// Matches the raw text, ampersand included, and answers null when no top-level entry has it.
const QMenu* menuNamed(const QMenuBar* bar, const QString& text)
{
    for (const QAction* action : bar->actions())
        if (action->text() == text)
            return action->menu();
    return nullptr;
}

} // namespace

TEST(DialogsMenus, FileSetupAndHelpHoldTheAddOnsEntriesInOrder)
{
    auto* addOn = new DialogsAddOn;
    QMainWindow mainWindow;
    auto* workspace = new QMdiArea;
    mainWindow.setCentralWidget(workspace);
    CUserInterfaceServer server(nullptr);
    ASSERT_EQ(server.UI_assignContext(mainWindow.menuBar(), workspace), S_OK);

    // The window server's order: the records with a menu path, sorted.
    std::vector<TInfoPair> pairs;
    // Ids count from 1, so the count itself is the last valid id.
    for (int id = 1; id <= addOn->GP_editorCount(nullptr); ++id) {
        TGP_Information* record = addOn->GP_rawInformation(id, nullptr);
        if (record->menuPath)
            pairs.push_back({record, nullptr, id});
        else
            addOn->GP_releaseInformation(record);
    }
    // The pointers are taken once pairs has stopped growing, because a reallocating push_back
    // would leave them dangling.
    std::vector<TInfoPair*> sorted;
    for (TInfoPair& pair : pairs)
        sorted.push_back(&pair);
    std::stable_sort(sorted.begin(), sorted.end(), SInfoPairSorter());
    for (TInfoPair* pair : sorted) {
        EXPECT_TRUE(server.insertMenuItem(*pair->record, nullptr, pair->index));
        addOn->GP_releaseInformation(pair->record);
    }

    EXPECT_EQ(texts(mainWindow.menuBar()), QStringList({"&File", "&Setup", "&Help"}));
    const QMenu* file = menuNamed(mainWindow.menuBar(), QStringLiteral("&File"));
    const QMenu* setup = menuNamed(mainWindow.menuBar(), QStringLiteral("&Setup"));
    const QMenu* help = menuNamed(mainWindow.menuBar(), QStringLiteral("&Help"));
    ASSERT_TRUE(file && setup && help);
    EXPECT_EQ(texts(file), QStringList({"&New", "&Open Library...", "&Save Library", "Save Library &As..."}));
    // Ids 5, 6 and 3 stand in this order because their item orders are 0, 1 and 2.
    EXPECT_EQ(texts(setup), QStringList({"Set&up...", "Transmit Voice Bulk...", "Receive Voice Bulk"}));
    EXPECT_EQ(texts(help), QStringList({"&Manual...", "-", "&About..."}));
    EXPECT_EQ(file->actions().first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(file->actions().last()->data().toInt(), 1116);
    // The server lets go of the menu bar and workspace while the main window that owns them still
    // exists.
    server.UI_assignContext(nullptr, nullptr);
    addOn->Release();
}
