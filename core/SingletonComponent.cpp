/*
 * Reports a service asked for before its setup: first the error line, then the hook when one is
 * installed.
 */
#include "core/SingletonComponent.h"

namespace qt::locator {

MissingServiceHook missingServiceHook = nullptr;

void reportMissing(const char* typeName) {
  std::string line = "[Locator] ";
  line += typeName;
  line += " was asked for but never set up by the application; a default one stands in.";
  Log::error(line);
  if (missingServiceHook) missingServiceHook(typeName);
}

}  // namespace qt::locator
