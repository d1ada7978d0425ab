#pragma once

#include "addons/standins/TStandInExtensions.h"

#include <QToolBar>

class QToolButton;

// The application toolbar: store, compare and edit. Other windows find its
// buttons by object name.
class TAppToolBar : public QToolBar, public TStandInExtensions {
    Q_OBJECT
public:
    explicit TAppToolBar(TStandInAddOn& addOn);

private slots:
    void store();
    void compare(bool on);
    void edit();

private:
    QToolButton* addButton(const char* name, const QString& text);
};
