#pragma once

#include "widgets/widgets_global.h"

#include <QLineEdit>

// The voice name field: at most ten printable ASCII characters, no frame.
// Return accepts the edit, Escape abandons it.
class WIDGETS_EXPORT CNameEditor : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 10;

    explicit CNameEditor(QWidget* parent = nullptr, const QString& name = QString());
    ~CNameEditor() override;

signals:
    void acceptEdit();
    void abortEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
