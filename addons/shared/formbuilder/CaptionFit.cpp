/*
 * Shrinks or widens the labels of a window until their texts fit. fit() sorts them in two: those
 * under a layout get a minimum width, while the others are gathered by parent and starting font
 * and share one reduced font. What each label had at its first fitting is kept in m_own, and both
 * ways start again from it, so a shorter text gets its size or width back.
 */
#include "addons/shared/formbuilder/CaptionFit.h"

#include "widgets/ControlLook.h"
#include "widgets/ITextWindow.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kPointStep = 0.25;

// Qt lays a text out at ratio 2 in twice the size, where hinting rounds the
// glyphs differently: a text fits when it fits both.
qreal textWidth(const QFont& font, const QString& text)
{
    // A font sized in pixels answers -1 for pointSizeF(), so whichever size is set gets doubled. A
    // text 40 wide at 10 points and 83 at 20 counts as 41.5.
    QFont doubled = font;
    if (font.pixelSize() > 0)
        doubled.setPixelSize(font.pixelSize() * 2);
    else
        doubled.setPointSizeF(font.pointSizeF() * 2);
    return std::max(QFontMetricsF(font).horizontalAdvance(text), QFontMetricsF(doubled).horizontalAdvance(text) / 2);
}

bool isCaption(const QLabel& label)
{
    // A label may show a text with a tag as rich text, whose width the font metrics do not give; a
    // wrapped or multi-line text has no single width.
    return !dynamic_cast<const ITextWindow*>(&label) && !label.wordWrap() && label.textFormat() != Qt::RichText
           && !label.text().contains(QLatin1Char('<')) && !label.text().contains(QLatin1Char('\n'));
}

bool placedByLayout(const QLabel& label)
{
    const QWidget* parent = label.parentWidget();
    return parent && parent->layout();
}

} // namespace

CaptionFit::CaptionFit(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void CaptionFit::fit()
{
    QHash<QPair<const QWidget*, QString>, QList<QLabel*>> pages;
    for (QLabel* caption : m_window->findChildren<QLabel*>()) {
        if (!isCaption(*caption))
            continue;
        if (placedByLayout(*caption))
            fitLaidOut(*caption);
        else
            pages[{caption->parentWidget(), startFont(*caption).key()}].append(caption);
    }
    for (const QList<QLabel*>& captions : std::as_const(pages))
        fitPlaced(captions);
}

const CaptionFit::Own& CaptionFit::own(const QLabel& caption)
{
    auto found = m_own.find(&caption);
    // Only the first call stores, so it has to come before the first change fit() makes to the
    // caption.
    if (found == m_own.end())
        found = m_own.insert(&caption, {caption.testAttribute(Qt::WA_SetFont), caption.font(), caption.minimumWidth()});
    return *found;
}

QFont CaptionFit::startFont(const QLabel& caption)
{
    const Own& given = own(caption);
    return given.fontSet ? given.font : caption.parentWidget()->font();
}

void CaptionFit::fitPlaced(const QList<QLabel*>& captions)
{
    const QFont start = startFont(*captions.first());
    // The font passes from caption to caption and only shrinks: 9 points may become 8.75 at one
    // and 8.5 at the next, and then all get 8.5.
    QFont fitting = start;
    for (const QLabel* caption : captions) {
        const int room = caption->contentsRect().width();
        while (textWidth(fitting, caption->text()) > room && fitting.pointSizeF() > NS_ControlLook::kMinTextPointSize)
            fitting.setPointSizeF(std::max(fitting.pointSizeF() - kPointStep, NS_ControlLook::kMinTextPointSize));
    }
    for (QLabel* caption : captions) {
        // An empty font follows the window's again.
        caption->setFont(fitting == start && !own(*caption).fontSet ? QFont() : fitting);
    }
}

void CaptionFit::fitLaidOut(QLabel& caption)
{
    const QMargins margins = caption.contentsMargins();
    const int around = 2 * caption.frameWidth() + margins.left() + margins.right();
    // A text of 61.3 with a frame of 1 and no margins needs 62 + 2 = 64.
    const int needed = int(std::ceil(textWidth(caption.font(), caption.text()))) + around;
    caption.setMinimumWidth(std::max(own(caption).minimumWidth, needed));
}

bool CaptionFit::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::FontChange:
        fit();
        break;
    case QEvent::LanguageChange:
        // The window sets its new texts after this filter has seen the event.
        QMetaObject::invokeMethod(this, &CaptionFit::fit, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
