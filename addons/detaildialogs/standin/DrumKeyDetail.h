/*
 * Declares a drum key detail form directly on DetailForm; its three overrides have empty bodies,
 * so connectMemAPI sends no signal here.
 */
#pragma once

#include "addons/detaildialogs/DetailForm.h"

// (frame helper) placeholder until the frame helper lands.
class DrumKeyDetail : public DetailForm {
    Q_OBJECT

public:
    explicit DrumKeyDetail(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                           Qt::WindowFlags fl = {});

public slots:
    void connectMemAPI() override;

protected slots:
    void languageChange() override;

protected:
    void init() override;
};
