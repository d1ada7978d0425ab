#pragma once

#include "platform/qtzixserver/CAppServer.h"

#include <QApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

// The frame of a bench that makes widgets: test-mode paths, the application
// and the Qt-side server around `run`, which answers the exit code. Posted
// deletions run before the server goes.
template <typename Run>
int runInGuiApplication(int argc, char** argv, Run run)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    CAppServer* server = CAppServer::Instance();
    const int result = run();
    QCoreApplication::sendPostedEvents();
    server->release();
    return result;
}

// Runs the benchmarks the command line selects.
inline void runSelectedBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
