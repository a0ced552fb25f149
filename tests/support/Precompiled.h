#pragma once
// Parsed once for every test file: the test framework, the JSON reader and the
// standard headers most tests use. Only headers that do not depend on the
// game, so that no test sees a name it did not include itself from the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
