#include "audio/SoundSetup.h"

#include "platform/Json.h"
#include "platform/Log.h"

namespace qt {

namespace {

void readVector2(const Json& object, const char* key, Vector2& field) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  const Json& j = *it;
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    field = {j[0].get<float>(), j[1].get<float>()};
    return;
  }
  if (j.is_object()) {
    Vector2 v = field;
    try {
      json::readField(j, "x", v.x);
      json::readField(j, "y", v.y);
    } catch (const JsonTypeError& e) {
      throw JsonTypeError(std::string(key) + "." + e.what());
    }
    field = v;
    return;
  }
  throw JsonTypeError(std::string(key) + ": expected {\"x\", \"y\"} or a pair of numbers");
}

template <typename Mode>
void readMode(const Json& object, const char* key, Mode& field, int count) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  const Json& j = *it;
  if (j.is_number_integer()) {
    const auto v = j.get<int64_t>();
    if (v >= 0 && v < count) {
      field = static_cast<Mode>(v);
      return;
    }
  } else if (j.is_string()) {
    for (int i = 0; i < count; ++i) {
      if (j.get<std::string>() == toString(static_cast<Mode>(i))) {
        field = static_cast<Mode>(i);
        return;
      }
    }
  }
  throw JsonTypeError(std::string(key) + ": unknown mode " + json::compact(j));
}

}  // namespace

std::optional<SoundSetup> readSoundSetup(const std::string& name, const std::string& text) {
  const auto parsed = json::parse(text);
  if (!parsed || !parsed->is_object()) {
    Log::error("[SoundSetup] " + name + ": not a JSON object.");
    return std::nullopt;
  }
  const Json& j = *parsed;
  SoundSetup setup;
  setup.name = name;
  try {
    json::readField(j, "channel", setup.channel);
    json::readField(j, "clips", setup.clips);
    readMode(j, "pitchMode", setup.pitchMode, 3);
    json::readField(j, "pitchFixed", setup.pitchFixed);
    json::readField(j, "halftonesRandom", setup.halftonesRandom);
    json::readField(j, "halftonesVariations", setup.halftonesVariations);
    readVector2(j, "pitchRange", setup.pitchRange);
    readMode(j, "volumeMode", setup.volumeMode, 2);
    json::readField(j, "volumeFixed", setup.volumeFixed);
    readVector2(j, "volumeRange", setup.volumeRange);
    json::readField(j, "isAmbientLoop", setup.isAmbientLoop);
    json::readField(j, "ambientFadeInSeconds", setup.ambientFadeInSeconds);
    json::readField(j, "ambientFadeOutSeconds", setup.ambientFadeOutSeconds);
  } catch (const JsonTypeError& e) {
    Log::error("[SoundSetup] " + name + ": " + e.what());
    return std::nullopt;
  }
  return setup;
}

}  // namespace qt
