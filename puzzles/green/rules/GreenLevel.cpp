/*
 * Converts levels and solutions between JSON text and the structs the green rules use. Reading a
 * level is lenient: a bad value is replaced, logged and listed in problems, while ok stays true
 * for anything that is a JSON object. Reading a solution is strict and stops at the first bad
 * value. For a level, the trees must be read before the ideal score is settled, because their
 * total kami is its upper limit. The writers produce the same keys that the readers look up.
 */
#include "puzzles/green/rules/GreenLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/Json.h"
#include "platform/Log.h"

namespace qt {
namespace {

using Doc = nlohmann::json;

constexpr int MAX_KAMIS = 99;  // more would not stand around one trunk; a larger number is a typo

// The array must hold exactly two numbers, and the finite test runs on the converted floats. On
// that last failure `out` has already been overwritten, so a caller that carries on must reset it,
// as readTree does.
bool readVector2(const Doc& value, Vector2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

// One reader serves one text: result_ collects the level and its problems while the read goes on,
// so a second read on the same object would add to the first.
class LevelReader {
 public:
  GreenLevelResult read(const std::string& jsonText) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is tested for below instead of being caught.
    const Doc root = Doc::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
      Log::error("[PuzzleGreenEditor] The level is not a JSON object; it has no trees.");
      return result_;
    }
    result_.ok = true;
    GreenLevel& level = result_.level;
    unsigned long long ideal = 1;  // a whole number of at least 1 reads as unsigned
    // The JSON library stores 3 as unsigned, but -3 as signed and 3.0 as floating point, so both
    // of these are refused. A missing score is reported too, unlike the two optional fields below.
    if (const auto it = root.find("idealPuzzleScore");
        it != root.end() && it->is_number_unsigned() && it->get<unsigned long long>() >= 1)
      ideal = it->get<unsigned long long>();
    else
      problem("idealPuzzleScore must be a whole number of at least 1; 1 is used");
    if (const auto it = root.find("widthFactor"); it != root.end()) {
      if (it->is_number() && it->get<float>() > 0.0f && std::isfinite(it->get<float>()))
        level.widthFactor = it->get<float>();
      else
        problem("widthFactor must be a positive number; 1 is used");
    }
    if (const auto it = root.find("tutorialText"); it != root.end()) {
      if (it->is_string())
        level.tutorialText = it->get<std::string>();
      else
        problem("tutorialText must be a string; none is shown");
    }
    readTrees(root);
    // Every space of a perfect solution takes at least one kami, so a larger
    // ideal cannot be met; the face would also build one score icon for each.
    int kamis = 0;
    for (const GreenLevelTree& t : level.trees) kamis += t.kamis;
    // Trees with 2, 1 and 1 kami allow an ideal of at most 4, so 6 is lowered to 4. A level
    // without kami still gets 1, which keeps the ideal at its minimum. The limit also makes the
    // later cast to int fit: 32 trees of 99 kami are only 3168.
    const int most = std::max(kamis, 1);
    if (ideal > static_cast<unsigned long long>(most)) {
      problem("idealPuzzleScore " + std::to_string(ideal) + " is more than the level's " + std::to_string(kamis) +
              " kami; " + std::to_string(most) + " is used");
      ideal = most;
    }
    level.idealPuzzleScore = static_cast<int>(ideal);
    return result_;
  }

 private:
  // Logs a repair and lists it for the caller. It leaves ok alone, so a repaired level still
  // counts as read.
  void problem(const std::string& text) {
    Log::error("[PuzzleGreenEditor] " + text + ".");
    result_.problems.push_back(text);
  }

  void readTrees(const Doc& root) {
    const auto it = root.find("trees");
    if (it == root.end() || !it->is_array()) {
      problem("trees is missing or not an array");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      // Tested before each push, so the message comes once and the loop stops. Each entry read
      // adds exactly one tree, even a broken one, so a tree's index in the level equals its index
      // in the file.
      if (static_cast<int>(result_.level.trees.size()) == GreenLevel::MAX_KEPT_TREES) {
        problem("the level has " + std::to_string(it->size()) + " trees; only the first " +
                std::to_string(GreenLevel::MAX_KEPT_TREES) + " are used");
        break;
      }
      result_.level.trees.push_back(readTree((*it)[i], i));
    }
    // Every tree stays in play; only the overlap display is limited.
    if (static_cast<int>(result_.level.trees.size()) > GreenLevel::MAX_TREES)
      Log::warning("[PuzzleGreenEditor] The level has " + std::to_string(result_.level.trees.size()) +
                   " trees; the overlap display shows at most " + std::to_string(GreenLevel::MAX_TREES) + ".");
    if (static_cast<int>(result_.level.trees.size()) < GreenLevel::MIN_TREES)
      problem("the level has " + std::to_string(result_.level.trees.size()) + " trees; it needs at least " +
              std::to_string(GreenLevel::MIN_TREES));
  }

  // Always answers a tree. The fields are repaired one by one, so a bad radius does not cost the
  // tree its position or its kami.
  GreenLevelTree readTree(const Doc& t, size_t i) {
    GreenLevelTree tree;
    const std::string name = "tree " + std::to_string(i);
    if (!t.is_object()) {
      problem(name + " is not an object; it stands empty at the centre");
      tree.treeRadius = 0;
      tree.kamis = 0;
      return tree;
    }
    if (const auto p = t.find("treePosition"); p == t.end() || !readVector2(*p, tree.treePosition)) {
      problem(name + ": treePosition must be [x, y]; the centre is used");
      tree.treePosition = Vector2::zero();
    }
    const auto r = t.find("treeRadius");
    // A missing or non-numeric radius becomes NaN. NaN fails the comparison with 0, so the negated
    // test below catches it together with zero and negative values; infinity needs the separate
    // finite test.
    const float radius = (r != t.end() && r->is_number()) ? r->get<float>() : std::nanf("");
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
      problem(name + ": treeRadius must be a positive number; the tree covers nothing");
      tree.treeRadius = 0;
    } else {
      tree.treeRadius = radius;
    }
    // A missing count silently means 1, while a present but wrong one, such as -2 or 1.5, becomes
    // 0 and is reported. A count of 120 is cut to 99.
    const auto k = t.find("kamis");
    if (k == t.end()) {
      tree.kamis = 1;
    } else if (!k->is_number_integer() || k->get<int>() < 0) {
      problem(name + ": kamis must be a whole number of at least 0; 0 is used");
      tree.kamis = 0;
    } else if (k->get<int>() > MAX_KAMIS) {
      problem(name + ": kamis above " + std::to_string(MAX_KAMIS) + "; " + std::to_string(MAX_KAMIS) + " is used");
      tree.kamis = MAX_KAMIS;
    } else {
      tree.kamis = k->get<int>();
    }
    return tree;
  }

  GreenLevelResult result_;
};

}  // namespace

GreenLevelResult parseGreenLevel(const std::string& jsonText) { return LevelReader().read(jsonText); }

// A width factor of 1 and an empty tutorial text are left out, since the reader falls back to the
// same values when the keys are missing.
std::string greenLevelToJson(const GreenLevel& level) {
  Json root = Json::object();
  root["idealPuzzleScore"] = level.idealPuzzleScore;
  if (level.widthFactor != 1.0f) root["widthFactor"] = level.widthFactor;
  if (!level.tutorialText.empty()) root["tutorialText"] = level.tutorialText;
  Json trees = Json::array();
  for (const GreenLevelTree& t : level.trees)
    trees.push_back(
        {{"treePosition", {t.treePosition.x, t.treePosition.y}}, {"treeRadius", t.treeRadius}, {"kamis", t.kamis}});
  root["trees"] = trees;
  return qt::json::pretty(root);
}

GreenSolutionResult parseGreenSolution(const std::string& jsonText) {
  GreenSolutionResult result;
  // Answers a copy of the result with ok still false. Whatever was read before the error stays in
  // it, so callers must test ok before using the solution.
  const auto fail = [&](const std::string& why) {
    Log::error("[PuzzleGreenSolution] " + why + ".");
    result.error = why;
    return result;
  };
  const Doc root = Doc::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("the solution is not a JSON object");
  const auto score = root.find("score");
  if (score == root.end() || !score->is_number_integer() || score->get<int>() < 1)
    return fail("score must be a whole number of at least 1");
  result.solution.score = score->get<int>();
  const auto cells = root.find("cells");
  if (cells == root.end() || !cells->is_array()) return fail("cells is missing");
  for (const Doc& c : *cells) {
    GreenSolutionStep step;
    // The order matters: contains must come before the lookup, because indexing a const object
    // with a missing key is undefined in this library.
    if (!c.is_object() || !c.contains("point") || !readVector2(c["point"], step.point))
      return fail("a cell has no point [x, y]");
    // The tree list is optional. A step without one keeps an empty list, which GreenSolver::replay
    // takes as nothing to compare.
    if (const auto t = c.find("trees"); t != c.end()) {
      if (!t->is_array()) return fail("a cell's trees is not an array");
      for (const Doc& i : *t) {
        if (!i.is_number_integer() || i.get<int>() < 0) return fail("a cell names a tree that is not an index");
        step.trees.push_back(i.get<int>());
      }
    }
    result.solution.cells.push_back(std::move(step));
  }
  result.ok = true;
  return result;
}

std::string greenSolutionToJson(const GreenSolution& solution) {
  Json root = Json::object();
  root["score"] = solution.score;
  Json cells = Json::array();
  for (const GreenSolutionStep& s : solution.cells) {
    // Four decimals keep a point well inside its cell and the file readable.
    const auto round4 = [](float v) { return std::round(v * 10000.0f) / 10000.0f; };
    cells.push_back({{"point", {round4(s.point.x), round4(s.point.y)}}, {"trees", s.trees}});
  }
  root["cells"] = cells;
  return qt::json::pretty(root);
}

// The numbers are padded to two digits, not cut: 1, 2, 13 gives "01_02_13". Longer results are
// truncated at 15 characters by the buffer size.
std::string greenLocationName(int universe, int world, int element) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d_%02d_%02d", universe, world, element);
  return name;
}

}  // namespace qt
