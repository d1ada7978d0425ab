#pragma once

// (forms helper) placeholder: the first page shared by the four effect forms.
