/*
 * While an instance lives, Qt hands it file URLs given to QDesktopServices; the slot is found by
 * its name, "open".
 */
#include "tests/support/RecordingLauncher.h"

#include <QDesktopServices>

RecordingLauncher::RecordingLauncher()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

RecordingLauncher::~RecordingLauncher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void RecordingLauncher::open(const QUrl& url)
{
    opened.append(url.toLocalFile());
}
