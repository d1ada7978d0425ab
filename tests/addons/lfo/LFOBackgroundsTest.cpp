/*
 * Checks the painted backgrounds of four windows: their sizes, the words printed on them and where
 * those words stand. One table of expected values drives two of the tests, the first comparing
 * captions and control rectangles as data, the other painting each background twice and asking for
 * names that must be refused. The test between them builds the common window and takes the
 * rectangles from its real controls, so the rectangles the lettering avoids cannot drift away from
 * the window. Both placement checks go through one helper, which holds each caption against the
 * picture's edge, the controls and the other captions.
 */
#include "addons/lfo/LFOBackgrounds.h"

#include "addons/lfo/CCommonLFO.h"
#include "addons/lfo/CtrlSet_ComLFO.h"
#include "addons/lfo/forms/CtrlSetComLFOForm.h"

#include "tests/addons/lfo/WindowControls.h"
#include <QImage>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Background {
    const char* name;
    QSize size;
    // Every word the background prints: section titles and captions.
    std::vector<const char*> texts;
};

// A word printed twice is listed twice, like DEPTH in the first entry, because the comparison
// counts repeats. A line break inside a caption belongs to its text.
const Background kBackgrounds[] = {
    {"talvo_TLV_NormalController.png",
     {585, 419},
     {"CONTROLLER SET",
      "COMMON LFO",
      "FS",
      "FC1",
      "FC2",
      "BC",
      "AT",
      "PB",
      "MW",
      "AS1",
      "AS2",
      "DEPTH",
      "DESTINATION",
      "ELEMENT",
      "1",
      "2",
      "3",
      "4",
      "5",
      "6",
      "WAVE",
      "SPEED",
      "PHASE",
      "KEY ON\nRESET",
      "TEMPO\nSYNC",
      "TEMPO\nSPEED",
      "DEPTH",
      "DESTINATION",
      "ELEMENT",
      "1",
      "2",
      "3"}},
    {"talvo_TLV_DrumController.png",
     {431, 223},
     {"CONTROLLER SET",
      "FS",
      "FC1",
      "FC2",
      "BC",
      "AT",
      "PB",
      "MW",
      "AS1",
      "AS2",
      "DEPTH",
      "DESTINATION",
      "1",
      "2",
      "3",
      "4",
      "5",
      "6"}},
    {"talvo_TLV_PluginController.png",
     {565, 249},
     {"CONTROLLER SET", "CONTROLLER", "FS", "FC1",   "FC2",    "BC", "AT", "PB", "MW", "AS1", "AS2", "DEPTH",
      "DESTINATION",    "1",          "2",  "PITCH", "CUTOFF", "PM", "FM", "AM", "MW", "AT",  "AC1", "CTRL. NO."}},
    {"talvo_TLV_UserLFO.png", {376, 465}, {"USER LFO", "VALUE",  "TOTAL STEP", "SLOPE",  "TEMPLATE", "127",
                                           "64",       "0",      "STEP1",      "STEP2",  "STEP3",    "STEP4",
                                           "STEP5",    "STEP6",  "STEP7",      "STEP8",  "STEP9",    "STEP10",
                                           "STEP11",   "STEP12", "STEP13",     "STEP14", "STEP15",   "STEP16"}},
};

// Works on its own copy of the list. Sorting both sides makes the comparison ignore the order of
// printing, while a missing or doubled word still shows.
QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// Inside the picture, clear of every control and of each other.
void expectClear(const char* background, const QList<PlacedCaption>& captions, const QHash<QString, QRect>& controls,
                 const QSize& size)
{
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const PlacedCaption& caption = captions[i];
        const std::string text = caption.text.toStdString();
        // The whole rectangle has to lie in the picture; touching the edge from inside is allowed.
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(caption.rect)) << background << " " << text;
        // Two rectangles intersect when they share at least one pixel, so a caption may stand
        // directly beside a control.
        for (auto control = controls.constBegin(); control != controls.constEnd(); ++control)
            EXPECT_FALSE(caption.rect.intersects(*control))
                << background << " " << text << " covers " << control.key().toStdString();
        // Starting at i + 1 compares each pair once and no caption with itself.
        for (qsizetype j = i + 1; j < captions.size(); ++j)
            EXPECT_FALSE(caption.rect.intersects(captions[j].rect))
                << background << " " << text << " meets " << captions[j].text.toStdString();
    }
}

} // namespace

TEST(LFOBackgrounds, EachPrintsItsWordsInsideItAndClearOfItsControls)
{
    for (const Background& background : kBackgrounds) {
        const QString name = QString::fromLatin1(background.name);
        // A background that is not carried ends the whole test here, the remaining table rows
        // included.
        ASSERT_TRUE(LFOBackgrounds::carries(name)) << background.name;
        EXPECT_EQ(LFOBackgrounds::size(name), background.size) << background.name;
        const QList<PlacedCaption> captions = LFOBackgrounds::captions(name);
        QStringList printed;
        for (const PlacedCaption& caption : captions)
            printed << caption.text;
        QStringList expected;
        for (const char* text : background.texts)
            expected << QString::fromLatin1(text);
        EXPECT_EQ(sorted(printed), sorted(expected)) << background.name;
        const QHash<QString, QRect> controls = LFOBackgrounds::controlRects(name);
        // With no rectangles the clearance check below would pass without having compared a single
        // control.
        EXPECT_FALSE(controls.isEmpty()) << background.name;
        expectClear(background.name, captions, controls, background.size);
    }
}

// The common window is built and set up as the user sees it: its lettering is
// placed against exactly the controls it shows, and the graph's field lies
// under the graph.
TEST(LFOBackgrounds, CommonBackgroundFollowsTheBuiltWindowAfterItsSetUp)
{
    const QString name = QString::fromLatin1(CtrlSetComLFOForms::kBackground);
    CtrlSet_ComLFO window;
    const QHash<QString, QRect> shown = visibleControls(window);
    // The hashes are equal only if names and rectangles both agree, so a control moved or renamed
    // in the window fails here until the background's data follows.
    EXPECT_EQ(LFOBackgrounds::controlRects(name), shown);
    const CCommonLFO* graphWidget = window.findChild<CCommonLFO*>();
    ASSERT_NE(graphWidget, nullptr);
    const QRect graph = graphWidget->geometry();
    EXPECT_EQ(graph, QRect(104, 300, 145, 80));
    QHash<QString, QRect> controls = shown;
    // The graph joins the obstacles under a key of its own, so that no caption may cover it
    // either.
    controls.insert(QStringLiteral("graph"), graph);
    expectClear(CtrlSetComLFOForms::kBackground, LFOBackgrounds::captions(name), controls, window.size());
    // Set up, the sources stand at x 30 + 24 i with AS1 and AS2 in the last places.
    EXPECT_EQ(shown.value(QStringLiteral("CSetAS1_3")).x(), 30 + 24 * 7);
    // A name missing from the hash yields an empty rectangle at x 0, so a lost button fails too;
    // expected is 30 + 192 = 222.
    EXPECT_EQ(shown.value(QStringLiteral("CSetAS2_3")).x(), 30 + 24 * 8);

    for (const qreal scale : {1.0, 2.0}) {
        const QImage picture = LFOBackgrounds::paint(name, scale);
        ASSERT_EQ(picture.size(), window.size() * scale);
        // The graph's centre is (176, 339), which becomes pixel (352, 678) at scale 2.
        const QPoint middle = graph.center() * scale;
        EXPECT_EQ(picture.pixel(middle), qRgb(0, 0, 0)) << scale;
        // Eight units left of the graph the colour must differ, so a picture that is black all
        // over does not pass.
        EXPECT_NE(picture.pixel(QPoint(graph.left() - 8, graph.center().y()) * scale), qRgb(0, 0, 0)) << scale;
    }
}

TEST(LFOBackgrounds, PaintsTheSameAtEveryCallAndNothingForOtherNames)
{
    for (const Background& background : kBackgrounds) {
        const QString name = QString::fromLatin1(background.name);
        EXPECT_EQ(LFOBackgrounds::paint(name, 2), LFOBackgrounds::paint(name, 2)) << background.name;
        // A scale of 0 leaves no pixels to paint and is answered with a null image.
        EXPECT_TRUE(LFOBackgrounds::paint(name, 0).isNull()) << background.name;
    }
    // The first name is a picture the add-on does serve, but as a button strip: being one of its
    // pictures does not make it a background.
    for (const char* other : {"talvo_TLV_EL1.png", "talvo_TLV-GV_NomalTop.png", ""}) {
        EXPECT_FALSE(LFOBackgrounds::carries(QString::fromLatin1(other))) << other;
        EXPECT_TRUE(LFOBackgrounds::paint(QString::fromLatin1(other), 1).isNull()) << other;
        EXPECT_TRUE(LFOBackgrounds::size(QString::fromLatin1(other)).isEmpty()) << other;
    }
}
