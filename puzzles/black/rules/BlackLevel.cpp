/*
 * Turns JSON text into checked level and solution structs, and writes a solution back as text.
 * Both parsers test nesting depth on the raw text, parse without exceptions and then check field
 * by field, stopping at the first fault with one logged reason. For a level the moons are read
 * before the ideal score and the dancers are checked, because both checks need the moon count.
 * Level checks share one result object that is filled in place, so a failed result may still carry
 * the fields read before the fault.
 */
#include "puzzles/black/rules/BlackLevel.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/JsonDepth.h"
#include "platform/Log.h"

namespace qt {
namespace {

using nlohmann::json;

// More drops than this would not fit on a face; a larger number is a typo.
constexpr int MAX_DROPCOUNT = 99;

// The fallback applies when the key is absent. A key that is present with another type fails
// instead, so 2.0, "2" and null are refused rather than replaced by the fallback.
bool readInt(const json& object, const char* key, int fallback, int& out) {
  const auto it = object.find(key);
  if (it == object.end()) {
    out = fallback;
    return true;
  }
  if (!it->is_number_integer()) return false;
  out = it->get<int>();
  return true;
}

// JSON numbers are read as double and can exceed float range: 1e39 becomes infinity in the float,
// and the finite test turns it away. The out value may already be overwritten when this answers
// false.
bool readVector2(const json& value, Vector2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

// Collects one level in result_. Nothing resets that member, so each text needs a reader of its
// own, which parseBlackLevel provides by building a temporary.
class LevelReader {
 public:
  BlackLevelResult read(const std::string& jsonText) {
    if (!jsonDepthWithin(jsonText)) return fail("level text nests too deep");
    // With exceptions switched off, malformed text comes back as a discarded value, which has to
    // be tested before any other access.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) return fail("level text is not valid JSON");
    if (!root.is_object()) return fail("level is not a JSON object");

    // The fallback of 0 would be refused by the range test below as well; asking first gives a
    // missing key its own reason.
    if (!root.contains("idealPuzzleScore")) return fail("idealPuzzleScore is missing");
    if (!readInt(root, "idealPuzzleScore", 0, result_.level.idealPuzzleScore) || result_.level.idealPuzzleScore < 1)
      return fail("idealPuzzleScore must be a whole number of at least 1");

    if (const auto it = root.find("widthFactor"); it != root.end()) {
      // The comparison is made after the conversion to float, so a tiny number such as 1e-50,
      // which rounds to 0.0f, is refused although the text holds a positive value.
      if (!it->is_number() || !(it->get<float>() > 0.0f)) return fail("widthFactor must be a positive number");
      result_.level.widthFactor = it->get<float>();
    }
    if (const auto it = root.find("tutorialText"); it != root.end()) {
      if (!it->is_string()) return fail("tutorialText must be a string");
      result_.level.tutorialText = it->get<std::string>();
    }
    // Has to come before the score limit and the dancers, which both compare against the number of
    // moons read here. The helpers have already stored their reason when they answer false, so
    // result_ is returned as it stands.
    if (!readMoons(root)) return result_;
    // A score counts start moons, so no board can need more than its moons;
    // a larger ideal score is a typo (and would size the score row by it).
    if (const auto moonCount = result_.level.moons.size();
        static_cast<size_t>(result_.level.idealPuzzleScore) > moonCount)
      return fail("idealPuzzleScore " + std::to_string(result_.level.idealPuzzleScore) + " is more than its " +
                  std::to_string(moonCount) + " moons allow");
    if (!readDancers(root)) return result_;
    if (!readTutorialLines(root)) return result_;
    result_.ok = true;
    return result_;
  }

 private:
  // A moon's place in the array is its index, which dancers, tutorial lines and solution steps
  // refer to, so the order of the entries must be kept. A missing dropCount means 1, and 0 is
  // allowed.
  bool readMoons(const json& root) {
    const auto it = root.find("moons");
    if (it == root.end() || !it->is_array() || it->empty()) return failed("moons must be a non-empty array");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& entry = (*it)[i];
      BlackLevelMoon moon;
      if (!entry.is_object() || !entry.contains("position") || !readVector2(entry["position"], moon.position))
        return failed("moon " + std::to_string(i) + " needs a position [x, y]");
      if (!readInt(entry, "dropCount", 1, moon.dropCount) || moon.dropCount < 0 || moon.dropCount > MAX_DROPCOUNT)
        return failed("moon " + std::to_string(i) + " has a bad dropCount");
      result_.level.moons.push_back(moon);
    }
    return true;
  }

  // The list is optional. Both ends must be authored moons: with three moons the indices 0 to 2
  // pass, while 3, the ocean's index on the board, is refused.
  bool readDancers(const json& root) {
    const auto it = root.find("dancers");
    if (it == root.end()) return true;
    if (!it->is_array()) return failed("dancers must be an array");
    const int moonCount = static_cast<int>(result_.level.moons.size());
    for (size_t i = 0; i < it->size(); ++i) {
      const json& entry = (*it)[i];
      BlackLevelDancer dancer;
      const std::string name = "dancer " + std::to_string(i);
      // A missing key reads as -1 and passes this test; the range test below then refuses it. A
      // value of the wrong type fails here.
      if (!entry.is_object() || !readInt(entry, "startMoon", -1, dancer.startMoon) ||
          !readInt(entry, "endMoon", -1, dancer.endMoon))
        return failed(name + " needs startMoon and endMoon");
      if (dancer.startMoon < 0 || dancer.startMoon >= moonCount || dancer.endMoon < 0 || dancer.endMoon >= moonCount)
        return failed(name + " names a moon that does not exist");
      if (!readInt(entry, "dropCount", 1, dancer.dropCount) || dancer.dropCount < 0 || dancer.dropCount > MAX_DROPCOUNT)
        return failed(name + " has a bad dropCount");
      result_.level.dancers.push_back(dancer);
    }
    return true;
  }

  // The list is optional, and startStar is required in each entry. A left out endStar becomes -1,
  // which lies outside the moons and therefore means the ocean.
  bool readTutorialLines(const json& root) {
    const auto it = root.find("tutorialLines");
    if (it == root.end()) return true;
    if (!it->is_array()) return failed("tutorialLines must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& entry = (*it)[i];
      BlackLevelTutorialLine line;
      if (!entry.is_object() || !entry.contains("startStar") || !readInt(entry, "startStar", 0, line.startStar) ||
          !readInt(entry, "endStar", -1, line.endStar))
        return failed("tutorial line " + std::to_string(i) + " needs whole-number startStar and endStar");
      result_.level.tutorialLines.push_back(line);
    }
    return true;
  }

  // Lets the bool helpers store a reason and stop in one statement; the copy that fail returns is
  // dropped because read hands out result_ itself.
  bool failed(const std::string& reason) {
    fail(reason);
    return false;
  }

  BlackLevelResult fail(const std::string& reason) {
    Log::error("[PuzzleBlackEditor] Level rejected: " + reason + ".");
    result_.ok = false;
    result_.error = reason;
    return result_;
  }

  BlackLevelResult result_;
};

// Starts from an empty result, so the steps read before the fault are not passed on.
BlackSolutionResult failSolution(const std::string& reason) {
  Log::error("[PuzzleBlackSolution] Solution rejected: " + reason + ".");
  BlackSolutionResult result;
  result.error = reason;
  return result;
}

}  // namespace

BlackLevelResult parseBlackLevel(const std::string& jsonText) { return LevelReader().read(jsonText); }

// No level is at hand here, so a step's indices are checked for being non-negative but not against
// a moon count. A missing score reads as 0.
BlackSolutionResult parseBlackSolution(const std::string& jsonText) {
  if (!jsonDepthWithin(jsonText)) return failSolution("solution text nests too deep");
  const json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return failSolution("solution text is not a JSON object");
  const auto datas = root.find("datas");
  if (datas == root.end() || !datas->is_array()) return failSolution("datas must be an array");
  BlackSolutionResult result;
  for (size_t i = 0; i < datas->size(); ++i) {
    const json& entry = (*datas)[i];
    BlackSolutionStep step;
    // The contains tests matter because readInt would turn a missing key into 0, which is a valid
    // moon index.
    if (!entry.is_object() || !entry.contains("from") || !entry.contains("to") ||
        !readInt(entry, "from", 0, step.from) || !readInt(entry, "to", 0, step.to) || step.from < 0 || step.to < 0)
      return failSolution("step " + std::to_string(i) + " needs whole-number from and to");
    result.solution.datas.push_back(step);
  }
  if (!readInt(root, "score", 0, result.solution.score)) return failSolution("score must be a whole number");
  result.ok = true;
  return result;
}

// Produces text that parseBlackSolution reads back. An empty solution gets its closing bracket on
// the same line, as "datas": [].
std::string blackSolutionToJson(const BlackSolution& solution) {
  // One step per line keeps the assets readable and their diffs small.
  std::string text = "{\n  \"score\": " + std::to_string(solution.score) + ",\n  \"datas\": [";
  for (size_t i = 0; i < solution.datas.size(); ++i) {
    text += i == 0 ? "\n" : ",\n";
    text += "    {\"from\": " + std::to_string(solution.datas[i].from) +
            ", \"to\": " + std::to_string(solution.datas[i].to) + "}";
  }
  text += solution.datas.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

// Two digits are a minimum width: 1, 2 and 13 give 01_02_13, while 100 keeps its three digits.
// Text longer than the buffer is cut off, not written past its end.
std::string blackLocationName(int universe, int world, int element) {
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%02d_%02d_%02d", universe, world, element);
  return buffer;
}

}  // namespace qt
