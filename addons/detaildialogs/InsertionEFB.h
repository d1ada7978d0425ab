#pragma once

#include "addons/detaildialogs/EffectForm.h"

// The second insertion effect of the voice being edited, laid out as the
// first one, on the second insertion block.
class InsertionEFB : public EffectForm {
    Q_OBJECT

public:
    explicit InsertionEFB(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                          Qt::WindowFlags fl = {});

protected slots:
    void languageChange() override;

protected:
    void init() override;
};
