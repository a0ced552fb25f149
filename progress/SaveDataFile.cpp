// The record as the save file's text: writing it, and reading a file over it.
#include <algorithm>

#include "platform/Json.h"
#include "platform/Log.h"
#include "progress/SaveData.h"

namespace qt {

namespace {
void readBools(const Json& object, const char* key, std::vector<bool>& field) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_array()) throw JsonTypeError(std::string(key) + ": expected an array");
  std::vector<bool> values;
  for (const auto& v : *it) {
    if (!v.is_boolean()) throw JsonTypeError(std::string(key) + ": expected booleans");
    values.push_back(v.get<bool>());
  }
  field = std::move(values);
}
}  // namespace

Json SaveData::toJson() const {
  Json j = Json::object();
  j["universeAvailable"] = universeAvailable;
  j["skyAvailable"] = skyAvailable;
  j["skyPopupDone"] = skyPopupDone;
  settings.writeTo(j);
  Json universes = Json::array();
  for (const auto& universe : saveUniverses) {
    Json worlds = Json::array();
    for (const auto& world : universe.saveWorlds) {
      Json elements = Json::array();
      for (const auto p : world.saveElements) elements.push_back(static_cast<int>(p));
      Json w = Json::object();
      w["saveElements"] = std::move(elements);
      worlds.push_back(std::move(w));
    }
    Json u = Json::object();
    u["saveWorlds"] = std::move(worlds);
    universes.push_back(std::move(u));
  }
  j["saveUniverses"] = std::move(universes);
  return j;
}

// Every field toJson writes, and only those.
bool SaveData::sameSavedFields(const SaveData& o) const {
  return universeAvailable == o.universeAvailable && skyAvailable == o.skyAvailable && skyPopupDone == o.skyPopupDone &&
         settings == o.settings && saveUniverses == o.saveUniverses;
}

std::string SaveData::SaveToString() const { return json::pretty(toJson()); }

// A progress value outside locked..perfected would make an element that can
// never unlock: it is taken to the nearest valid value.
Element::Progress SaveData::clampedProgress(int value) {
  const int lowest = static_cast<int>(Element::Progress::Locked);
  const int highest = static_cast<int>(Element::Progress::Perfected);
  if (value >= lowest && value <= highest) return static_cast<Element::Progress>(value);
  const int clamped = std::clamp(value, lowest, highest);
  Log::warning("[SaveData] The save file holds progress " + std::to_string(value) + "; it is read as " +
               progressName(static_cast<Element::Progress>(clamped)) + ".");
  return static_cast<Element::Progress>(clamped);
}

void SaveData::overwriteFromJson(const Json& j) {
  if (!j.is_object()) throw JsonTypeError("the save file is not a JSON object");
  readBools(j, "universeAvailable", universeAvailable);
  readBools(j, "skyAvailable", skyAvailable);
  readBools(j, "skyPopupDone", skyPopupDone);
  settings.readFrom(j);

  const auto universes = j.find("saveUniverses");
  if (universes == j.end()) return;
  if (!universes->is_array()) throw JsonTypeError("saveUniverses: expected an array");
  std::vector<SaveUniverse> loaded;
  for (const auto& u : *universes) {
    if (!u.is_object()) throw JsonTypeError("saveUniverses: expected objects");
    SaveUniverse universe;
    if (const auto worlds = u.find("saveWorlds"); worlds != u.end()) {
      if (!worlds->is_array()) throw JsonTypeError("saveWorlds: expected an array");
      for (const auto& w : *worlds) {
        if (!w.is_object()) throw JsonTypeError("saveWorlds: expected objects");
        SaveWorld world;
        std::vector<int> values;
        json::readField(w, "saveElements", values);
        for (int v : values) world.saveElements.push_back(clampedProgress(v));
        universe.saveWorlds.push_back(std::move(world));
      }
    }
    loaded.push_back(std::move(universe));
  }
  saveUniverses = std::move(loaded);
}

}  // namespace qt
