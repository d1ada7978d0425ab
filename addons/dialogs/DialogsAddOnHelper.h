#pragma once

#include <QObject>

class DialogsAddOn;

// Opens the preset receive dialog once the saved windows are back and no
// modal window runs, then goes. The add-on deletes it when the add-on goes first, and cancels it when
// the user interface goes first.
class DialogsAddOnHelper : public QObject {
    Q_OBJECT
public:
    explicit DialogsAddOnHelper(DialogsAddOn* addOn);

    // Opens nothing when its time comes.
    void cancel();

public slots:
    void performAction();

private:
    DialogsAddOn* m_addOn;
};
