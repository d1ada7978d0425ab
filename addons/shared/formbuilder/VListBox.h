#pragma once

#include <QListWidget>

// A list of a dialog that leaves Return and Enter to the dialog, so the
// default button acts on the chosen row instead of the list activating it.
class VListBox : public QListWidget {
    Q_OBJECT

public:
    explicit VListBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
