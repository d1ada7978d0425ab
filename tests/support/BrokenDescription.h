#pragma once

#include <QString>

// A description folder whose main description is not one: a model built from
// it stays incomplete.
inline const QString kBrokenDescriptionFolder =
    QStringLiteral(VORN_TEST_SOURCE_DIR "/support/fixtures/BrokenDescription/");
