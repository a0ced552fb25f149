// One story page file.
#include "narrative/NarrativePage.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qt::NarrativePageResult r = qt::parseNarrativePage(qt::fuzz::bytes(data, size));
  // A page either reads or says why not.
  if (!r && r.error.empty()) __builtin_trap();
  return 0;
}
