/*
 * Declares an element detail form directly on DetailForm, with empty overrides; it holds no
 * element number and so selects no channel.
 */
#pragma once

#include "addons/detaildialogs/DetailForm.h"

// (frame helper) placeholder until the frame helper lands.
class ELDetail : public DetailForm {
    Q_OBJECT

public:
    explicit ELDetail(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                      Qt::WindowFlags fl = {});

public slots:
    void connectMemAPI() override;

protected slots:
    void languageChange() override;

protected:
    void init() override;
};
