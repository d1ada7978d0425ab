#pragma once

#include "addons/lfo/LFOPlainForms.h"

// The user LFO's steps (editor 4).
class userLFO : public LFOPlainForm {
    Q_OBJECT

public:
    explicit userLFO(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
};
