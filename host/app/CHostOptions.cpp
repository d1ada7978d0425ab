/*
 * Holds the list of the host's switches and turns a command line into a CHostOptions. parse and
 * usage build their parser from the same options() list, so the help text and the accepted
 * switches agree. parse fills a local object, checks values and combinations, and copies it to the
 * caller's only when everything holds. A refusal goes through refuse, which adds the usage to the
 * reason. needsWindow runs the same parse, so it judges raw arguments by the same rules.
 */
#include "host/app/CHostOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

// An entry with a third string takes a value and is read with value or values; one without it is a
// flag read with isSet. The names must match the literals in parse, since the parser looks them up
// by string.
QList<QCommandLineOption> options()
{
    return {
        {QStringLiteral("project"), QStringLiteral("Opens the project <file>."), QStringLiteral("file")},
        {QStringLiteral("screenshot"),
         QStringLiteral("Once the page is shown and its windows reopened, writes the whole screen to <png> and quits."),
         QStringLiteral("png")},
        {QStringLiteral("headless"),
         QStringLiteral("No window: loads, connects, disconnects and releases the editor; exit code 0 when every step "
                        "succeeded.")},
        {QStringLiteral("device-log"),
         QStringLiteral("Appends every message the embedded device receives and sends, with its verdict, to <file> "
                        "(- for standard error)."),
         QStringLiteral("file")},
        {QStringLiteral("bundle"),
         QStringLiteral("Test: loads the editor from the bundle <folder>."),
         QStringLiteral("folder")},
        {QStringLiteral("save-on-exit"),
         QStringLiteral("Test: saves the project to <file> before quitting."),
         QStringLiteral("file")},
        {QStringLiteral("worker-calls"),
         QStringLiteral("Test: activates, shows, moves, loads and releases the editor from a worker thread.")},
        {QStringLiteral("place"),
         QStringLiteral("Test: moves the next editor window to <x,y,w,h> once the page is shown (repeatable)."),
         QStringLiteral("x,y,w,h")},
        {QStringLiteral("report-startup"),
         QStringLiteral("Test: prints the moment the page is shown and painted, in milliseconds since the epoch, "
                        "then each part of the start in milliseconds since the process started, and the peak "
                        "memory.")},
        {QStringLiteral("report-windows"),
         QStringLiteral("Test: prints the rectangle of every editor window shown in the page as the program quits.")},
        {QStringLiteral("device-fault"),
         QStringLiteral("The embedded device spoils its replies with <fault>, written as the device program's "
                        "--fault (for example silence:set=bank 2 voice 7)."),
         QStringLiteral("fault")},
        {QStringLiteral("device-pacing"),
         QStringLiteral("The embedded device takes and answers messages at MIDI wire speed, with its bounded input "
                        "buffer.")},
    };
}

// Returns false in every case, so parse can report and leave in one statement. needsWindow passes
// a null error, and the usage text is then not built.
bool refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason + QLatin1Char('\n') + CHostOptions::usage();
    return false;
}

} // namespace

QString CHostOptions::usage()
{
    QCommandLineParser parser;
    parser.addOptions(options());
    parser.addHelpOption();
    return parser.helpText();
}

bool CHostOptions::parse(const QStringList& arguments, CHostOptions& out, QString* error)
{
    QCommandLineParser parser;
    parser.addOptions(options());
    const QCommandLineOption help = parser.addHelpOption();
    // Unlike process, this call prints nothing and does not exit on a bad switch. It takes the
    // first argument as the program's name and skips it.
    if (!parser.parse(arguments))
        return refuse(error, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(error, QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    CHostOptions parsed;
    // Help is only recorded here and the checks below still apply: --help beside --headless
    // --screenshot a.png is refused.
    parsed.help = parser.isSet(help);
    parsed.project = parser.value(QStringLiteral("project"));
    parsed.screenshot = parser.value(QStringLiteral("screenshot"));
    parsed.headless = parser.isSet(QStringLiteral("headless"));
    parsed.deviceLog = parser.value(QStringLiteral("device-log"));
    parsed.bundle = parser.value(QStringLiteral("bundle"));
    parsed.saveOnExit = parser.value(QStringLiteral("save-on-exit"));
    parsed.workerCalls = parser.isSet(QStringLiteral("worker-calls"));
    // values keeps each occurrence in the order given, where value would return only the last.
    parsed.placements = parser.values(QStringLiteral("place"));
    parsed.reportStartup = parser.isSet(QStringLiteral("report-startup"));
    parsed.reportWindows = parser.isSet(QStringLiteral("report-windows"));
    parsed.deviceFault = parser.value(QStringLiteral("device-fault"));
    parsed.devicePacing = parser.isSet(QStringLiteral("device-pacing"));
    // x and y may be negative, width and height may not: "-10,0,400,300" passes, "0,0,-5,10" does
    // not. placement in CHostWindow.cpp relies on this check when it indexes four parts.
    static const QRegularExpression rectangle(QStringLiteral("^-?\\d+,-?\\d+,\\d+,\\d+$"));
    for (const QString& placement : parsed.placements)
        if (!rectangle.match(placement).hasMatch())
            return refuse(error, QStringLiteral("--place needs x,y,width,height, not %1").arg(placement));
    if (parsed.headless && (!parsed.screenshot.isEmpty() || !parsed.placements.isEmpty()))
        return refuse(error, QStringLiteral("--headless shows no window: --screenshot and --place need one"));
    // value is empty both for an absent switch and for one written as --project=, so isSet tells
    // them apart. Without this the second would pass for a switch never given.
    for (const char* name : {"project", "screenshot", "device-log", "bundle", "save-on-exit"})
        if (parser.isSet(QLatin1String(name)) && parser.value(QLatin1String(name)).isEmpty())
            return refuse(error, QStringLiteral("--%1 needs a path").arg(QLatin1String(name)));
    out = parsed;
    return true;
}

bool CHostOptions::unattended() const
{
    return !screenshot.isEmpty() || headless || !bundle.isEmpty() || !saveOnExit.isEmpty() || workerCalls
           || !placements.isEmpty() || reportWindows;
}

bool CHostOptions::needsWindow(const QStringList& arguments)
{
    CHostOptions parsed;
    return parse(arguments, parsed, nullptr) && !parsed.help && !parsed.headless;
}
