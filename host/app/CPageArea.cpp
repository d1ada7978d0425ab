/*
 * Gives the editor's page a widget to live in and a number by which CForeignWindowWrapper knows
 * it. The registration lasts from constructor to destructor, so the handle is withdrawn before the
 * widget is gone. A label fills the area when there is a message, and size changes leave as a
 * signal.
 */
#include "host/app/CPageArea.h"

#include "platform/qtzixserver/CForeignWindowWrapper.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <atomic>

namespace {

// Handles far from window ids of a small display, so the registered widget
// is found first.
int nextHandle()
{
    static std::atomic<int> handle{0x7F000001};
    return handle++;
}

} // namespace

CPageArea::CPageArea(QWidget* parent) : QWidget(parent), m_handle(nextHandle()), m_message(new QLabel(this))
{
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_message);
    CForeignWindowWrapper::registerHostWindow(m_handle, this);
}

CPageArea::~CPageArea()
{
    CForeignWindowWrapper::unregisterHostWindow(m_handle);
}

void CPageArea::setMessage(const QString& text)
{
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

QSize CPageArea::sizeHint() const
{
    return m_preferred;
}

void CPageArea::setPreferredSize(const QSize& size)
{
    // An empty or invalid size keeps the earlier hint. updateGeometry is needed because layouts do
    // not notice a changed sizeHint themselves.
    if (size.isValid() && !size.isEmpty()) {
        m_preferred = size;
        updateGeometry();
    }
}

void CPageArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized(event->size());
}
