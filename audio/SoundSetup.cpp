/*
 * Turns the JSON text of one sound definition into a SoundSetup, or into nothing. The field
 * readers overwrite a default only when their key is present and throw JsonTypeError on a value of
 * the wrong form, which readSoundSetup catches once for the whole definition. Numbers of the right
 * type but out of range are not errors: they are pulled into range after all fields have been
 * read.
 */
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
    // Works on a copy, so a missing component keeps its default and a failure in y does not leave
    // x half applied. For pitchRange, {"y": 1.5} gives 0.9 and 1.5.
    Vector2 v = field;
    try {
      json::readField(j, "x", v.x);
      json::readField(j, "y", v.y);
    } catch (const JsonTypeError& e) {
      // Rethrown with the outer key in front, so that the logged line tells which vector the
      // component belongs to.
      throw JsonTypeError(std::string(key) + "." + e.what());
    }
    field = v;
    return;
  }
  throw JsonTypeError(std::string(key) + ": expected {\"x\", \"y\"} or a pair of numbers");
}

// `count` must equal the number of enumerators, which must run from 0 without gaps, as both the
// number and the name branch cast plain indices to Mode.
template <typename Mode>
void readMode(const Json& object, const char* key, Mode& field, int count) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  const Json& j = *it;
  if (j.is_number_integer()) {
    // Read as 64 bits so that the range test sees the real number; 4294967297 cut to 32 bits would
    // pass as mode 1.
    const auto v = j.get<int64_t>();
    if (v >= 0 && v < count) {
      field = static_cast<Mode>(v);
      return;
    }
  } else if (j.is_string()) {
    for (int i = 0; i < count; ++i) {
      // Names match exactly, including case. An unmatched name, an integer out of range or a value
      // such as 1.0 falls through to the throw below.
      if (j.get<std::string>() == toString(static_cast<Mode>(i))) {
        field = static_cast<Mode>(i);
        return;
      }
    }
  }
  throw JsonTypeError(std::string(key) + ": unknown mode " + json::compact(j));
}

// Keeps an authored number within what the sound rules can use, with one
// warning naming the value and what is used instead.
template <typename T>
void bound(const std::string& name, const char* key, T& value, T lo, T hi) {
  const T used = value >= lo ? (value <= hi ? value : hi) : lo;  // a NaN goes to lo
  // A NaN does not return here, as it equals nothing, so it is reported and replaced like other
  // bad values.
  if (used == value) return;
  Log::warning("[SoundSetup] " + name + ": " + key + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
               " to " + std::to_string(hi) + "; " + std::to_string(used) + " is used.");
  value = used;
}

// The scale has eleven steps; the stepping walk turns at the last one in use.
constexpr int kScaleSteps = 11;
// What an audio player can play: the pitch a factor of the clip's own, the
// volume a share of the channel's, a fade a time in seconds (0 is a cut).
constexpr float kPitchLow = 0.01f, kPitchHigh = 16.0f, kLongestFade = 600.0f;

void boundNumbers(SoundSetup& s) {
  // Eleven variations use steps 0 to 10, the part of the scale that getPentatonic maps without
  // folding, so a larger count would only repeat steps.
  bound(s.name, "halftonesVariations", s.halftonesVariations, 1, kScaleSteps);
  bound(s.name, "pitchFixed", s.pitchFixed, kPitchLow, kPitchHigh);
  bound(s.name, "pitchRange.x", s.pitchRange.x, kPitchLow, kPitchHigh);
  bound(s.name, "pitchRange.y", s.pitchRange.y, kPitchLow, kPitchHigh);
  bound(s.name, "volumeFixed", s.volumeFixed, 0.0f, 1.0f);
  // The two ends of a range are bounded separately; their order is not checked.
  bound(s.name, "volumeRange.x", s.volumeRange.x, 0.0f, 1.0f);
  bound(s.name, "volumeRange.y", s.volumeRange.y, 0.0f, 1.0f);
  bound(s.name, "ambientFadeInSeconds", s.ambientFadeInSeconds, 0.0f, kLongestFade);
  bound(s.name, "ambientFadeOutSeconds", s.ambientFadeOutSeconds, 0.0f, kLongestFade);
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
  // The first field of a wrong type ends the reading, and the partly filled setup is dropped.
  try {
    json::readField(j, "channel", setup.channel);
    json::readField(j, "clips", setup.clips);
    // The 3 here and the 2 for volumeMode are the enumerator counts; a new mode needs a higher
    // count and its own name in toString.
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
  boundNumbers(setup);
  return setup;
}

}  // namespace qt
