#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class TMemProxy;

// Checks that every text a form's controls can show fits them as they draw
// it: for each text window of the control library, each text is asked how
// the control would draw it at its present size, and measured with
// QFontMetricsF at device pixel ratio 1 and 2 against the control's text
// rectangle. A text drawn shorter must keep its first letter and closing
// number and stay apart from the control's other texts. Any form can use it:
// build the form, bind it, then checkBoundControls() and look at table().
class TextFitCheck {
public:
    struct Failure {
        QString control;
        QString value;
        QString drawn;
        double width = 0; // of the drawn text, the wider of both ratios
        double room = 0;  // width of the text rectangle
        QString problem;
    };

    // A label draws its text whole from its left edge and clips a wider
    // one: why its text does not fit, or an empty string.
    static QString labelOverflow(const QLabel& label);

    // The display text of every value of the parameter the proxy is bound
    // to, from its minimum to its maximum, as its memory interface gives them.
    static QStringList valueTexts(TMemProxy* proxy);

    // Every bound text window under root that is not hidden, with the value
    // texts of its parameter; answers how many controls it checked.
    int checkBoundControls(const QWidget& root);
    // One text window with these texts.
    void check(const QWidget& control, const QStringList& texts);
    // Every text a shown window shows now, judged by where its ink falls at
    // ratio 1 and 2: labels, text windows, buttons, tabs and the title in its
    // frame's title bar each inside their place, and none a bare symbol
    // ("k" followed by a capital and letters). Answers how many it judged.
    int checkShownTexts(const QWidget& window);

    const QList<Failure>& failures() const { return m_failures; }
    // The failures as a table: control, value, drawn text, widths, problem.
    QString table() const;

private:
    void judgeInk(const QWidget& control, const QFont& font, const QString& text, const QRectF& area,
                  Qt::Alignment alignment);
    void judgeTabs(const QWidget& bar);
    void judgeTitle(const QWidget& window);
    void judgeWords(const QWidget& control, const QString& text);
    void fail(const QWidget& control, const QString& value, const QString& drawn, double width, double room,
              const QString& problem);

    QList<Failure> m_failures;
};
