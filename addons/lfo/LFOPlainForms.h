#pragma once

#include "memapi/IMemAPI.h"

#include <QWidget>

// What tells the three plain forms apart: their class (the object name and
// the context of their caption), fixed size, caption and background picture.
struct LFOPlainFormLook {
    const char* className;
    int width;
    int height;
    const char* caption;
    const char* background;
};

// A window of its fixed size and caption over its painted background, with no
// controls: what the drum and plug-in controller-set windows and the User LFO
// window show until their forms are built. Nothing in it is bound, so the
// window template's binding finds nothing to do.
class LFOPlainForm : public QWidget {
    Q_OBJECT

public:
    virtual IMemAPI* memapi() const;

public slots:
    virtual void connectMemAPI();

protected:
    LFOPlainForm(QWidget* parent, const char* name, Qt::WindowFlags fl, const LFOPlainFormLook& look);
};
