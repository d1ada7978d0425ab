/*
 * Edits a short name and turns Return, Enter and Escape into signals for the owner; other keys
 * reach QLineEdit.
 */
#include "widgets/CNameEditor.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

CNameEditor::CNameEditor(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    // This limit also cuts text given to setText(), which the validator does not check.
    setMaxLength(kMaxLength);
    setFrame(false);
    // The device stores names as 7-bit characters.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,10}")), this));
}

CNameEditor::~CNameEditor() = default;

void CNameEditor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepted, so the key does not travel on to the parent widget.
        event->accept();
        emit acceptEdit();
        return;
    case Qt::Key_Escape:
        event->accept();
        emit abortEdit();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
