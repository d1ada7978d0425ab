#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

// Cold samples: each one a fresh run of this benchmark program, told by its
// arguments to time one opening and print the milliseconds.

// Negative when the child failed.
inline double coldSampleInChild(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double millis = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? millis : -1;
}

// The folder the add-ons keep their painted pictures in; the children share
// this program's name and test mode, so they use it too.
inline void forgetKeptPictures()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures"))
        .removeRecursively();
}

// A cold sample per iteration, each its iteration's time. With kept pictures
// an untimed first run leaves them on disk; without, they are removed before
// each sample, as before the very first opening. Empty, and the run skipped,
// when a child failed.
inline std::vector<double> coldSamples(benchmark::State& state, bool keptPictures, const QStringList& arguments)
{
    if (keptPictures && coldSampleInChild(arguments) < 0) {
        state.SkipWithError("a cold sample failed");
        return {};
    }
    std::vector<double> millis;
    for (auto _ : state) {
        if (!keptPictures)
            forgetKeptPictures();
        const double sample = coldSampleInChild(arguments);
        if (sample < 0) {
            state.SkipWithError("a cold sample failed");
            return {};
        }
        state.SetIterationTime(sample / 1e3);
        millis.push_back(sample);
    }
    return millis;
}
