#pragma once

#include "addons/shared/FormTable.h"

class FormBuilder;

// Hides the named controls of a built form and takes each out of whatever
// layout holds it, so the rows left behind share its room.
void hideOutOfLayout(const FormBuilder& form, FormNameList names);
