#pragma once
// JSON for plain records: ordered output (fields in declaration order) and
// strict reading over an existing record — a missing key keeps the field, an
// unknown key is ignored, a wrong type throws JsonTypeError.
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/JsonDepth.h"

namespace qt {

using Json = nlohmann::ordered_json;

struct JsonTypeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace json {

// Text that leaves the game: bytes in strings that are not UTF-8 (a path,
// a script line, a damaged table) are written as U+FFFD, never thrown on.
// Four-space indentation, one member or array item per line.
std::string pretty(const Json& value);
// The same on one line.
std::string compact(const Json& value);
// Nothing when the text is not JSON or nests too deep.
std::optional<Json> parse(const std::string& text);

void readValue(const Json& j, bool& out);
void readValue(const Json& j, int& out);
void readValue(const Json& j, float& out);
void readValue(const Json& j, double& out);
void readValue(const Json& j, std::string& out);

template <typename T>
void readValue(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) throw JsonTypeError("expected an array");
  std::vector<T> values(j.size());
  for (size_t i = 0; i < j.size(); ++i) readValue(j[i], values[i]);
  out = std::move(values);
}

// Reads `key` of `object` over `field` if present.
template <typename T>
void readField(const Json& object, const char* key, T& field) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  try {
    readValue(*it, field);
  } catch (const JsonTypeError& e) {
    throw JsonTypeError(std::string(key) + ": " + e.what());
  }
}

}  // namespace json
}  // namespace qt
