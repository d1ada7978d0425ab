#pragma once

#include "addons/detaildialogs/EffectForm.h"

// The reverb of the voice being edited: its type and sixteen parameters on
// the first page, the return level and pan on the second.
class Reverb : public EffectForm {
    Q_OBJECT

public:
    explicit Reverb(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});

protected slots:
    void languageChange() override;

protected:
    void init() override;
};
