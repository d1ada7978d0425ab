#pragma once

#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QWidget;

// Gives a page's frame its background picture when the page is first shown
// or painted, so the pages of a stack that a window never shows cost nothing
// to paint. Until then the frame keeps the palette its form gave it.
class PageBackground : public QObject {
public:
    // Owned by the page; the picture is asked for by name from the image registry.
    static void attach(QWidget* page, QFrame* frame, const QString& picture);
    // The widget's background now, from the image registry by name: a frame
    // of a form, or a window whose rows sit straight on it.
    static void setPicture(QWidget* widget, const QString& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageBackground(QWidget* page, QFrame* frame, const QString& picture);
    void apply();

    // A window may delete part of its form before it shows it.
    QPointer<QFrame> m_frame;
    QString m_picture;
};
