#include "host/app/CScreenGrab.h"

#include <QApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kPollMs = 20;
// Windows that are never exposed (no display manager maps them) do not hold
// the grab back for longer than this.
constexpr int kMaxPolls = 250;

bool allExposed()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !window->isExposed())
            return false;
    return true;
}

} // namespace

CScreenGrab::CScreenGrab(const QString& path, QObject* parent) : QObject(parent), m_path(path)
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &CScreenGrab::poll);
}

void CScreenGrab::start()
{
    m_polls = 0;
    m_poll.start();
}

void CScreenGrab::poll()
{
    if (!allExposed() && ++m_polls < kMaxPolls)
        return;
    m_poll.stop();
    // Painting now puts every window's pixels on the display before the grab,
    // which the display answers in order.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->repaint();
    QString error;
    const bool written = grabScreen(m_path, &error);
    emit finished(written, error);
}

bool CScreenGrab::grabScreen(const QString& path, QString* error)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull()) {
        *error = QStringLiteral("The screen could not be grabbed");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !shot.save(&file, "PNG") || !file.commit()) {
        *error = QStringLiteral("%1 could not be written").arg(path);
        return false;
    }
    return true;
}
