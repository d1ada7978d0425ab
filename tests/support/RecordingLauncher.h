#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop's launcher while it lives and records the files
// it was asked to open.
class RecordingLauncher : public QObject {
    Q_OBJECT
public:
    RecordingLauncher();
    ~RecordingLauncher() override;

    QStringList opened;

public slots:
    void open(const QUrl& url);
};
