#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>

class QLabel;
class QWidget;

// Keeps the plain captions of a window whole at device pixel ratio 1 and 2,
// whose glyph widths round differently: a caption placed by the form is drawn
// in a smaller size, so no control moves; one placed by a layout asks for the
// room its text needs. The placed captions of one page that start in one font
// end in one size, the size the longest needs. The labels of the control
// library fit their texts themselves. Owned by the window; fits on show and
// on font and language changes, and when called after a caption's text
// changed.
class CaptionFit : public QObject {
    Q_OBJECT

public:
    explicit CaptionFit(QWidget* window);

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Captions of one parent that start in the same font.
    void fitPlaced(const QList<QLabel*>& captions);
    void fitLaidOut(QLabel& caption);

    // What the form gave a caption, before it was first fitted.
    struct Own {
        bool fontSet = false;
        QFont font;
        int minimumWidth = 0;
    };
    const Own& own(const QLabel& caption);
    QFont startFont(const QLabel& caption);

    QWidget* m_window;
    QHash<const QLabel*, Own> m_own;
};
