// One world file of the content.
#include "platform/Json.h"
#include "platform/Scene.h"
#include "progress/ContentLoader.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  const auto parsed = json::parse(fuzz::bytes(data, size));
  // Input that is not JSON ends here; readWorld gets parsed values only.
  if (!parsed) return 0;
  Scene scene;
  // readWorld fills an existing WorldEditor, so one is attached first.
  auto* world = scene.createObject("world")->addComponent<WorldEditor>();
  ContentLoader::readWorld(*parsed, *world, "fuzz");
  return 0;
}
