/*
 * Converts level and solution texts to structs and back, and holds the rule by which each triangle
 * type changes the running number. Reading a level is lenient per entry: a bad triangle is counted
 * and dropped, the others keep their file order, and the counts are logged after the loop. Reading
 * a solution is all or nothing. The level structs keep the type as plain text; redTypeFromLetter
 * turns it into the enum that redApplyType works on.
 */
#include "puzzles/red/rules/RedLevel.h"

#include <cmath>
#include <cstdio>

#include "platform/Json.h"
#include "platform/Log.h"
#include "puzzles/red/rules/RedMath.h"

namespace qt {

// The match is exact and case-sensitive: "E" or an empty text becomes a start, just like "s".
RedTriangleType redTypeFromLetter(const std::string& letter) {
  if (letter == "e") return RedTriangleType::End;
  if (letter == "p") return RedTriangleType::Plus;
  if (letter == "m") return RedTriangleType::Minus;
  if (letter == "q") return RedTriangleType::Swap;
  if (letter == "z") return RedTriangleType::Zero;
  return RedTriangleType::Start;
}

const char* redTypeLetter(RedTriangleType type) {
  switch (type) {
    case RedTriangleType::Start:
      return "s";
    case RedTriangleType::End:
      return "e";
    case RedTriangleType::Plus:
      return "p";
    case RedTriangleType::Minus:
      return "m";
    case RedTriangleType::Swap:
      return "q";
    case RedTriangleType::Zero:
      return "z";
  }
  return "s";
}

const char* redTypeName(RedTriangleType type) {
  switch (type) {
    case RedTriangleType::Start:
      return "start";
    case RedTriangleType::End:
      return "end";
    case RedTriangleType::Plus:
      return "plus";
    case RedTriangleType::Minus:
      return "minus";
    case RedTriangleType::Swap:
      return "swap";
    case RedTriangleType::Zero:
      return "zero";
  }
  return "start";
}

// Start and Zero ignore the incoming number, so whatever came before them is forgotten; the other
// types build on it. From 1, the types plus, swap, plus, swap give 2, -2, -1, 1.
int redApplyType(RedTriangleType type, int number) {
  switch (type) {
    case RedTriangleType::Start:
      return 1;
    case RedTriangleType::End:
      return number;
    case RedTriangleType::Plus:
      return number + 1;
    case RedTriangleType::Minus:
      return number - 1;
    case RedTriangleType::Swap:
      return -number;
    case RedTriangleType::Zero:
      return 0;
  }
  return number;
}

namespace {

bool sane(float v) { return std::isfinite(v) && std::fabs(v) <= RED_MAX_COORDINATE; }

void complain(const std::string& source, const std::string& what) {
  Log::error("[PuzzleRedEditor] " + source + ": " + what);
}

}  // namespace

TriangleSetupContainer parseTriangleSetupContainer(const std::string& text, const std::string& source) {
  TriangleSetupContainer out;
  const std::optional<Json> parsed = json::parse(text);
  if (!parsed || !parsed->is_object()) {
    complain(source, "not a JSON object; the board stays empty.");
    return out;
  }
  const auto list = parsed->find("triangles");
  // A missing list counts as an empty board and, unlike a list of the wrong type, is not logged.
  if (list == parsed->end()) return out;
  if (!list->is_array()) {
    complain(source, "\"triangles\" is not an array; the board stays empty.");
    return out;
  }
  size_t wrongType = 0, broken = 0, oddId = 0;
  const size_t total = list->size();
  out.triangles.reserve(std::min(total, static_cast<size_t>(RED_MAX_TRIANGLES)));
  for (const Json& entry : *list) {
    // The limit counts kept triangles, not entries read, so entries left out earlier do not use up
    // places.
    if (out.triangles.size() >= static_cast<size_t>(RED_MAX_TRIANGLES)) break;
    TriangleSetup t;
    try {
      // Thrown to land in the catch below, so an entry that is no object is counted together with
      // wrong field types.
      if (!entry.is_object()) throw JsonTypeError("not an object");
      json::readField(entry, "type", t.type);
      json::readField(entry, "p1x", t.p1x);
      json::readField(entry, "p1y", t.p1y);
      json::readField(entry, "p2x", t.p2x);
      json::readField(entry, "p2y", t.p2y);
      json::readField(entry, "p3x", t.p3x);
      json::readField(entry, "p3y", t.p3y);
    } catch (const JsonTypeError&) {
      ++wrongType;
      continue;
    }
    // Nothing reads the id, so one that is not an integer costs the
    // triangle nothing: it is kept as 0.
    try {
      json::readField(entry, "id", t.id);
    } catch (const JsonTypeError&) {
      t.id = 0;
      ++oddId;
    }
    // One bad coordinate drops the whole triangle. The limit itself still passes: 100000 is kept.
    if (!sane(t.p1x) || !sane(t.p1y) || !sane(t.p2x) || !sane(t.p2y) || !sane(t.p3x) || !sane(t.p3y)) {
      ++broken;
      continue;
    }
    // A triangle without area is still a triangle of the board: it keeps its
    // place in the file order that indices and the hit test follow.
    out.triangles.push_back(t);
  }
  if (wrongType) complain(source, std::to_string(wrongType) + " triangle(s) with wrong value types left out.");
  if (oddId) complain(source, std::to_string(oddId) + " triangle id(s) that are not integers kept as 0.");
  if (broken) complain(source, std::to_string(broken) + " triangle(s) with non-finite or huge coordinates left out.");
  // A long list alone does not mean a cut: of 20005 entries with 10 left out, 19995 are kept and
  // the limit is never reached. Hence the second test, that the board is full.
  if (total > static_cast<size_t>(RED_MAX_TRIANGLES) && out.triangles.size() == static_cast<size_t>(RED_MAX_TRIANGLES))
    complain(source,
             std::to_string(total) + " triangles; only the first " + std::to_string(RED_MAX_TRIANGLES) + " are used.");
  return out;
}

std::string triangleSetupContainerToJson(const TriangleSetupContainer& container) {
  std::string s = "{\n  \"triangles\": [\n";
  char coordinates[192];
  for (size_t i = 0; i < container.triangles.size(); ++i) {
    const TriangleSetup& t = container.triangles[i];
    // The type is any text a file gave: quoted and escaped as JSON, never cut.
    const std::string type = json::compact(Json(t.type));
    // Three decimals are written, and equal coordinates print the same digits, so vertices shared
    // exactly stay shared. Within RED_MAX_COORDINATE a number takes at most 11 characters
    // (-100000.000), which makes 118 with the labels and fits the buffer.
    std::snprintf(coordinates, sizeof coordinates,
                  "\"p1x\": %.3f, \"p1y\": %.3f, \"p2x\": %.3f, \"p2y\": %.3f, \"p3x\": %.3f, \"p3y\": %.3f",
                  static_cast<double>(t.p1x), static_cast<double>(t.p1y), static_cast<double>(t.p2x),
                  static_cast<double>(t.p2y), static_cast<double>(t.p3x), static_cast<double>(t.p3y));
    // The comma goes after every entry but the last, since JSON allows no trailing one.
    s += "    {\"type\": " + type + ", \"id\": " + std::to_string(t.id) + ", " + coordinates + "}" +
         (i + 1 < container.triangles.size() ? "," : "") + "\n";
  }
  s += "  ]\n}\n";
  return s;
}

std::string redLocationName(int universe, int world, int element) {
  char buf[32];
  // Two digits are a minimum width, not a cut: 1, 2, 13 gives "01_02_13", while 120 keeps its
  // three digits.
  std::snprintf(buf, sizeof buf, "%02d_%02d_%02d", universe, world, element);
  return buf;
}

bool parseRedSolution(const std::string& text, RedSolution& out) {
  const std::optional<Json> parsed = json::parse(text);
  // Fields are read into a local first and copied only once both have succeeded, so a rejected
  // text leaves the caller's solution as it was.
  RedSolution s;
  try {
    if (!parsed || !parsed->is_object()) throw JsonTypeError("not a JSON object");
    json::readField(*parsed, "path", s.path);
    json::readField(*parsed, "score", s.score);
  } catch (const JsonTypeError& e) {
    Log::error(std::string("[PuzzleRedSolution] Solution rejected: ") + e.what() + ".");
    return false;
  }
  out = s;
  return true;
}

std::string redSolutionToJson(const RedSolution& solution) {
  Json j = Json::object();
  // The keys have to match those parseRedSolution reads.
  j["score"] = solution.score;
  j["path"] = solution.path;
  return json::compact(j) + "\n";
}

}  // namespace qt
