// The seven board windows and the plug-in element window bound to the memory
// interface built on the shipped set: every row on its parameter, the
// element's addresses moved once to the plug-in element block, a notifier
// asked for from outside, compare mode, and the document's record of the
// open board windows when one closes.
#include "addons/detaildialogs/BoardForm.h"
#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/forms/BoardParametersForm.h"
#include "memapi/CSimpleNotifier.h"
#include "tests/addons/detaildialogs/DetailWindowsFixture.h"
#include "widgets/CFader.h"
#include "widgets/CTextSlider.h"

#include <QColor>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pairs an editor id with the form description its window is built from and the addresses its
// controls must carry once bound. The tests walk this table, so a new window is covered by
// EveryRowFollowsItsParameterUnderItsOwnCaption as soon as it has a row here.
struct WindowCase {
    int editorId;
    const BoardTables::FormDescription& form;
    const char* board; // null: not a board window
    // A row's parameter is appended to this prefix to make the complete address:
    // "00kPluginElement/kPlgElm" and "LFOSpeed" give "00kPluginElement/kPlgElmLFOSpeed".
    const char* boundPrefix;
};

// The order matters: the element window stays first and the boards follow in the document's own
// order, because the closing test reads kWindows[n + 1] and expects the document to answer n for
// it.
const WindowCase kWindows[] = {
    {15, BoardTables::kPluginElement, nullptr, "00kPluginElement/kPlgElm"},
    {22, BoardTables::kQH, "XQR715-QH", "FEkPluginNativeQH/kPlgNtvQH"},
    {23, BoardTables::kKM, "XQR715-KM", "FEkPluginNativeKM/kPlgNtvKM"},
    {24, BoardTables::kZB, "XQR715-ZB", "FEkPluginNativeZB/kPlgNtvZB"},
    {25, BoardTables::kWQ, "XQR715-WQ", "FEkPluginNativeWQ/kPlgNtvWQ"},
    {26, BoardTables::kJL, "XQR715-JL", "FEkPluginNativeJL/kPlgNtvJL"},
    {27, BoardTables::kGX, "XQR715-GX", "FEkPluginNativeGX/kPlgNtvGX"},
    {28, BoardTables::kYN, "XQR715-YN", "FEkPluginNativeYN/kPlgNtvYN"},
};

// Control names are a class-like prefix and a number, so ("cTextSlider", 2467) gives
// "cTextSlider2467".
QString numbered(const char* prefix, int number)
{
    return QLatin1String(prefix) + QString::number(number);
}

// Every widget on the pages of the window's tab widget.
std::vector<QWidget*> pageWidgets(const QWidget& window)
{
    // Only the direct children of each page are collected; widgets nested inside a control are
    // left out, as they belong to that control.
    std::vector<QWidget*> widgets;
    const auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget2"));
    EXPECT_NE(tabs, nullptr);
    // A missing tab widget is recorded as a failure above without leaving the function, so the
    // loop condition tests the pointer again and the result is then an empty list.
    for (int i = 0; tabs && i < tabs->count(); ++i)
        for (QWidget* child : tabs->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            widgets.push_back(child);
    return widgets;
}

class BoardWindowsBoundTest : public DetailWindowsFixture<> {
protected:
    // The window of the case, bound with its board the edit voice's.
    std::unique_ptr<QWidget> openCase(const WindowCase& c)
    {
        // The board has to be selected before the window opens. The element row has none, so its
        // window opens on the voice the fixture already holds.
        if (c.board)
            selectBoard(QLatin1String(c.board));
        return open(c.editorId);
    }

    // The control is bound to the address and shows the parameter's value.
    template <class Control>
    void expectFollows(const Control* control, const QString& address)
    {
        // The assertion leaves only this helper when the control is missing, not the test that
        // called it. The caller therefore goes on with its other checks and must test the pointer
        // itself before using it.
        ASSERT_NE(control, nullptr) << address.toStdString();
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->namedAddress(), address);
        EXPECT_TRUE(control->memAPIReady());
        EXPECT_GT(control->m_completeAddress.count, 0);
        // The expected value is read through the fixture by address and not from the control, so a
        // control that merely kept its starting value fails unless the two happen to agree.
        EXPECT_EQ(control->value(), read(address));
    }
};

TEST_F(BoardWindowsBoundTest, EveryRowFollowsItsParameterUnderItsOwnCaption)
{
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(::testing::Message() << "editor " << c.editorId);
        const std::unique_ptr<QWidget> window = openCase(c);
        ASSERT_NE(window, nullptr);
        const auto* form = qobject_cast<DetailForm*>(window.get());
        ASSERT_NE(form, nullptr);
        // These forms put nothing in the label table, so the addresses checked below are not found
        // through it.
        EXPECT_TRUE(form->addressLookupTable().empty());

        for (const BoardTables::BoardRow& row : c.form.rows) {
            const QString address = QLatin1String(c.boundPrefix) + QLatin1String(row.parameter);
            // A row's slider and fader carry neighbouring numbers and the same address: with
            // valueNumber 2467 they are cTextSlider2467 and cFader2468.
            const auto* slider = window->findChild<CTextSlider*>(numbered("cTextSlider", row.valueNumber));
            expectFollows(slider, address);
            expectFollows(window->findChild<CFader*>(numbered("cFader", row.valueNumber + 1)), address);
            // Needed because expectFollows returns here even when the slider was not found.
            if (slider) {
                EXPECT_EQ(slider->displayText(), valueText(address, slider->value())) << row.caption;
            }

            const auto* caption = window->findChild<QLabel*>(numbered("textLabel", row.captionNumber));
            ASSERT_NE(caption, nullptr) << row.caption;
            EXPECT_EQ(caption->text(), QLatin1String(row.caption));
            EXPECT_FALSE(caption->isHidden()) << row.caption;
        }
        // No control beyond the rows'.
        EXPECT_EQ(window->findChildren<CTextSlider*>().size(), c.form.rows.size());
        EXPECT_EQ(window->findChildren<CFader*>().size(), c.form.rows.size());
    }
}

// Between the two calls the test puts the normal element's address back on
// one control and adds an unbound one: a second rewriting or binding would
// show on them.
TEST_F(BoardWindowsBoundTest, ASecondBindingWithTheSameInterfaceRewritesAndBindsNothing)
{
    const std::unique_ptr<QWidget> window = open(kPluginElement);
    ASSERT_NE(window, nullptr);
    auto* form = qobject_cast<BoardForm*>(window.get());
    ASSERT_NE(form, nullptr);
    const QString normalSpeed = QStringLiteral("00kNormalElement/kNrmElmLFOSpeed");
    auto* speed = window->findChild<CTextSlider*>(QStringLiteral("cTextSlider2467"));
    ASSERT_NE(speed, nullptr);
    speed->setNamedAddress(normalSpeed);
    auto* added = new CTextSlider(window->findChild<QWidget*>(QStringLiteral("tab0")), QStringLiteral("added"));
    added->setNamedAddress(QStringLiteral("00kPluginElement/kPlgElmLFODelay"));
    // The spies are made after the first binding, so whatever they count comes from the second
    // call alone.
    QSignalSpy initialised(form, &BoardForm::signalInitialise);
    QSignalSpy updated(form, &BoardForm::signalUpdateTabs);

    // The same interface pointer is handed over again, which is the condition for the call to
    // change nothing and still answer S_OK.
    EXPECT_EQ(extension(window.get())->EX_postInitialize(api), S_OK);
    settle();

    EXPECT_EQ(speed->namedAddress(), normalSpeed);
    EXPECT_FALSE(added->memAPIReady());
    EXPECT_TRUE(initialised.isEmpty());
    EXPECT_TRUE(updated.isEmpty());
    // The list is not cleared before the second call, so this also needs the first binding to have
    // left no message behind.
    EXPECT_TRUE(proxy.messages().isEmpty());
    // Only the one slider was put back by hand. Its fader and the others must still carry the
    // plug-in address that the first binding gave them.
    for (const CFader* fader : window->findChildren<CFader*>())
        EXPECT_TRUE(fader->namedAddress().startsWith(QLatin1String("00kPluginElement/kPlgElm")))
            << fader->namedAddress().toStdString();
}

// The helper registers a notifier of the window's own for the address,
// rewritten for the window's voice kind, following the parameter.
TEST_F(BoardWindowsBoundTest, ANotifierRequestSentFromOutsideReachesTheHelper)
{
    // The board's address is registered as it was sent, while the element window is sent a normal
    // element's address and must register the plug-in one: kNrmElmLFOSpeed becomes
    // kPlgElmLFOSpeed.
    const struct {
        int editorId;
        const char* sent;
        const char* registered;
    } cases[] = {
        {kFirstBoard, "FEkPluginNativeQH/kPlgNtvQHTempo", "FEkPluginNativeQH/kPlgNtvQHTempo"},
        {kPluginElement, "00kNormalElement/kNrmElmLFOSpeed", "00kPluginElement/kPlgElmLFOSpeed"},
    };
    selectBoard(QStringLiteral("XQR715-QH"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        const std::unique_ptr<QWidget> window = open(c.editorId);
        ASSERT_NE(window, nullptr);
        // A freshly bound window has no notifier, so the single one found after the request must
        // have been made by it.
        ASSERT_TRUE(window->findChildren<CSimpleNotifier*>().isEmpty());
        // The signal is emitted by name because the test holds only a QWidget. The argument types
        // must match the signal's signature, and the call returns false if the form has no such
        // signal.
        ASSERT_TRUE(QMetaObject::invokeMethod(
            window.get(), "signalRegisterNotifier", Q_ARG(QString, QLatin1String(c.sent)), Q_ARG(bool, true)));

        const QList<CSimpleNotifier*> notifiers = window->findChildren<CSimpleNotifier*>();
        ASSERT_EQ(notifiers.size(), 1);
        const QString registered = QLatin1String(c.registered);
        EXPECT_EQ(notifiers.first()->namedAddress(), registered);
        // The new value must differ from the present one, or a notifier that missed the write
        // could pass: a present 100 is changed to 101, anything else to 100.
        const int other = read(registered) == 100 ? 101 : 100;
        write(registered, other);
        EXPECT_EQ(notifiers.first()->getValue(), other);
    }
}

TEST_F(BoardWindowsBoundTest, CompareModeGreysAndDisablesEveryPageUntilItEnds)
{
    // All windows stay open together, so one change of mode has to reach each of them. They are
    // opened without selecting a board, unlike in openCase.
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const WindowCase& c : kWindows)
        windows.push_back(open(c.editorId));

    // Comparing comes first, so the second pass shows that the same windows get their enabled
    // state and colour back.
    for (const bool comparing : {true, false}) {
        SCOPED_TRACE(comparing ? "comparing" : "editing");
        doc->setCompareMode(comparing);
        settle();
        ASSERT_EQ(doc->compareMode(), comparing);
        // Value boxes are expected in mid grey while comparing and in cyan while editing. Only the
        // text sliders are checked for colour; every collected widget is checked for its enabled
        // state.
        const QColor valueColour = comparing ? QColor(128, 128, 128) : QColor(0, 255, 255);
        for (const std::unique_ptr<QWidget>& window : windows) {
            ASSERT_NE(window, nullptr);
            SCOPED_TRACE(window->objectName().toStdString());
            const std::vector<QWidget*> widgets = pageWidgets(*window);
            // Without this an empty page list would skip the loop below and the test would pass
            // with nothing checked.
            EXPECT_FALSE(widgets.empty());
            for (const QWidget* widget : widgets) {
                EXPECT_EQ(widget->isEnabled(), !comparing) << widget->objectName().toStdString();
                if (qobject_cast<const CTextSlider*>(widget)) {
                    EXPECT_EQ(widget->palette().color(widget->foregroundRole()), valueColour)
                        << widget->objectName().toStdString();
                }
            }
        }
    }
}

// Registered as the voice edit window registers the window it opens. A
// report would show only on a board's record, so the element window is
// named like one here.
TEST_F(BoardWindowsBoundTest, ClosingABoardWindowClearsItsBoardsRecordAndOnlyThat)
{
    // Ownership is taken out of the unique_ptr before closing, because a closed window deletes
    // itself and the smart pointer would delete it a second time. The QPointer returned turns null
    // once that has happened.
    const auto closeWindow = [](std::unique_ptr<QWidget> window) {
        QPointer<QWidget> closing = window.release();
        closing->show();
        EXPECT_TRUE(closing->close());
        return closing;
    };

    for (int n = 0; n < kBoardCount; ++n) {
        // The offset of one steps over the element row, so n = 0 is the first board, XQR715-QH.
        const WindowCase& c = kWindows[n + 1];
        SCOPED_TRACE(c.board);
        std::unique_ptr<QWidget> window = open(c.editorId);
        ASSERT_NE(window, nullptr);
        // The document answers with the board's index, which ties the order of kWindows to its
        // own.
        ASSERT_EQ(doc->NP_setCurrentNativeParamsEditor(QLatin1String(c.board), window.get()), n);
        ASSERT_TRUE(doc->NP_anyPluginNativeParamsDialogsOpen());

        const QPointer<QWidget> closed = closeWindow(std::move(window));
        // The window object still exists while the record is already cleared, so it is the closing
        // that clears the record and not the destructor.
        ASSERT_NE(closed, nullptr) << "still there until the deferred deletion";
        EXPECT_FALSE(doc->NP_anyPluginNativeParamsDialogsOpen());
        // No event loop runs in the test to carry out the deferred deletion, so it is delivered by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(closed, nullptr);
    }

    // This board window is recorded and stays open while the element window closes, so a wrongly
    // made report would have a record to clear.
    const std::unique_ptr<QWidget> board = open(kFirstBoard);
    ASSERT_NE(board, nullptr);
    doc->NP_setCurrentNativeParamsEditor(QStringLiteral("XQR715-QH"), board.get());
    std::unique_ptr<QWidget> element = open(kPluginElement);
    ASSERT_NE(element, nullptr);
    element->setObjectName(QStringLiteral("XQR715-QH Plugin Element"));
    const QPointer<QWidget> closed = closeWindow(std::move(element));
    EXPECT_TRUE(doc->NP_anyPluginNativeParamsDialogsOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed, nullptr);
}

} // namespace
