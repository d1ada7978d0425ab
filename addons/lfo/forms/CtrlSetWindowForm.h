#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <span>

// The form of one voice kind's controller-set window as data, as the window's
// base builds it.
struct CtrlSetFormTables {
    // The window's class: its default object name and the context of its
    // translations.
    const char* className;
    int width;
    int height;
    const char* background;
    const char* caption;
    std::span<const FormKindDefaults> kindDefaults;
    std::span<const FormPalette> palettes;
    std::span<const FormRow> rows;
    // What the window changes once the form stands.
    std::span<const FormInitAdjustment> initAdjustments;
    FormNameList tabChain;
};
