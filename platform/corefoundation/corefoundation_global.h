#pragma once

#define COREFOUNDATION_EXPORT __attribute__((visibility("default")))
