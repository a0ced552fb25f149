// A test fails when the code under test asks for a service of the application
// root that nothing set up: the default that stands in for it in the game
// would hide the wiring fault.
#include <gtest/gtest.h>

#include "core/SingletonComponent.h"

namespace {

const bool installed = [] {
  qt::locator::missingServiceHook = [](const char* typeName) {
    ADD_FAILURE() << "[Locator] " << typeName << " was asked for but never set up";
  };
  return true;
}();

}  // namespace
