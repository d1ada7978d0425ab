#pragma once

#include "addons/detaildialogs/EffectForm.h"

// The chorus of the voice being edited: its type and sixteen parameters on
// the first page, the return level, pan and send to the reverb on the second.
class Chorus : public EffectForm {
    Q_OBJECT

public:
    explicit Chorus(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});

protected slots:
    void languageChange() override;

protected:
    void init() override;
};
