#pragma once

#include <QList>

class QLabel;
class QWidget;

// Captions too long for their place in the window's font are drawn in a
// smaller size, so that their texts stay whole and no control moves. The
// window calls fit() after it sets its texts and on every font change.
class CaptionFit {
public:
    explicit CaptionFit(const QWidget& window);

    void add(QLabel* caption);
    void fit() const;

private:
    const QWidget& m_window;
    QList<QLabel*> m_captions;
};
