#pragma once

#include "tests/support/PresetStoreSeed.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The host program run as a user runs it, from a copy of the bundle, with
// settings and data of its own (the device's presets received before), on the
// platform given; with none, as on a machine without a display.
struct HostProcess {
    int exitCode = -1;
    QString errors;
    QString output;

    static HostProcess run(const QString& program, const QStringList& arguments,
                           const QString& platform = QStringLiteral("offscreen"))
    {
        QTemporaryDir settings;
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        const QString data = settings.filePath(QStringLiteral("data"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        if (!seedPresetStore(data, QStringLiteral("VORN host")))
            return {-1, QStringLiteral("the preset store could not be seeded"), {}};
        if (platform.isEmpty()) {
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                environment.remove(QLatin1String(name));
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        }
        host.setProcessEnvironment(environment);
        host.start(program, arguments);
        if (!host.waitForFinished(120000))
            host.kill();
        return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
                QString::fromLocal8Bit(host.readAllStandardError()),
                QString::fromLocal8Bit(host.readAllStandardOutput())};
    }
};
