#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

// The preset voice store of the shipped set, written at build time.
inline const QString kPresetStoreSeed = QStringLiteral(VORN_TEST_PRESET_STORE);

// Where a process of that application name reads its preset voice store when
// its data home is the folder given: the application data folder the editor
// asks the platform for.
inline QString presetStorePathIn(const QString& dataHome, const QString& applicationName)
{
    const QByteArray previousHome = qgetenv("XDG_DATA_HOME");
    const QString previousName = QCoreApplication::applicationName();
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    QCoreApplication::setApplicationName(applicationName);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(previousName);
    qputenv("XDG_DATA_HOME", previousHome);
    return folder + QLatin1String("/TALVO-VORNPRESETS");
}

// Puts the store where that process finds it, so the editor starts as after
// the device's presets were received once (preference 518 is 1).
inline bool seedPresetStore(const QString& dataHome, const QString& applicationName)
{
    const QString path = presetStorePathIn(dataHome, applicationName);
    QFile::remove(path);
    return QDir().mkpath(QFileInfo(path).path()) && QFile::copy(kPresetStoreSeed, path);
}
