// The board windows and the plug-in element window as their constructors
// and the add-on leave them: names, size, pages, every row's three widgets
// on the grid, their settings and addresses, the order of creation and
// focus, and the bare form's binding and modal paths.
#include "tests/addons/detaildialogs/BoardFormCases.h"
#include "tests/addons/detaildialogs/BoundControls.h"

#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "memapi/TMemProxy.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CFader.h"
#include "widgets/CTextSlider.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace {

using BoardFormTest = ::testing::TestWithParam<BoardFormCase>;

// The frame's rule for the label that names a control's row: on the same
// page, its top 0 to 24 above the control's, its left edge at most 10 right
// of or 200 left of the control's, the nearest of them; of equals the first.
const QLabel* rowLabelOf(const QWidget& control)
{
    const QLabel* nearest = nullptr;
    int nearestDistance = 0;
    for (const QLabel* label : control.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const int below = control.y() - label->y();
        const int right = control.x() - label->x();
        if (below < 0 || below > 24 || right < -10 || right > 200)
            continue;
        const int distance = std::abs(right) + below;
        if (!nearest || distance < nearestDistance) {
            nearest = label;
            nearestDistance = distance;
        }
    }
    return nearest;
}

TEST_P(BoardFormTest, IsNamedAfterItsClassAloneAndAfterItsWindowByTheAddOn)
{
    const BoardFormCase& c = GetParam();
    EXPECT_EQ(c.make(nullptr)->objectName(), QString::fromLatin1(c.className));
    EXPECT_STREQ(c.make(nullptr)->metaObject()->className(), c.className);

    auto* addOn = new DetailDialogsAddOn;
    std::unique_ptr<QWidget> window(addOn->GP_create(c.editor, nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QString::fromLatin1(c.windowName));
    EXPECT_STREQ(window->metaObject()->className(), c.className);
    window.reset();
    addOn->Release();
}

TEST_P(BoardFormTest, HasAFixedSizeItsCaptionPagesAndWidgets)
{
    const BoardFormCase& c = GetParam();
    const auto form = c.make(nullptr);
    EXPECT_EQ(form->minimumSize(), c.size);
    EXPECT_EQ(form->maximumSize(), c.size);
    EXPECT_EQ(form->size(), c.size);
    form->resize(c.size + QSize(100, 100));
    EXPECT_EQ(form->size(), c.size);
    EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.caption));

    QTabWidget* tabs = boardTabs(*form);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->geometry(), QRect(QPoint(0, 0), c.size));
    EXPECT_EQ(form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
    QStringList titles;
    int widgets = 1;
    for (int index = 0; index < tabs->count(); ++index) {
        QWidget* page = tabs->widget(index);
        EXPECT_EQ(page, boardPage(*form, index + 1));
        titles << tabs->tabText(index);
        widgets += 1 + int(page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    }
    EXPECT_EQ(titles, c.pageTitles);
    EXPECT_EQ(widgets, c.widgets);
    const auto rows = qsizetype(c.form->rows.size());
    EXPECT_EQ(form->findChildren<CTextSlider*>().size(), rows);
    EXPECT_EQ(form->findChildren<CFader*>().size(), rows);
    EXPECT_EQ(form->findChildren<QLabel*>().size(), rows);
}

// Each row's caption on the grid with its text, the value box 5 right of
// and 16 below it, the fader 70 right of the value box, all three on the
// row's page and inside what the shown page leaves them; the frame pairs
// both controls with the caption.
TEST_P(BoardFormTest, EveryRowStandsOnTheGridUnderItsCaption)
{
    const BoardFormCase& c = GetParam();
    const auto form = c.make(nullptr);
    form->show();
    for (const BoardTables::BoardRow& row : c.form->rows) {
        SCOPED_TRACE(row.caption);
        auto* caption = boardWidget<QLabel>(*form, captionName(row));
        auto* value = boardWidget<CTextSlider>(*form, valueBoxName(row));
        auto* fader = boardWidget<CFader>(*form, faderName(row));
        ASSERT_TRUE(caption && value && fader);
        QWidget* page = boardPage(*form, row.page);
        boardTabs(*form)->setCurrentWidget(page);
        for (const QWidget* widget :
             {static_cast<QWidget*>(caption), static_cast<QWidget*>(value), static_cast<QWidget*>(fader)}) {
            EXPECT_EQ(widget->parentWidget(), page);
            EXPECT_TRUE(page->rect().contains(widget->geometry())) << qPrintable(widget->objectName());
        }
        EXPECT_EQ(caption->text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(caption->pos(), QPoint(15 + 155 * (row.column - 1), 30 + 32 * (row.gridRow - 1)));
        EXPECT_EQ(caption->height(), 16);
        EXPECT_EQ(value->geometry(), QRect(caption->pos() + QPoint(5, 16), QSize(60, 16)));
        EXPECT_EQ(fader->geometry(), QRect(value->pos() + QPoint(70, 0), QSize(55, 16)));
        EXPECT_EQ(rowLabelOf(*value), caption);
        EXPECT_EQ(rowLabelOf(*fader), caption);
    }
}

TEST_P(BoardFormTest, EachAddressIsCarriedByItsRowsValueBoxAndFaderAlone)
{
    const BoardFormCase& c = GetParam();
    const auto form = c.make(nullptr);
    std::map<QString, QStringList> carriers;
    for (const auto& [control, address] : boundControls(*form))
        carriers[address] << control->objectName();
    ASSERT_EQ(carriers.size(), c.form->rows.size());
    for (const BoardTables::BoardRow& row : c.form->rows) {
        QStringList names = carriers[c.address(row)];
        names.sort();
        EXPECT_EQ(names, QStringList({faderName(row), valueBoxName(row)})) << row.caption;
    }
    // No caption stands for a parameter, so the frame has nothing to look up.
    EXPECT_TRUE(form->addressLookupTable().empty());
}

QImage pixelsOf(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_P(BoardFormTest, ValueBoxesAndFadersTakeTheSharedSettings)
{
    const auto form = GetParam().make(nullptr);
    for (const CTextSlider* value : form->findChildren<CTextSlider*>()) {
        SCOPED_TRACE(value->objectName().toStdString());
        EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        EXPECT_EQ(value->palette().color(QPalette::Window), QColor(0, 0, 0));
        EXPECT_EQ(value->tableId(), 0);
        EXPECT_TRUE(value->useTableId());
        EXPECT_TRUE(value->clickStepping());
        EXPECT_EQ(value->property("enableFocusRect"), QVariant(true));
    }
    // A fader over the two pictures draws as one given them by hand.
    ImageRegistry& images = ImageRegistry::instance();
    ASSERT_FALSE(images.image(QStringLiteral("talvo_horzfader.png")).isNull());
    ASSERT_FALSE(images.image(QStringLiteral("talvo_horzfaderthumb.png")).isNull());
    CFader reference;
    reference.resize(55, 16);
    reference.setOrientation(CSlider::Horizontal);
    reference.setPixmap(images.pixmap(QStringLiteral("talvo_horzfader.png")));
    reference.setThumbImage(images.pixmap(QStringLiteral("talvo_horzfaderthumb.png")));
    reference.setFocusColor(QColor(155, 255, 255));
    const QImage drawn = pixelsOf(reference);
    for (CFader* fader : form->findChildren<CFader*>()) {
        SCOPED_TRACE(fader->objectName().toStdString());
        EXPECT_EQ(fader->orientation(), CSlider::Horizontal);
        EXPECT_EQ(fader->tableId(), 0);
        EXPECT_EQ(fader->focusColor(), QColor(155, 255, 255));
        EXPECT_EQ(pixelsOf(*fader), drawn);
    }
}

// The frame connects its helper to these by name; only the QH board and the
// plug-in element declare the notifier request.
TEST_P(BoardFormTest, DeclaresTheSignalsTheFrameConnects)
{
    const BoardFormCase& c = GetParam();
    const QMetaObject* meta = c.make(nullptr)->metaObject();
    EXPECT_GE(meta->indexOfSignal("signalInitialise()"), 0);
    EXPECT_GE(meta->indexOfSignal("signalUpdateTabs()"), 0);
    const bool requestsNotifiers = c.form == &BoardTables::kQH || c.form == &BoardTables::kPluginElement;
    EXPECT_EQ(meta->indexOfSignal("signalRegisterNotifier(QString,bool)") >= 0, requestsNotifiers);
}

TEST_P(BoardFormTest, BareFormNeitherSignalsNorRunsButIsDisposedOf)
{
    auto form = GetParam().make(nullptr);
    QSignalSpy initialised(form.get(), SIGNAL(signalInitialise()));
    QSignalSpy updated(form.get(), SIGNAL(signalUpdateTabs()));
    form->connectMemAPI();
    EXPECT_TRUE(initialised.isEmpty());
    EXPECT_TRUE(updated.isEmpty());

    QPointer<DetailForm> disposed(form.release());
    disposed->execute();
    EXPECT_FALSE(disposed.isNull());
    EXPECT_FALSE(disposed->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(disposed.isNull());
}

INSTANTIATE_TEST_SUITE_P(Forms, BoardFormTest, ::testing::ValuesIn(boardFormCases()),
                         [](const auto& info) { return std::string(info.param.className); });

TEST(BoardForms, SpotPlacesStandWhereDrawn)
{
    struct Spot {
        const char* form;
        const char* widget;
        QRect geometry;
    };
    const Spot spots[] = {
        {"XQR715QH", "textLabel44", {15, 126, 150, 16}}, // Tempo
        {"XQR715QH", "cTextSlider4", {20, 142, 60, 16}},
        {"XQR715QH", "cFader5", {90, 142, 55, 16}},
        {"XQR715QH", "textLabel59", {325, 254, 152, 16}}, // AC1 Control Depth
        {"XQR715QH", "cTextSlider40", {330, 270, 60, 16}},
        {"XQR715QH", "cFader41", {400, 270, 55, 16}},
        {"XQR715ZB", "cFader37", {555, 46, 55, 16}},                   // Note Select 4, the right-most
        {"XQR715ZB", "textLabel69", {480, 158, 157, 16}},              // Note Select 4 Pan
        {"XQR715YN", "textLabel59", {325, 30, 152, 16}},               // Harmonic Enhancer Control No.
        {"PluginElementDetail", "textLabel2490", {170, 254, 307, 16}}, // LFO Delay, alone on its line
        {"PluginElementDetail", "cTextSlider2471", {175, 270, 60, 16}},
        {"PluginElementDetail", "cFader2472", {245, 270, 55, 16}},
    };
    for (const Spot& spot : spots) {
        const auto form = boardFormCase(spot.form).make(nullptr);
        const QWidget* widget = boardWidget(*form, QString::fromLatin1(spot.widget));
        ASSERT_NE(widget, nullptr) << spot.form << " " << spot.widget;
        EXPECT_EQ(widget->geometry(), spot.geometry) << spot.form << " " << spot.widget;
    }
}

// A caption reaches 5 short of the next caption on its line, or 10 short of
// the window's right edge where none follows.
TEST(BoardForms, CaptionsReachAsFarAsTheirLineLeavesRoom)
{
    const struct {
        const char* form;
        const char* caption;
        int width;
    } cases[] = {
        {"XQR715QH", "textLabel43", 150}, // Arpeggio/StepSEQ Switch, column 2 beside it
        {"XQR715QH", "textLabel58", 152}, // AC1 Control Destination Param, the last column
        {"XQR715QH", "textLabel86", 462}, // Filter  EG Depth, column 2 empty on its line
        {"XQR715QH", "textLabel87", 150}, // Filter EG Attack Time, column 2 beside it
        {"XQR715KM", "textLabel14", 305}, // EQ Lo Frequency, columns 2 and 3 empty on its line
        {"XQR715ZB", "textLabel52", 150}, // Note Select 1 Insertion Effect
        {"XQR715ZB", "textLabel70", 157}, // Note Select 4 Insertion Effect, the last column
        {"XQR715ZB", "textLabel91", 622}, // Insertion Effect High EQ Gain, alone on the page
        {"XQR715YN", "textLabel44", 150}, // FILTER EG Depth
    };
    for (const auto& c : cases) {
        const auto form = boardFormCase(c.form).make(nullptr);
        const QWidget* caption = boardWidget(*form, QString::fromLatin1(c.caption));
        ASSERT_NE(caption, nullptr) << c.form << " " << c.caption;
        EXPECT_EQ(caption->width(), c.width) << c.form << " " << c.caption;
    }
}

// In a larger font a caption longer than its place is drawn smaller until
// its text fits, and the page's other captions with it; back in a smaller
// one they follow the window's font again.
TEST(BoardForms, CaptionsTooLongForTheirPlaceAreDrawnSmaller)
{
    const auto form = boardFormCase("XQR715ZB").make(nullptr);
    auto* tooLong = boardWidget<QLabel>(*form, QStringLiteral("textLabel52")); // Note Select 1 Insertion Effect
    auto* fitting = boardWidget<QLabel>(*form, QStringLiteral("textLabel48")); // Note Select 1
    ASSERT_TRUE(tooLong && fitting);

    form->setFont(QFont(QStringLiteral("Arial"), 10));
    EXPECT_LT(tooLong->font().pointSizeF(), 10);
    EXPECT_LE(QFontMetricsF(tooLong->font()).horizontalAdvance(tooLong->text()), tooLong->contentsRect().width());
    EXPECT_EQ(fitting->font(), tooLong->font());

    form->setFont(QFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(tooLong->font(), form->font());
    EXPECT_EQ(fitting->font(), form->font());
}

TEST(BoardForms, EmptyGridPlacesHoldNothing)
{
    struct Place {
        const char* form;
        int page;
        int column;
        int gridRow;
    };
    const Place empty[] = {
        {"XQR715QH", 1, 1, 3},
        {"XQR715QH", 1, 1, 8},
        {"XQR715QH", 1, 2, 8},
        {"XQR715KM", 1, 1, 3},
        {"XQR715KM", 1, 2, 3},
        {"XQR715KM", 1, 2, 4},
        {"XQR715KM", 1, 2, 5},
        {"XQR715KM", 1, 2, 6},
        {"XQR715KM", 1, 2, 7},
        {"XQR715KM", 1, 2, 8},
        {"XQR715ZB", 1, 1, 2},
        {"XQR715ZB", 1, 2, 2},
        {"XQR715ZB", 1, 3, 2},
        {"XQR715ZB", 1, 4, 2},
    };
    // A caption on the left may reach across an empty place; none starts there.
    for (const Place& place : empty) {
        const auto form = boardFormCase(place.form).make(nullptr);
        const QRect cell(15 + 155 * (place.column - 1), 30 + 32 * (place.gridRow - 1), 130, 32);
        for (const QWidget* widget : boardPage(*form, place.page)->findChildren<QWidget*>())
            EXPECT_FALSE(cell.contains(widget->pos())) << place.form << " column " << place.column << " row "
                                                       << place.gridRow << ": " << qPrintable(widget->objectName());
    }
}

// Texts as the board names them, doubled blanks and odd capitals included.
TEST(BoardForms, TextsAndAddressesKeepTheirSpelling)
{
    struct Text {
        const char* form;
        const char* widget;
        const char* text;
    };
    const Text texts[] = {
        {"XQR715QH", "textLabel85", "VCF Filter  Mod Depth"},
        {"XQR715QH", "textLabel86", "Filter  EG Depth"},
        {"XQR715ZB", "textLabel71", "Note Select 4  Rev Send"},
        {"XQR715JL", "textLabel71", "Note Select 4  Rev Send"},
        {"XQR715QH", "cTextSlider83", "FEkPluginNativeQH/kPlgNtvQHAMPEGReleaseTIme"},
        {"XQR715QH", "cFader84", "FEkPluginNativeQH/kPlgNtvQHAMPEGReleaseTIme"},
    };
    for (const Text& t : texts) {
        const auto form = boardFormCase(t.form).make(nullptr);
        QWidget* widget = boardWidget(*form, QString::fromLatin1(t.widget));
        ASSERT_NE(widget, nullptr) << t.widget;
        const auto* label = qobject_cast<QLabel*>(widget);
        const QString shown = label ? label->text() : dynamic_cast<TMemProxy*>(widget)->namedAddress();
        EXPECT_EQ(shown, QString::fromLatin1(t.text)) << t.form << " " << t.widget;
    }
}

QStringList childNames(const QWidget& page)
{
    QStringList names;
    for (const QObject* child : page.children())
        names << child->objectName();
    return names;
}

// The first page makes its pairs, then its captions in the order of their
// names, which puts column 3's captions out of grid order.
TEST(BoardForms, QHCreatesItsPairsThenItsCaptionsByName)
{
    const auto form = boardFormCase("XQR715QH").make(nullptr);
    const QStringList order = childNames(*boardPage(*form, 1));
    ASSERT_EQ(order.size(), 63);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(order[2 * i], QStringLiteral("cTextSlider%1").arg(2 * i));
        EXPECT_EQ(order[2 * i + 1], QStringLiteral("cFader%1").arg(2 * i + 1));
        EXPECT_EQ(order[42 + i], QStringLiteral("textLabel%1").arg(42 + i));
    }
    QStringList columnThree;
    for (const QObject* child : boardPage(*form, 1)->children())
        if (const auto* label = qobject_cast<const QLabel*>(child); label && label->x() == 325)
            columnThree << label->text();
    EXPECT_EQ(columnThree,
              QStringList({QStringLiteral("Mixer VCO1 Level"),
                           QStringLiteral("Mixer VCO2 Level"),
                           QStringLiteral("Distortion Drive"),
                           QStringLiteral("AC1 Control Destination Param"),
                           QStringLiteral("AC1 Control Depth"),
                           QStringLiteral("Mixer Ring Modulator"),
                           QStringLiteral("Mixer Noise Level"),
                           QStringLiteral("Mixer Feedback Level")}));
}

// Rows 1 to 6 come as all pairs, then their captions; rows 7 to 16 each
// caption first.
TEST(BoardForms, KMCreatesItsLaterRowsCaptionFirst)
{
    const auto form = boardFormCase("XQR715KM").make(nullptr);
    const QStringList order = childNames(*boardPage(*form, 1));
    QStringList expected;
    const auto rows = BoardTables::kKM.rows;
    for (std::size_t i = 0; i < 6; ++i)
        expected << valueBoxName(rows[i]) << faderName(rows[i]);
    for (std::size_t i = 0; i < 6; ++i)
        expected << captionName(rows[i]);
    for (std::size_t i = 6; i < rows.size(); ++i)
        expected << captionName(rows[i]) << valueBoxName(rows[i]) << faderName(rows[i]);
    EXPECT_EQ(order, expected);
}

// Tab moves row by row, the value box before the fader, as created.
TEST(BoardForms, KMFocusVisitsItsRowsInOrder)
{
    const auto form = boardFormCase("XQR715KM").make(nullptr);
    form->show();
    QStringList visited;
    QWidget* widget = boardWidget(*form, QStringLiteral("cTextSlider0"));
    ASSERT_NE(widget, nullptr);
    while (visited.size() < 32) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(form.get())
            && dynamic_cast<TMemProxy*>(widget))
            visited << widget->objectName();
        widget = widget->nextInFocusChain();
        if (widget == boardWidget(*form, QStringLiteral("cTextSlider0")))
            break;
    }
    QStringList expected;
    for (const BoardTables::BoardRow& row : BoardTables::kKM.rows)
        expected << valueBoxName(row) << faderName(row);
    EXPECT_EQ(visited, expected);
}

QString asJL(QString text)
{
    return text.replace(QStringLiteral("ZB"), QStringLiteral("JL"));
}

// The two boards share one form in all but their code.
TEST(BoardForms, ZBAndJLDifferOnlyInTheirCode)
{
    const auto zb = boardFormCase("XQR715ZB").make(nullptr);
    const auto jl = boardFormCase("XQR715JL").make(nullptr);
    EXPECT_EQ(asJL(zb->objectName()), jl->objectName());
    EXPECT_EQ(asJL(zb->windowTitle()), jl->windowTitle());
    EXPECT_EQ(asJL(boardTabs(*zb)->tabText(0)), boardTabs(*jl)->tabText(0));
    EXPECT_EQ(boardTabs(*zb)->tabText(1), boardTabs(*jl)->tabText(1));

    const auto zbWidgets = zb->findChildren<QWidget*>();
    const auto jlWidgets = jl->findChildren<QWidget*>();
    ASSERT_EQ(zbWidgets.size(), jlWidgets.size());
    int compared = 0;
    for (qsizetype i = 0; i < zbWidgets.size(); ++i) {
        const QWidget& a = *zbWidgets[i];
        const QWidget& b = *jlWidgets[i];
        SCOPED_TRACE(a.objectName().toStdString());
        ASSERT_STREQ(a.metaObject()->className(), b.metaObject()->className());
        EXPECT_EQ(a.objectName(), b.objectName());
        EXPECT_EQ(a.geometry(), b.geometry());
        EXPECT_EQ(a.palette(), b.palette());
        if (const auto* label = qobject_cast<const QLabel*>(&a)) {
            EXPECT_EQ(label->text(), qobject_cast<const QLabel*>(&b)->text());
        }
        if (const auto* proxy = dynamic_cast<const TMemProxy*>(&a)) {
            EXPECT_EQ(asJL(proxy->namedAddress()), dynamic_cast<const TMemProxy&>(b).namedAddress());
            ++compared;
        }
    }
    EXPECT_EQ(compared, 64);
}

} // namespace
