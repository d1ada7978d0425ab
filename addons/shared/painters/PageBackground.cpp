#include "addons/shared/painters/PageBackground.h"

#include "utilities/ImageRegistry.h"

#include <QEvent>

PageBackground::PageBackground(QWidget* page, QFrame* frame, const QString& picture)
    : QObject(page), m_frame(frame), m_picture(picture)
{
    page->installEventFilter(this);
}

void PageBackground::attach(QWidget* page, QFrame* frame, const QString& picture)
{
    new PageBackground(page, frame, picture);
}

// A shown window shows the page before it paints it; a hidden one being
// rendered (a grab) only paints it. The page paints before its frame, so
// either way the frame fills with the picture on its first paint.
bool PageBackground::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        apply();
        deleteLater();
    }
    return false;
}

void PageBackground::apply()
{
    if (m_frame)
        setPicture(m_frame, m_picture);
}

void PageBackground::setPicture(QWidget* widget, const QString& picture)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QBrush(ImageRegistry::instance().pixmap(picture)));
    widget->setPalette(palette);
}
