#pragma once

#include <QFont>
#include <QHash>
#include <QObject>

class QLabel;
class QWidget;

// Keeps the plain captions of a window whole at device pixel ratio 1 and 2,
// whose glyph widths round differently: a caption placed by the form is drawn
// in a smaller size, so no control moves; one placed by a layout asks for the
// room its text needs. The labels of the control library fit their texts
// themselves. Owned by the window; fits on show and on font and language
// changes, and when called after a caption's text changed.
class CaptionFit : public QObject {
    Q_OBJECT

public:
    explicit CaptionFit(QWidget* window);

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitPlaced(QLabel& caption);
    void fitLaidOut(QLabel& caption);

    // What the form gave a caption, before it was first fitted.
    struct Own {
        bool fontSet = false;
        QFont font;
        int minimumWidth = 0;
    };
    const Own& own(const QLabel& caption);

    QWidget* m_window;
    QHash<const QLabel*, Own> m_own;
};
