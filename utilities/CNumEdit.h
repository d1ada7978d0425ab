#pragma once

#include "utilities/utilities_global.h"

#include <QObject>

class QLineEdit;
class QWidget;

namespace NS_Utilities {

// An in-place line edit over a control, for typing a number. The line edit is
// a child of the control, found again by its name on every use.
class UTILITIES_EXPORT CNumEdit : public QObject {
    Q_OBJECT
public:
    CNumEdit(QWidget* control, const char* name);

    // Null when the parent is not a widget.
    QLineEdit* editBox();
    // Shows text up to its first letter (a unit goes), reformatted with the
    // printf-style format unless it holds a euro sign.
    void doEdit(const QString& text, const char* format);

public slots:
    void abortInput();
    void acceptInput();

signals:
    void numberProposed(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace NS_Utilities
