#pragma once
// The authored definition of one sound key: its clips, mixer channel and how
// pitch and volume vary from play to play. Stored as "Sound/Setups/<key>.json".
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace qt {

enum class PitchMode : int { Fixed = 0, Halftones = 1, Range = 2 };
enum class VolumeMode : int { Fixed = 0, Range = 1 };

// Mixer channels the definitions name; the mixer is the audio platform's.
namespace SoundChannels {
inline constexpr const char* SFX = "SFX";
inline constexpr const char* GAME_AMBIENT = "GameAmbient";
inline constexpr const char* ELEMENT_AMBIENT = "ElementAmbient";
inline constexpr const char* REVERB = "Reverb";
}  // namespace SoundChannels

struct SoundSetup {
  // The asset name, which is the sound's key; not stored inside the asset.
  std::string name;

  std::string channel;
  // Resource paths of the variants, e.g. "Sound/Clips/MoonStart_0".
  std::vector<std::string> clips;
  PitchMode pitchMode = PitchMode::Fixed;
  float pitchFixed = 1.0f;
  bool halftonesRandom = true;
  int halftonesVariations = 11;
  Vector2 pitchRange{0.9f, 1.2f};
  VolumeMode volumeMode = VolumeMode::Fixed;
  float volumeFixed = 0.5f;
  Vector2 volumeRange{0.1f, 0.3f};
  bool isAmbientLoop = false;
  float ambientFadeInSeconds = 4.0f;
  float ambientFadeOutSeconds = 2.0f;

  bool operator==(const SoundSetup&) const = default;
};

inline const char* toString(PitchMode mode) {
  switch (mode) {
    case PitchMode::Halftones:
      return "Halftones";
    case PitchMode::Range:
      return "Range";
    case PitchMode::Fixed:
      break;
  }
  return "Fixed";
}

inline const char* toString(VolumeMode mode) { return mode == VolumeMode::Range ? "Range" : "Fixed"; }

// The shortest decimal that reads back as the same float, so that 0.95f is
// written as 0.95 and not as its double expansion.
inline double shortestDecimal(float v) {
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    const double back = std::strtod(text, nullptr);
    if (static_cast<float>(back) == v) return back;
  }
  return v;
}

// Fields in declaration order; modes by name, vectors as {"x", "y"}. Inline so
// the sound synthesiser can write definitions without the game library.
inline nlohmann::ordered_json toJson(const SoundSetup& setup) {
  const auto number = [](float v) { return shortestDecimal(v); };
  const auto vector2 = [&](const Vector2& v) {
    nlohmann::ordered_json j;
    j["x"] = number(v.x);
    j["y"] = number(v.y);
    return j;
  };
  nlohmann::ordered_json j;
  j["channel"] = setup.channel;
  j["clips"] = setup.clips;
  j["pitchMode"] = toString(setup.pitchMode);
  j["pitchFixed"] = number(setup.pitchFixed);
  j["halftonesRandom"] = setup.halftonesRandom;
  j["halftonesVariations"] = setup.halftonesVariations;
  j["pitchRange"] = vector2(setup.pitchRange);
  j["volumeMode"] = toString(setup.volumeMode);
  j["volumeFixed"] = number(setup.volumeFixed);
  j["volumeRange"] = vector2(setup.volumeRange);
  j["isAmbientLoop"] = setup.isAmbientLoop;
  j["ambientFadeInSeconds"] = number(setup.ambientFadeInSeconds);
  j["ambientFadeOutSeconds"] = number(setup.ambientFadeOutSeconds);
  return j;
}

// Reads a definition named `name` from JSON text. Missing fields keep their
// defaults; modes may be given by name or number, vectors as {"x","y"} or
// [x, y]. Text that is not a JSON object, or a field of the wrong type, logs
// one "[SoundSetup] ..." line and gives nothing. A number beyond what can be
// played (scale steps 1 to 11, pitch 0.01 to 16, volume 0 to 1, fades 0 to
// 600 s) is brought to the nearest bound with a warning.
std::optional<SoundSetup> readSoundSetup(const std::string& name, const std::string& text);

}  // namespace qt
