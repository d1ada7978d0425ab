#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The host program run as a user runs it, from a copy of the bundle, with
// settings of its own, on the platform given; with none, as on a machine
// without a display.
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
