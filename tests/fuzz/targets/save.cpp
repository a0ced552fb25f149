// The save file, read as at start-up: parse, overwrite a fresh record, write it back.
#include "platform/Json.h"
#include "progress/SaveData.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  const auto parsed = json::parse(fuzz::bytes(data, size));
  if (!parsed) return 0;
  SaveData loaded;
  try {
    loaded.overwriteFromJson(*parsed);
    loaded.progress.padToCapacity();
  } catch (const JsonTypeError&) {
    return 0;
  }
  loaded.settings.countLaunch();
  // The cursor getters clamp against what the file stored.
  loaded.CurrentUniverse();
  loaded.CurrentWorld();
  loaded.CurrentElement();
  const auto again = json::parse(loaded.SaveToString());
  if (!again) __builtin_trap();  // what we write must read back
  return 0;
}
