/*
 * Paints three named page backgrounds at scale 1 and 2 and checks the size of each, and that a
 * repeated call gives an equal picture. A name that is not carried gives a null image instead of
 * an error.
 */
#include "addons/voiceedit/VoiceEditBackgrounds.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const char* const kBackgrounds[] = {
    "talvo_TLV-GV_NomalTop.png", "talvo_TLV-GV_DrumlTop.png", "talvo_TLV-GV_PluginTop.png"};

TEST(VoiceEditBackgrounds, PaintsEachPageAtAnyScaleTheSameWay)
{
    for (const char* name : kBackgrounds) {
        const QImage once = VoiceEditBackgrounds::paint(QString::fromLatin1(name), 1);
        EXPECT_EQ(once.size(), QSize(653, 416)) << name;
        EXPECT_EQ(once, VoiceEditBackgrounds::paint(QString::fromLatin1(name), 1)) << name;
        // Scale 2 doubles the pixels, 653 x 416 to 1306 x 832, while the pixel ratio of 2 keeps
        // the logical size unchanged.
        const QImage twice = VoiceEditBackgrounds::paint(QString::fromLatin1(name), 2);
        EXPECT_EQ(twice.size(), QSize(1306, 832)) << name;
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
        EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(653, 416));
    }
}

TEST(VoiceEditBackgrounds, OtherNamesAreNoBackground)
{
    EXPECT_FALSE(VoiceEditBackgrounds::carries(QStringLiteral("talvo_keybd.png")));
    EXPECT_TRUE(VoiceEditBackgrounds::paint(QStringLiteral("talvo_keybd.png"), 1).isNull());
    EXPECT_TRUE(VoiceEditBackgrounds::paint(QString(), 1).isNull());
}

} // namespace
