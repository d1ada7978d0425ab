#pragma once

#include "addons/detaildialogs/EffectForm.h"

// The first insertion effect of the voice being edited: its type and the
// sixteen parameters of the effect block, drawn for a normal voice; the
// window frame's population helper rewrites the addresses for the others.
class InsertionEFA : public EffectForm {
    Q_OBJECT

public:
    explicit InsertionEFA(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                          Qt::WindowFlags fl = {});

protected slots:
    void languageChange() override;

protected:
    void init() override;
};
