#include "audio/SoundManager.h"

#include "platform/Resources.h"
#include "platform/Time.h"

namespace qt {

void SoundManager::onCreate() {
  std::vector<SoundBank::Asset> assets;
  for (const std::string& path : Resources::listFolder("Sound/Setups", ".json")) {
    if (auto text = Resources::loadText(path)) assets.emplace_back(path.substr(path.find_last_of('/') + 1), *text);
  }
  bank_.load(assets, nullptr);
}

void SoundManager::onUpdate() { bank_.updateAmbience(Time::deltaTime()); }

}  // namespace qt
