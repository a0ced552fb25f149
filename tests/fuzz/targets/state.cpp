// The --state writer over the running game, whose log and every text on
// screen carry the input's bytes (as a bad argument, script line, folder name
// or string table would bring them): what it writes must read back as JSON
// and keep every line that was UTF-8 as it was.
#include <cstdlib>

#include "app/GameScene.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/text/TextMesh.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  static const GameHooks hooks = gameHooks();
  static Scene* game = [] {
    LaunchOptions options = Application::options();
    char folder[] = "/tmp/qt-fuzz-state-XXXXXX";  // the game's own data folder
    options.saveDir = mkdtemp(folder) ? folder : "/tmp";
    options.assetsDir = QT_ASSETS_DIR;
    options.width = 540;
    options.height = 960;
    Application::setupForTests(options);
    auto* scene = new Scene;  // lives as long as the process, as the game's does
    buildGameScene(*scene);
    for (int i = 0; i < 90; ++i) scene->step(1.0f / 60.0f);
    return scene;
  }();
  const std::string bytes = fuzz::bytes(data, size);
  for (TextRenderer* text : game->findAll<TextRenderer>()) text->text = bytes;
  game->step(1.0f / 60.0f);
  Log::info(bytes);

  const auto back = json::parse(Application::stateText(hooks, *game));
  if (!back || !back->is_object() || !back->contains("log") || !(*back)["log"].is_array()) __builtin_trap();
  bool wellFormed = true;
  try {
    (void)Json(bytes).dump();  // the strict writer throws on what is not UTF-8
  } catch (const Json::type_error&) {
    wellFormed = false;
  }
  if (!wellFormed) return 0;
  for (const Json& line : (*back)["log"])
    if (line.is_string() && line.get<std::string>() == "info: " + bytes) return 0;
  __builtin_trap();  // a line the writer had no reason to change went missing
}
