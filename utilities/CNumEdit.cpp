/*
 * Lets the user type a number in a line edit laid over a control. doEdit fills and shows the box,
 * which editBox makes on first use; Return leads to acceptInput, which emits the value, while
 * losing the focus leads through the event filter to abortInput, which drops it.
 */
#include "utilities/CNumEdit.h"

#include <QDoubleValidator>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace NS_Utilities {

namespace {
const char editName[] = "private.veldra/fw/dynamic_edit_control";
const QChar euroSign(0x20AC);
} // namespace

CNumEdit::CNumEdit(QWidget* control, const char* name) : QObject(control)
{
    setObjectName(QLatin1String(name));
}

QLineEdit* CNumEdit::editBox()
{
    auto* control = qobject_cast<QWidget*>(parent());
    if (!control)
        return nullptr;
    if (auto* edit = control->findChild<QLineEdit*>(QLatin1String(editName)))
        return edit;

    auto* edit = new QLineEdit(control);
    edit->setObjectName(QLatin1String(editName));
    // Leaving the box by a focus change abandons the input.
    edit->installEventFilter(this);
    // Qt emits returnPressed only for text the validator accepts, so an empty box proposes
    // nothing.
    connect(edit, &QLineEdit::returnPressed, this, &CNumEdit::acceptInput);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, control->palette().color(control->foregroundRole()));
    palette.setColor(QPalette::Base, control->palette().color(control->backgroundRole()));
    edit->setPalette(palette);
    edit->setFrame(false);
    // The limit cuts text set by code too: "123.45" is shown as "123.4".
    edit->setMaxLength(5);
    edit->setGeometry(0, 0, control->width(), control->height());
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new QDoubleValidator(-99999.9, 99999.9, 5, this));
    // Shown only while editing, also when the control is shown later.
    edit->hide();
    return edit;
}

void CNumEdit::doEdit(const QString& text, const char* format)
{
    QLineEdit* edit = editBox();
    if (!edit)
        return;
    qsizetype letter = 0;
    // With the format "%.1f", "12.50 dB" is cut to "12.50 " and shown as "12.5"; a text with no
    // number before its first letter, such as "Off", becomes "0.0".
    while (letter < text.size() && !text[letter].isLetter())
        ++letter;
    QString shown = text.left(letter);
    if (!shown.contains(euroSign))
        shown = QString::asprintf(format, shown.toDouble());
    edit->setText(shown);
    edit->selectAll();
    edit->setFocus();
    edit->show();
}

void CNumEdit::abortInput()
{
    if (QLineEdit* edit = editBox()) {
        edit->hide();
        if (auto* control = qobject_cast<QWidget*>(parent()))
            control->setFocus();
    }
}

void CNumEdit::acceptInput()
{
    if (QLineEdit* edit = editBox()) {
        emit numberProposed(edit->text().toDouble());
        // Hiding the focused box takes its focus, so abortInput follows through the event filter;
        // the value is already out by then.
        edit->hide();
    }
}

bool CNumEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A popup such as the box's own context menu only borrows the focus.
    if (event->type() == QEvent::FocusOut && watched->objectName() == QLatin1String(editName)
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        abortInput();
    return QObject::eventFilter(watched, event);
}

} // namespace NS_Utilities
