// The reverb detail window as a user meets it in the host, played against
// the embedded simulated device: opened from the voice edit window's detail
// button, its rows named after the current reverb type; "Bypass" chosen in
// the Type popup hides every row, another type brings them back under its
// own names; the Return fader on the RETURN page turned to 100; compare mode
// from the toolbar greys the window; closed and opened again it is the same
// window. A project saved with detail windows open, one of them minimised,
// reopens them where they stood.
#include "memapi/IMemAPI.h"
#include "tests/host/app/HostDemonstration.h"
#include "widgets/CFader.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include <QMdiSubWindow>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace demo;

const QByteArray kBypassEdit = QByteArray::fromHex("F07D104B4001000000F7");
const QByteArray kReturn100Edit = QByteArray::fromHex("F07D104B40012264F7");
constexpr DeviceAddress kReverbReturn{0x40, 0x01, 0x22};
constexpr int kReturnTurnedTo = 100;
constexpr int kRows = 16;
// The object name of row 1's parameter-name label; the others follow it.
constexpr int kFirstNameLabel = 2677;
const QString kReturnAddress = QStringLiteral("00kNormalCommonReverb/kNrmRevReturn");
const QColor kComparedText(128, 128, 128);

QString rowAddress(int row)
{
    return QStringLiteral("00kNormalCommonReverb/kNrmRevParam%1").arg(row);
}

// The window's controls bound to the address, of the class.
template <class Control>
QList<Control*> boundTo(QWidget& window, const QString& address)
{
    QList<Control*> found;
    for (Control* control : window.findChildren<Control*>())
        if (control->property("namedAddress").toString() == address)
            found << control;
    return found;
}

// One row of the REVERB page: its parameter-name label, text slider and fader.
struct Row {
    QLabel* name = nullptr;
    CTextSlider* slider = nullptr;
    CFader* fader = nullptr;

    bool whole() const { return name && slider && fader; }
    bool hidden() const { return name->isHidden() && slider->isHidden() && fader->isHidden(); }
    bool shown() const { return !name->isHidden() && !slider->isHidden() && !fader->isHidden(); }
};

Row rowOf(QWidget& window, int row)
{
    const QList<CTextSlider*> sliders = boundTo<CTextSlider>(window, rowAddress(row));
    const QList<CFader*> faders = boundTo<CFader>(window, rowAddress(row));
    return {window.findChild<QLabel*>(QStringLiteral("textLabel%1").arg(kFirstNameLabel + row - 1)),
            sliders.size() == 1 ? sliders.first() : nullptr,
            faders.size() == 1 ? faders.first() : nullptr};
}

// The parameter's name for the voice's current type, as the memory interface gives it.
QString parameterName(IMemAPI& api, const QString& address)
{
    IMemAPI::TCompleteAddress parsed{};
    if (api.MAPI_parse(parsed, &address) != S_OK || parsed.count < 1)
        return {};
    const IMemAPI::TSingleAddress first = parsed.addresses[0];
    delete[] parsed.addresses;
    QString name;
    api.MAPI_getDisplayStringForValue(first.channel, 1, &name, nullptr, 0, 0, first.element, first.param);
    return name;
}

// Chooses an item of a popup as a user does: a click opens its grid of
// buttons, a click on the item's button chooses it.
bool chooseIn(CPopup& popup, const QString& item)
{
    QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.rect().center());
    QWidget* grid = nullptr;
    return QTest::qWaitFor([&] { return (grid = popup.openGrid()) && grid->isVisible(); }, kDeadline)
           && clickItem(*grid, item);
}

// The frame of the shown detail window of the name, once it shows: the
// window of the voice's kind, as another kind's window of the name may stay
// hidden.
QMdiSubWindow* shownFrameOf(const char* name)
{
    QWidget* window = nullptr;
    (void)QTest::qWaitFor([&] { return (window = modal::shownWidget(name, name)); }, kDeadline);
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

class HostDetailDialogsDemonstration : public HostDemonstration {
protected:
    bool acceptedSoon(const QByteArray& edit) const
    {
        return QTest::qWaitFor([&] { return accepted(edit); }, kDeadline) && idle();
    }

    // The reverb window once it is shown and exposed.
    QWidget* shownReverb()
    {
        QWidget* window = shown<QWidget>("Reverb", "Reverb");
        if (window && !QTest::qWaitForWindowExposed(window->window()))
            return nullptr;
        return window && idle() ? window : nullptr;
    }

    // Every row a type uses is shown under its parameter's name, also as
    // its tool tip; the others are hidden whole. The names of the rows shown.
    QStringList expectRowsNamedForTheType(QWidget& window)
    {
        QStringList names;
        for (int row = 1; row <= kRows; ++row) {
            const Row r = rowOf(window, row);
            EXPECT_TRUE(r.whole()) << "row " << row;
            if (!r.whole())
                continue;
            EXPECT_TRUE(r.shown() || r.hidden()) << "row " << row << " is shown in part";
            if (r.hidden())
                continue;
            const QString name = parameterName(*api, rowAddress(row));
            EXPECT_FALSE(name.isEmpty()) << "row " << row;
            EXPECT_EQ(r.name->text(), name) << "row " << row;
            EXPECT_EQ(r.name->toolTip(), name) << "row " << row;
            names << r.name->text();
        }
        return names;
    }

    // Compare mode switched by the toolbar's button, and waited for.
    void switchCompare(bool on)
    {
        ASSERT_TRUE(click("CompareButton", "QToolButton"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return document->compareMode() == on; }, kDeadline));
        ASSERT_TRUE(idle());
        QApplication::processEvents();
    }
};

TEST_F(HostDetailDialogsDemonstration, TheReverbWindowFollowsItsTypeAndEditsTheDevice)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    ASSERT_EQ(pages()->currentIndex(), kNormalPage) << "the edit buffer holds no normal voice";

    // 1. The reverb detail button opens editor 7; its rows carry the names
    // of the current type's parameters.
    ASSERT_TRUE(click("cOnOffButtonReverbDetailNormal", "COnOffButton"));
    QPointer<QWidget> reverb = shownReverb();
    ASSERT_NE(reverb, nullptr);
    EXPECT_EQ(reverb->size(), QSize(367, 349));
    auto* type = reverb->findChild<CPopup*>();
    ASSERT_NE(type, nullptr);
    const QString openedOn = type->currentText();
    ASSERT_NE(openedOn, QStringLiteral("Bypass")) << "the voice's reverb is off: no row to name";
    const QStringList openedNames = expectRowsNamedForTheType(*reverb);
    EXPECT_FALSE(openedNames.isEmpty());
    expectCaptionsWhole(*reverb);
    saveShots(*reverb, "detail-reverb");

    // 2. "Bypass" hides every row, and the device takes the type.
    ASSERT_TRUE(chooseIn(*type, QStringLiteral("Bypass")));
    ASSERT_TRUE(acceptedSoon(kBypassEdit));
    for (int row = 1; row <= kRows; ++row) {
        const Row r = rowOf(*reverb, row);
        ASSERT_TRUE(r.whole()) << "row " << row;
        EXPECT_TRUE(r.hidden()) << "row " << row;
    }
    saveShots(*reverb, "detail-reverb-bypass");

    // 3. Another type brings its rows back under its own names.
    const QString other = openedOn == QStringLiteral("Hall 1") ? QStringLiteral("Plate 1") : QStringLiteral("Hall 1");
    ASSERT_TRUE(chooseIn(*type, other));
    const auto anyRowShown = [&] {
        for (int row = 1; row <= kRows; ++row)
            if (rowOf(*reverb, row).shown())
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(anyRowShown, kDeadline) && idle());
    EXPECT_EQ(type->currentText(), other);
    const QStringList otherNames = expectRowsNamedForTheType(*reverb);
    EXPECT_FALSE(otherNames.isEmpty());
    expectCaptionsWhole(*reverb);
    saveShots(*reverb, "detail-reverb-other");

    // 4. On the RETURN page the Return fader goes to 100: a click on its
    // track, then the arrow keys a step at a time.
    auto* tabs = reverb->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    auto* tabBar = tabs->findChild<QTabBar*>();
    ASSERT_NE(tabBar, nullptr);
    ASSERT_EQ(tabBar->tabText(1), QStringLiteral("RETURN"));
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(1).center());
    ASSERT_EQ(tabs->currentIndex(), 1);
    const QList<CFader*> returnFaders = boundTo<CFader>(*reverb, kReturnAddress);
    ASSERT_EQ(returnFaders.size(), 1);
    CFader* fader = returnFaders.first();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fader->isVisible(); }, kDeadline));
    QTest::mouseClick(fader, Qt::LeftButton, {}, QPoint(fader->width() * kReturnTurnedTo / 127, fader->height() / 2));
    for (int steps = 0; fader->value() != kReturnTurnedTo && steps < 128; ++steps)
        QTest::keyClick(fader, fader->value() < kReturnTurnedTo ? Qt::Key_Right : Qt::Key_Left);
    ASSERT_EQ(fader->value(), kReturnTurnedTo);
    ASSERT_TRUE(acceptedSoon(kReturn100Edit));
    EXPECT_EQ(deviceByte(kReverbReturn), 0x64);
    expectCaptionsWhole(*reverb);
    saveShots(*reverb, "detail-reverb-return");

    // 5. Back on the REVERB page, compare mode from the toolbar greys every
    // control of both pages.
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
    ASSERT_EQ(tabs->currentIndex(), 0);
    switchCompare(true);
    for (int page = 0; page < tabs->count(); ++page) {
        for (QWidget* child : tabs->widget(page)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_FALSE(child->isEnabled()) << child->objectName().toStdString();
            if (child->inherits("CTextSlider")) {
                EXPECT_EQ(child->palette().color(child->foregroundRole()), kComparedText)
                    << child->objectName().toStdString();
            }
        }
    }
    saveShots(*reverb, "detail-reverb-compare");
    switchCompare(false);
    for (QWidget* child : tabs->widget(1)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(child->isEnabled()) << child->objectName().toStdString();

    // 6. Closed and opened again: the same window, its rows as they were.
    closeEditor(*reverb);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reverb || !reverb->isVisible(); }, kDeadline));
    ASSERT_NE(reverb, nullptr) << "the window was destroyed on close";
    ASSERT_TRUE(click("cOnOffButtonReverbDetailNormal", "COnOffButton"));
    QWidget* reopened = shownReverb();
    EXPECT_EQ(reopened, reverb.data());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(expectRowsNamedForTheType(*reopened), otherNames);
    saveShots(*reopened, "detail-reverb-reopened");

    // 7. Nothing the window sent was refused.
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostDetailDialogsDemonstration, AProjectSavedWithDetailWindowsOpenReopensThem)
{
    struct Kind {
        const char* bank;
        int page;
        const char* arpeggio;
        const char* reverb;
    };
    const Kind kinds[] = {
        {"Normal User", kNormalPage, "cOnOffButtonArpDetailNormal", "cOnOffButtonReverbDetailNormal"},
        {"Drum User", kDrumPage, "cOnOffButtonArpDetailDrum", "cOnOffButtonReverbDetailDrum"},
        {"Plugin User", kPluginPage, "cOnOffButtonArpDetailPlugin", "cOnOffButtonReverbDetailPlugin"}};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("details.vornprj"));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.bank);
        voiceEdit = openVoiceEditFromToolbar(kDeadline);
        ASSERT_NE(voiceEdit, nullptr);
        loadFirstVoiceOf(kind.bank, kind.page);
        struct Detail {
            const char* button;
            const char* window;
            QPoint at;
        };
        Detail details[] = {{kind.arpeggio, "Arpeggio", {}}, {kind.reverb, "Reverb", {}}};
        for (Detail& detail : details) {
            ASSERT_TRUE(click(detail.button, "COnOffButton")) << detail.button;
            const QMdiSubWindow* frame = shownFrameOf(detail.window);
            ASSERT_NE(frame, nullptr) << detail.window;
            detail.at = frame->pos();
        }
        ASSERT_TRUE(idle());
        ASSERT_TRUE(host->saveProject(path));

        reopen(path);
        for (const Detail& detail : details) {
            const QMdiSubWindow* frame = shownFrameOf(detail.window);
            ASSERT_NE(frame, nullptr) << detail.window << " did not reopen";
            EXPECT_EQ(frame->pos(), detail.at) << detail.window;
        }
        saveShots(*host, "detail-windows-reopened");
    }
}

TEST_F(HostDetailDialogsDemonstration, AProjectSavedWithTheArpeggioWindowMinimizedReopensItWhereItStood)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    loadFirstVoiceOf("Normal User", kNormalPage);
    ASSERT_TRUE(click("cOnOffButtonArpDetailNormal", "COnOffButton"));
    QMdiSubWindow* frame = shownFrameOf("Arpeggio");
    ASSERT_NE(frame, nullptr);
    const QPoint stood(120, 40);
    frame->move(stood);
    frame->showMinimized();
    // A minimised frame stands in the workspace's row of minimised windows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->pos() != stood; }, kDeadline));
    ASSERT_TRUE(idle());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("minimized.vornprj"));
    ASSERT_TRUE(host->saveProject(path));

    reopen(path);
    frame = shownFrameOf("Arpeggio");
    ASSERT_NE(frame, nullptr) << "the minimised Arpeggio window did not reopen";
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(frame->pos(), stood);
    saveShots(*host, "minimized-arpeggio-reopened");
}

} // namespace
