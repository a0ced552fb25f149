// The universe index and the worlds it names, read from an assets folder
// whose Content/universes.json is the input (the worlds are the shipped ones).
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "progress/ContentLoader.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  static const std::string root = [] {
    const auto folder = std::filesystem::temp_directory_path() / ("qt-fuzz-universes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Content" / "universe_0");
    for (const char* name : {"world_00.json", "world_01.json", "sky.json"})
      std::ofstream(folder / "Content" / "universe_0" / name)
          << R"({"type": 0, "nameKey": "world_fuzz", "elements": [{"type": 1}]})";
    return folder.string();
  }();
  std::ofstream(root + "/Content/universes.json", std::ios::trunc | std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Resources::setAssetsRoot(root);
  Scene scene;
  ContentLoader::load(scene);
  return 0;
}
