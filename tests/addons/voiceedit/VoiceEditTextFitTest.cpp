// Every text the voice edit pages can show fits its control as the control
// draws it, and the effect type grids open whole on the screen.
#include "addons/voiceedit/VoiceEditForm.h"

#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/TextFitCheck.h"
#include "tests/support/VoiceEditFixture.h"
#include "widgets/CPopup.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The form bound to the fake device memory, in the font the window server
// gives editor windows, before and after it enlarges the fonts of a window.
class VoiceEditTextFitTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_server = CAppServer::Instance();
        VoiceEditFixture::addTo(*api);
        window->setFont(QFont(QStringLiteral("Arial"), GetParam()));
        form.build(window.get());
        form.layout(window.get());
        api->MAPI_assignServer(window.get(), 0);
    }

    void TearDown() override
    {
        window.reset(); // the controls leave the interface before it goes
        api->Release();
        QCoreApplication::sendPostedEvents();
        m_server->release();
    }

    FakeMemAPI* api = new FakeMemAPI;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    VoiceEditForm form;

private:
    CAppServer* m_server = nullptr;
};

// The labels that show the text of a parameter outside the form.
const struct {
    const char* label;
    const char* address;
} kFollowingLabels[] = {
    {"cHotspotLabelArpeggioBankTypeNormal", "00kNormalCommonExtra/kNrmComARPType"},
    {"cHotspotLabelArpeggioBankTypeDrum", "00kDrumCommonExtra/kDrmComARPType"},
    {"cHotspotLabelArpeggioBankTypePlugin", "00kPluginCommonExtra/kPlgComARPType"},
    {"cHotspotLabelAuditionPhraseNormal", "00kNormalAudition/kNrmAudPhraseNumber"},
    {"cHotspotLabelAuditionPhraseDrum", "00kDrumAudition/kDrmAudPhraseNumber"},
    {"cHotspotLabelAuditionPhrasePlugin", "00kPluginAudition/kPlgAudPhraseNumber"},
};

TEST_P(VoiceEditTextFitTest, EveryValueTextOfTheThreePagesFitsItsControl)
{
    TextFitCheck check;
    // The popups and text sliders that the window shows bound, on all pages.
    EXPECT_EQ(check.checkBoundControls(*window), 45);
    for (const auto& following : kFollowingLabels) {
        const auto parameter = VoiceEditFixture::describe(QString::fromLatin1(following.address));
        ASSERT_TRUE(parameter) << following.address;
        check.check(*form.find(QString::fromLatin1(following.label)), parameter->texts);
    }
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

// "Ins A to B" shortened reads as no words ("InsA toB", "IAtB").
TEST_P(VoiceEditTextFitTest, TheRoutingPopupsShowEveryConnectionWholeBesideTheirMenuMark)
{
    for (const char* name : {"routingSelectNormal", "routingSelectDrum", "routingSelectPlugin"}) {
        SCOPED_TRACE(name);
        auto* popup = form.get<CPopup>(name);
        const QStringList texts = TextFitCheck::valueTexts(popup);
        ASSERT_GE(texts.size(), 2);
        for (const QString& text : texts) {
            const NS_ControlLook::TPlacedText placed = popup->placedText(text);
            EXPECT_EQ(placed.fitted.text, text);
            EXPECT_TRUE(placed.showMark) << text.toStdString();
        }
    }
}

// Opened at the right and the bottom edge of the screen, where the grid of
// seven columns cannot open below the popup.
TEST_P(VoiceEditTextFitTest, AnEffectTypeGridOpensWholeOnTheScreenWithItsLabelsWhole)
{
    auto* popup = form.get<CPopup>("CPullDownMenuRevTypeNormal");
    popup->setLabels(TextFitCheck::valueTexts(popup).join(QLatin1Char(';')) + QLatin1Char(';'));
    const QRect available = window->screen()->availableGeometry();
    window->move(available.right() - popup->x() - popup->width(), available.bottom() - popup->y() - popup->height());
    window->show();
    popup->click();
    QWidget* grid = popup->openGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(available.contains(grid->frameGeometry())) << "grid at " << grid->x() << "," << grid->y();
    const QList<QPushButton*> items = grid->findChildren<QPushButton*>();
    ASSERT_EQ(items.size(), popup->labels().size());
    QHash<int, int> columnWidths;
    for (QPushButton* item : items) {
        QStyleOptionButton option;
        option.initFrom(item);
        option.features = QStyleOptionButton::Flat;
        const QRect room = item->style()->subElementRect(QStyle::SE_PushButtonContents, &option, item);
        EXPECT_GE(room.width(), item->fontMetrics().horizontalAdvance(item->text())) << item->text().toStdString();
        const int column = item->x();
        EXPECT_EQ(columnWidths.value(column, item->width()), item->width()) << "column at " << column;
        columnWidths.insert(column, item->width());
    }
    grid->close();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, VoiceEditTextFitTest, testing::Values(8, 11));

} // namespace
