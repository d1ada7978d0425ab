#pragma once

#define CARBON_EXPORT __attribute__((visibility("default")))
