#pragma once

#include "host/app/app_global.h"

#include <QString>
#include <QStringList>

// The host's command line.
struct HOSTAPP_EXPORT CHostOptions {
    QString project;           // --project <file>: opened at start
    QString screenshot;        // --screenshot <png>: the whole screen once the page is up, then quit
    bool headless = false;     // --headless: load, connect, disconnect, release; no window
    bool help = false;         // --help: the usage
    QString deviceLog;         // --device-log <file>: what the embedded device received and sent; "-" is standard error
    QString deviceFault;       // --device-fault <fault>: a fault the embedded device puts in its replies
    bool devicePacing = false; // --device-pacing: the embedded device at MIDI wire speed, its input buffer bounded
    // Test switches.
    QString bundle;             // --bundle <folder>: another bundle than the one holding the program
    QString saveOnExit;         // --save-on-exit <file>: the project saved there before quitting
    bool workerCalls = false;   // --worker-calls: page and load calls made from a worker thread
    QStringList placements;     // --place <x,y,w,h>: the next editor window moved there (repeatable)
    bool reportStartup = false; // --report-startup: the moment the page is up and painted, in ms since the epoch
    bool reportWindows = false; // --report-windows: every editor window's rectangle on screen, at quit

    // False with the reason in *error (usage included) for unknown or
    // incomplete switches and for switches that contradict each other.
    static bool parse(const QStringList& arguments, CHostOptions& out, QString* error);
    // False for the runs that show no window: --headless, --help and a
    // command line that is refused.
    static bool needsWindow(const QStringList& arguments);
    static QString usage();
    // A run that nobody watches: a screenshot, headless, or any test switch
    // but --report-startup, which only prints. No question may stop it.
    bool unattended() const;
};
