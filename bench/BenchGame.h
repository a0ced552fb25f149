#pragma once
// The whole game, headless, for benchmarks that measure a real face.
#include <string>

#include "app/GameScene.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"

namespace qt::bench {

inline void setupGame(Scene& scene, const std::string& saveDir) {
  Log::setEchoToStderr(false);
  LaunchOptions o;
  o.headless = true;
  o.width = 1080;
  o.height = 1920;
  o.saveDir = saveDir;
  o.assetsDir = QT_ASSETS_DIR;
  Application::setupForTests(o);
  buildGameScene(scene);
  SaveData::runtime.settings.swipeTutorialDone = true;
}

}  // namespace qt::bench
