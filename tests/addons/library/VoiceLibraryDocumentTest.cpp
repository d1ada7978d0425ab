// The library window on the document built on the shipped set: its pages,
// a paste at the last voice and an initialised voice, and whether the texts
// fit their columns.
#include "addons/library/VListView.h"
#include "addons/library/VoiceLibrary.h"
#include "tests/addons/dialogs/ShippedDocumentFixture.h"

#include <QFontMetrics>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr short kNormalUser1 = 0;
constexpr int kVoicesPerBank = 128;

class DocumentLibrary : public VoiceLibrary {
public:
    IMemAPI* api = nullptr;
    IMemAPI* memapi() const override { return api; }
};

struct VoiceLibraryDocumentTest : ShippedDocumentFixture<> {
    void SetUp() override
    {
        ShippedDocumentFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(doc->bankName(kNormalUser1), QStringLiteral("Normal User 1"));
        window = std::make_unique<DocumentLibrary>();
        window->api = api;
        window->connectMemAPI();
        doc->setVoiceLibraryDirty(false);
    }
    void TearDown() override
    {
        window.reset();
        ShippedDocumentFixture::TearDown();
    }

    VListView& page(int index) const { return *qobject_cast<VListView*>(window->tabWidget()->widget(index)); }
    void selectOnly(int voice) const
    {
        window->tabWidget()->setCurrentIndex(0);
        page(0).topLevelItem(voice)->setSelected(true);
    }
    QByteArray voiceBytes(short bank, short voice) const
    {
        QByteArray bytes;
        EXPECT_TRUE(doc->getVoiceData(bank, voice, voice, bytes));
        return bytes;
    }
    QString name(short bank, short voice) const
    {
        QString category;
        return doc->voiceNameCategory(bank, voice, category);
    }

    std::unique_ptr<DocumentLibrary> window;
};

TEST_F(VoiceLibraryDocumentTest, EveryBankButTheCurrentOnesHasAPage)
{
    QTabWidget& tabs = *window->tabWidget();
    ASSERT_EQ(tabs.count(), 14);
    int voices = 0;
    for (int i = 0; i < tabs.count(); ++i) {
        EXPECT_FALSE(tabs.tabText(i).startsWith(QLatin1String("Current"))) << tabs.tabText(i).toStdString();
        voices += page(i).topLevelItemCount();
    }
    EXPECT_EQ(voices, 1568);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Normal User 1"));
    EXPECT_EQ(page(0).topLevelItemCount(), kVoicesPerBank);
}

// A voice's bytes without the four leading ones that number it.
QByteArray body(const QByteArray& bytes)
{
    return bytes.mid(4);
}

// Three voices on the clipboard, pasted at the last voice: only that one
// changes, since nothing is written past the bank's end.
TEST_F(VoiceLibraryDocumentTest, APasteAtTheLastVoiceWritesOneVoice)
{
    ASSERT_TRUE(doc->setVoiceName(kNormalUser1, 3, QStringLiteral("Source")));
    ASSERT_TRUE(doc->copyToClipboard(kNormalUser1, 3, 5, nullptr));
    const QByteArray source = body(voiceBytes(kNormalUser1, 3));
    const QByteArray before = voiceBytes(kNormalUser1, 126);
    const QByteArray nextBank = voiceBytes(kNormalUser1 + 1, 0);
    ASSERT_NE(body(voiceBytes(kNormalUser1, 127)), source);
    selectOnly(127);
    window->OnPaste();
    EXPECT_EQ(body(voiceBytes(kNormalUser1, 127)), source);
    EXPECT_EQ(voiceBytes(kNormalUser1, 126), before);
    EXPECT_EQ(voiceBytes(kNormalUser1 + 1, 0), nextBank);
    EXPECT_EQ(page(0).topLevelItem(127)->text(0), QStringLiteral("Source"));
    EXPECT_TRUE(doc->isVoiceLibraryDirty());
}

// With every voice named apart, as after a download, the initialised voice
// alone carries the initial voice's name; its neighbours keep theirs.
TEST_F(VoiceLibraryDocumentTest, AnInitialisedVoiceGetsAUniqueInitialName)
{
    for (short voice = 0; voice < kVoicesPerBank; ++voice)
        ASSERT_TRUE(doc->setVoiceName(kNormalUser1, voice, QStringLiteral("Voice %1").arg(voice)));
    window->UpdateLibrary(kNormalUser1, -1);
    selectOnly(30);
    window->OnInitVoice();
    const QString initial = name(kNormalUser1, 30);
    EXPECT_FALSE(initial.startsWith(QLatin1String("Voice ")));
    EXPECT_EQ(page(0).topLevelItem(30)->text(0), initial);
    QSet<QString> others;
    for (short voice = 0; voice < kVoicesPerBank; ++voice) {
        if (voice != 30)
            others.insert(name(kNormalUser1, voice));
    }
    EXPECT_EQ(others.size(), kVoicesPerBank - 1);
    EXPECT_FALSE(others.contains(initial)) << initial.toStdString();
    EXPECT_TRUE(doc->isVoiceLibraryDirty());
}

// The window's share of the text-fit check: every shipped name and category
// fits its 150-pixel column as the list draws it.
TEST_F(VoiceLibraryDocumentTest, NamesAndCategoriesFitTheirColumns)
{
    QTabWidget& tabs = *window->tabWidget();
    for (int i = 0; i < tabs.count(); ++i) {
        VListView& list = page(i);
        const QFontMetrics metrics(list.font());
        // The item's text margin on either side, as the style draws it.
        const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            for (int column : {0, 2}) {
                const QString text = list.topLevelItem(row)->text(column);
                EXPECT_LE(metrics.horizontalAdvance(text) + margin, 150)
                    << tabs.tabText(i).toStdString() << " " << row << ": " << text.toStdString();
            }
        }
    }
}

} // namespace
