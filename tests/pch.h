#pragma once

// Added to the game's precompiled header for the tests alone: nearly every test file reads the test framework, which
// took a quarter of each file's time when each file parsed it anew.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
