// A black solution file.
#include "puzzles/black/rules/BlackLevel.h"
#include "tests/fuzz/targets/FuzzMain.h"

// Parses the input and drops the result, so only a crash inside the parser fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qt::parseBlackSolution(qt::fuzz::bytes(data, size));
  return 0;
}
