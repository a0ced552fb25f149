/*
 * Gives a test a private save folder and headless services, and removes the folder when the
 * environment goes out of scope. The constructor creates the folder before it hands the path to
 * the application setup.
 */
#pragma once
// A fresh scene, services and data folder for one test.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace qt::test {

inline std::string makeTempFolder(const std::string& name) {
  static int counter = 0;
  const auto base = std::filesystem::temp_directory_path() /
                    ("qt-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process id and counter keep names apart; a leftover from an earlier process with the same id
  // is cleared.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base.string();
}

struct TestEnvironment {
  explicit TestEnvironment(const std::string& name, int width = 1080, int height = 1920, float dpi = 420) {
    dataFolder = makeTempFolder(name);
    LaunchOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.dpi = dpi;
    o.saveDir = dataFolder;
#ifdef QT_ASSETS_DIR
    o.assetsDir = QT_ASSETS_DIR;
#endif
    Application::setupForTests(o);
    Input::reset();
    // The fixed seed makes random choices repeat from run to run.
    Random::seed(1234);
  }
  ~TestEnvironment() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(dataFolder, ec);
  }
  std::string dataFolder;
};

// Steps `frames` frames of 1/60 s.
inline void stepFrames(Scene& scene, int frames, float dt = 1.0f / 60.0f) {
  for (int i = 0; i < frames; ++i) scene.step(dt);
}

}  // namespace qt::test
