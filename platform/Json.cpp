/*
 * Checks, parses, prints and type-checks JSON. The parser scans the raw text for nesting first and
 * builds a value only if that passes. The readValue overloads test the type before they assign, so
 * a read that fails its check leaves the target field as it was.
 */
#include "platform/Json.h"

#include <cmath>
#include <limits>

#include "platform/Log.h"

namespace qt {

bool jsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and let later brackets count.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[]]" passes and "[[[" fails at its third bracket.
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer must not take the depth below zero, or later openers could nest past the
      // limit.
      --depth;
    }
  }
  return true;
}

namespace json {

std::string pretty(const Json& value) { return value.dump(4, ' ', false, Json::error_handler_t::replace); }

std::string compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> parse(const std::string& text) {
  if (!jsonDepthWithin(text)) {
    Log::warning("[Json] The text nests deeper than " + std::to_string(kMaxJsonDepth) +
                 " levels; it is taken as broken.");
    return std::nullopt;
  }
  // The false turns exceptions off: bad text gives a discarded value instead of a throw.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

void readValue(const Json& j, bool& out) {
  if (!j.is_boolean()) throw JsonTypeError("expected a boolean");
  out = j.get<bool>();
}

void readValue(const Json& j, int& out) {
  // 3.0 is stored as a floating-point number, so it is refused here.
  if (!j.is_number_integer()) throw JsonTypeError("expected an integer");
  const auto v = j.get<int64_t>();
  // 3000000000 fits int64_t but not int; it throws rather than being cut down by the cast.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw JsonTypeError("integer out of range");
  out = static_cast<int>(v);
}

void readValue(const Json& j, float& out) {
  if (!j.is_number()) throw JsonTypeError("expected a number");
  out = j.get<float>();
}

void readValue(const Json& j, double& out) {
  if (!j.is_number()) throw JsonTypeError("expected a number");
  out = j.get<double>();
}

void readValue(const Json& j, std::string& out) {
  if (!j.is_string()) throw JsonTypeError("expected a string");
  out = j.get<std::string>();
}

}  // namespace json
}  // namespace qt
