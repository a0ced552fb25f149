// An XML string table, parsed and looked up as the game does.
#include "tests/fuzz/targets/FuzzMain.h"
#include "text/StringTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  std::string error;
  const auto entries = StringTables::parseTable(fuzz::bytes(data, size), error, "fuzz.xml");
  if (!entries) return 0;
  for (const XMLData& entry : *entries) (void)entry.getTranslation("German");
  return 0;
}
