#include "tests/core/remote/SurfaceHub.h"

#include <gtest/gtest.h>
