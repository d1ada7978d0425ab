#pragma once

#include "host/app/app_global.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Writes the whole screen to a PNG once every shown window has been laid
// on it, so tool windows and dialogs beside the host's window show too.
class HOSTAPP_EXPORT CScreenGrab : public QObject {
    Q_OBJECT
public:
    explicit CScreenGrab(const QString& path, QObject* parent = nullptr);

    // Waits for the shown windows to be exposed, paints them, grabs.
    void start();
    static bool grabScreen(const QString& path, QString* error);

signals:
    void finished(bool written, const QString& error);

private:
    void poll();

    const QString m_path;
    QTimer m_poll;
    int m_polls = 0;
};
