/*
 * Checks how the host's command line becomes CHostOptions and what the result allows. parse fills
 * the options from the words, or returns false with a reason and leaves the options alone;
 * unattended then judges the parsed options. needsWindow takes the raw words instead, so it can be
 * asked without a parsed result. Three of the four tests are tables of command lines with the
 * answer expected for each.
 */
#include "host/app/CHostOptions.h"

#include <gtest/gtest.h>

namespace {

// Puts a program name first, as in a real argument list. parse passes over it, while a plain word
// further on, such as stray, is refused.
QStringList args(std::initializer_list<const char*> words)
{
    QStringList list{QStringLiteral("vorn_host")};
    for (const char* word : words)
        list << QString::fromUtf8(word);
    return list;
}

} // namespace

TEST(CHostOptions, ReadsEverySwitch)
{
    CHostOptions options;
    QString error;
    // --headless is left out because parse refuses it together with --screenshot or --place. A
    // value may start with a dash, as - and -5,0,50,60 do, without being taken for a switch.
    ASSERT_TRUE(CHostOptions::parse(args({"--project",
                                          "a.vornprj",
                                          "--screenshot",
                                          "s.png",
                                          "--bundle",
                                          "b",
                                          "--save-on-exit",
                                          "c.vornprj",
                                          "--worker-calls",
                                          "--place",
                                          "10,20,300,200",
                                          "--place",
                                          "-5,0,50,60",
                                          "--report-startup",
                                          "--report-windows",
                                          "--device-log",
                                          "-",
                                          "--device-fault",
                                          "silence:set=bank 2 voice 7",
                                          "--device-pacing"}),
                                    options,
                                    &error))
        << error.toStdString();
    EXPECT_EQ(options.project, QStringLiteral("a.vornprj"));
    EXPECT_EQ(options.screenshot, QStringLiteral("s.png"));
    EXPECT_EQ(options.bundle, QStringLiteral("b"));
    EXPECT_EQ(options.deviceLog, QStringLiteral("-"));
    EXPECT_EQ(options.deviceFault, QStringLiteral("silence:set=bank 2 voice 7"));
    EXPECT_TRUE(options.devicePacing);
    EXPECT_EQ(options.saveOnExit, QStringLiteral("c.vornprj"));
    EXPECT_TRUE(options.workerCalls);
    EXPECT_TRUE(options.reportStartup);
    EXPECT_TRUE(options.reportWindows);
    EXPECT_FALSE(options.headless);
    // A repeated --place adds to the list in the order given, and the values stay text.
    EXPECT_EQ(options.placements, QStringList({QStringLiteral("10,20,300,200"), QStringLiteral("-5,0,50,60")}));

    CHostOptions plain;
    ASSERT_TRUE(CHostOptions::parse(args({"--headless"}), plain, &error));
    EXPECT_TRUE(plain.headless);
    EXPECT_TRUE(plain.project.isEmpty());
    EXPECT_FALSE(plain.workerCalls);
    EXPECT_FALSE(plain.reportWindows);
    EXPECT_FALSE(plain.devicePacing);
}

TEST(CHostOptions, RefusesWhatItCannotDo)
{
    // A switch with no word after it and one with nothing after its equals sign fail for different
    // reasons. A placement needs four numbers, and 1,2,-3,4 fails for its negative width although
    // a negative x is accepted above.
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {args({"--projekt", "a"}), "Unknown option"},
        {args({"--project"}), "Missing value"},
        {args({"--project="}), "--project needs a path"},
        {args({"--device-log="}), "--device-log needs a path"},
        {args({"stray"}), "Unexpected argument: stray"},
        {args({"--headless", "--screenshot", "s.png"}), "--headless shows no window"},
        {args({"--headless", "--place", "1,2,3,4"}), "--headless shows no window"},
        {args({"--place", "1,2,3"}), "--place needs x,y,width,height"},
        {args({"--place", "1,2,-3,4"}), "--place needs x,y,width,height"},
    };
    for (const auto& c : cases) {
        CHostOptions options;
        // A value set beforehand shows that a refused line changes nothing, even where the line
        // names --project.
        options.project = QStringLiteral("kept");
        QString error;
        EXPECT_FALSE(CHostOptions::parse(c.arguments, options, &error)) << c.reason;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // Only one of these lines passes --screenshot, so finding it in every error means the
        // usage text was added.
        EXPECT_TRUE(error.contains(QLatin1String("--screenshot"))) << "usage follows the reason";
        EXPECT_EQ(options.project, QStringLiteral("kept"));
    }
}

// The runs without a window must start where no display is.
TEST(CHostOptions, OnlyAWindowRunNeedsAWindow)
{
    // A screenshot run still needs a window. Asking for help or giving an unknown switch does not,
    // so those runs can also start without a display.
    const struct {
        QStringList arguments;
        bool window;
    } cases[] = {
        {args({}), true},
        {args({"--screenshot", "s.png", "--device-log", "-"}), true},
        {args({"--headless", "--project", "a.vornprj"}), false},
        {args({"--help"}), false},
        {args({"-h"}), false},
        {args({"--no-such-switch"}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHostOptions::needsWindow(c.arguments), c.window) << c.arguments.join(QLatin1Char(' ')).toStdString();
}

// A run that nobody watches must never wait for an answer.
TEST(CHostOptions, OnlyARunAUserWatchesMayAsk)
{
    // Each line expected to be unattended holds a single switch, which shows that this switch is
    // enough by itself.
    const struct {
        QStringList arguments;
        bool unattended;
    } cases[] = {
        {args({}), false},
        {args({"--project", "a.vornprj", "--device-log", "-"}), false},
        {args({"--device-fault", "silence", "--device-pacing"}), false},
        {args({"--screenshot", "s.png"}), true},
        {args({"--headless"}), true},
        {args({"--bundle", "b"}), true},
        {args({"--save-on-exit", "c.vornprj"}), true},
        {args({"--worker-calls"}), true},
        {args({"--place", "1,2,3,4"}), true},
        // Timing a start the user watches keeps the questions and error boxes.
        {args({"--report-startup"}), false},
        {args({"--report-windows"}), true},
    };
    for (const auto& c : cases) {
        CHostOptions options;
        QString error;
        // The line must parse first: a refused one would leave the options at their defaults, and
        // the answer would say nothing about the switch.
        ASSERT_TRUE(CHostOptions::parse(c.arguments, options, &error)) << error.toStdString();
        EXPECT_EQ(options.unattended(), c.unattended) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
}
