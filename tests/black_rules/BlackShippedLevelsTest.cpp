// Every black level that ships: it loads, its ideal score is the proven
// minimum on wide and narrow faces, and its stored perfect solution wins.
// The worlds that use them: links, locations, words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "puzzles/black/rules/BlackSolver.h"

namespace qt {
namespace {

const std::string ASSETS = std::string(QT_SOURCE_DIR) + "/assets";

// A file that cannot be opened gives an empty string instead of an error, so a wrong path shows up
// in the caller's checks on the parsed text.
std::string readText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The order of a directory_iterator is unspecified; sorting keeps the order of the generated tests
// the same on every machine.
std::vector<std::string> shippedLocations() {
  std::vector<std::string> locations;
  for (const auto& entry : std::filesystem::directory_iterator(ASSETS + "/Levels/Black"))
    if (entry.path().extension() == ".json") locations.push_back(entry.path().stem().string());
  std::sort(locations.begin(), locations.end());
  return locations;
}

// 9 is the design width, 7.4 a tall phone, 6 the narrowest face; below 8.6 wide
// levels are squeezed in x.
const float BOX_WIDTHS[] = {9.0f, 7.4f, 6.0f};

class BlackShippedLevel : public testing::TestWithParam<std::string> {
 protected:
  // A fatal failure here makes googletest skip the test body, so the tests of this fixture can
  // rely on level_ holding a parsed level.
  void SetUp() override {
    const BlackLevelResult result = parseBlackLevel(readText(ASSETS + "/Levels/Black/" + GetParam() + ".json"));
    ASSERT_TRUE(result) << result.error;
    level_ = result.level;
  }
  BlackLevel level_;
};

TEST_P(BlackShippedLevel, IdealScoreIsTheProvenMinimum) {
  for (const float width : BOX_WIDTHS) {
    BlackBoardSettings settings;
    settings.boxWidth = width;
    const BlackSolveResult result = BlackSolver::solve(level_, settings);
    // Completeness is asserted before the score: a search that gave up early proves neither a
    // minimum nor that the board has no solution.
    ASSERT_TRUE(result.complete) << "width " << width;
    ASSERT_TRUE(result.solvable) << "width " << width;
    EXPECT_EQ(result.minimumScore, level_.idealPuzzleScore) << "width " << width;
  }
}

TEST_P(BlackShippedLevel, StoredSolutionEndsInAPerfectedVictory) {
  const BlackSolutionResult stored = parseBlackSolution(readText(ASSETS + "/Solutions/Black/" + GetParam() + ".json"));
  ASSERT_TRUE(stored) << stored.error;
  EXPECT_EQ(stored.solution.score, level_.idealPuzzleScore);
  // Squeezing x changes the distances between moons and lines, so a solution that wins at one
  // width has to be replayed at the others too.
  for (const float width : BOX_WIDTHS) {
    BlackBoardSettings settings;
    settings.boxWidth = width;
    BlackBoard end;
    ASSERT_TRUE(BlackSolver::replay(BlackBoard::fromLevel(level_, settings), stored.solution.datas, &end))
        << "width " << width;
    EXPECT_EQ(end.currentPuzzleScore(), level_.idealPuzzleScore) << "width " << width;
    EXPECT_TRUE(end.markAdditionalStartMoons().empty()) << "width " << width;
  }
}

// Tests the authored positions, before a board squeezes them. In the last check the x of
// MOUNTAIN_SNAPRECT serves as a top edge and its y as a half width around the middle.
TEST_P(BlackShippedLevel, MoonsStayInTheLevelArea) {
  for (size_t i = 0; i < level_.moons.size(); ++i) {
    const Vector2 p = level_.moons[i].position;
    EXPECT_LE(std::fabs(p.x), 3.5f) << "moon " << i;
    EXPECT_GE(p.y, -6.0f) << "moon " << i;
    EXPECT_LE(p.y, 5.0f) << "moon " << i;
    // A release there would go to the ocean instead.
    EXPECT_FALSE(p.y < BlackBoard::MOUNTAIN_SNAPRECT.x && std::fabs(p.x) < BlackBoard::MOUNTAIN_SNAPRECT.y)
        << "moon " << i;
  }
}

// Puts the location into the test name, so a location 00_03_01 would run as L00_03_01 and a
// failure names its level file.
INSTANTIATE_TEST_SUITE_P(Levels, BlackShippedLevel, testing::ValuesIn(shippedLocations()),
                         [](const testing::TestParamInfo<std::string>& info) { return "L" + info.param; });

// Plays the tutorial lines in their stored order on a fresh board. After the last one the board is
// either won with the ideal score or can still be finished with it.
TEST(BlackShippedTutorials, TutorialLinesLeadTowardsAPerfectSolution) {
  int tutorials = 0;
  for (const std::string& location : shippedLocations()) {
    const BlackLevelResult result = parseBlackLevel(readText(ASSETS + "/Levels/Black/" + location + ".json"));
    ASSERT_TRUE(result) << location;
    const BlackLevel& level = result.level;
    if (level.tutorialLines.empty()) continue;
    ++tutorials;
    BlackBoard board = BlackBoard::fromLevel(level);
    for (const BlackLevelTutorialLine& line : level.tutorialLines) {
      // An endStar below 0, or at oceanIndex() and beyond, stands for the ocean, so -1 becomes
      // oceanIndex().
      const int end = line.endStar >= 0 && line.endStar < board.oceanIndex() ? line.endStar : board.oceanIndex();
      ASSERT_TRUE(board.tryLine(line.startStar, end).accepted) << location << ": " << line.startStar << " -> " << end;
    }
    EXPECT_TRUE(board.tutorialLines().empty()) << location << ": drawing them all removes them all";
    if (board.won()) {
      EXPECT_EQ(board.currentPuzzleScore(), level.idealPuzzleScore) << location;
    } else {
      // Solves on from the position the tutorial leaves. The result is compared with the ideal of
      // the whole level, so the score already made by the tutorial lines has to be part of
      // minimumScore.
      const BlackSolveResult rest = BlackSolver::solve(board);
      ASSERT_TRUE(rest.solvable) << location;
      EXPECT_EQ(rest.minimumScore, level.idealPuzzleScore) << location;
    }
  }
  // Without this the test would pass with nothing checked if no level had tutorial lines.
  EXPECT_GT(tutorials, 0);
}

// ---- the worlds

struct WorldFile {
  int world;
  std::string path;
};

const WorldFile BLACK_WORLDS[] = {{0, "/Content/universe_0/world_00.json"},
                                  {3, "/Content/universe_0/world_03.json"},
                                  {6, "/Content/universe_0/world_06.json"}};

// Collects the words from the table rows of the vocabulary. In "| voc_moon | ..." the match is at
// 0, the key starts at 2 and the next space is at 10, so 10 - 0 - 2 = 8 characters are taken:
// "voc_moon". If no space follows, the key runs to the end of the line.
std::set<std::string> vocabularyKeys() {
  std::set<std::string> keys;
  std::istringstream lines(readText(ASSETS + "/Levels/Black/vocabulary.md"));
  std::string line;
  while (std::getline(lines, line)) {
    const size_t start = line.find("| voc_");
    if (start == std::string::npos) continue;
    const size_t end = line.find(' ', start + 2);
    keys.insert(line.substr(start + 2, end - start - 2));
  }
  return keys;
}

TEST(BlackWorlds, ElementsLinksAndWords) {
  const std::set<std::string> vocabulary = vocabularyKeys();
  // Both sets live across all three worlds: a word used in one world may not come back in another,
  // and the levels are compared with the files on disk at the end.
  std::set<std::string> usedKeys;
  std::set<std::string> usedLevels;
  for (const WorldFile& file : BLACK_WORLDS) {
    // The last argument turns exceptions off, so broken or empty text gives a discarded value,
    // which the is_object() check then reports.
    const nlohmann::json world = nlohmann::json::parse(readText(ASSETS + file.path), nullptr, false);
    ASSERT_TRUE(world.is_object()) << file.path;
    EXPECT_EQ(world.value("worldType", ""), "Black");
    EXPECT_EQ(world.value("worldName", ""), "world_name_0_" + std::to_string(file.world));
    const nlohmann::json& elements = world["elements"];
    ASSERT_TRUE(elements.is_array());
    const int count = static_cast<int>(elements.size());
    EXPECT_GE(count, 12) << file.path;
    EXPECT_LE(count, 25) << file.path;

    std::vector<std::vector<int>> next(static_cast<size_t>(count));
    for (int e = 0; e < count; ++e) {
      const nlohmann::json& element = elements[static_cast<size_t>(e)];
      const std::string name = file.path + " element " + std::to_string(e);
      // The location comes from the element's index, so moving an element within the array also
      // changes the level or narrative name it must carry.
      const std::string location = blackLocationName(0, file.world, e);
      const std::string type = element.value("elementType", "");
      const std::string key = element.value("contentKeyword", "");
      const std::string definition = element.value("definition", "");
      if (type == "Puzzle") {
        // The hint button finds the solution by location, so the level is named by it too.
        EXPECT_EQ(definition, "Levels/Black/" + location) << name;
        EXPECT_TRUE(std::filesystem::exists(ASSETS + "/" + definition + ".json")) << name;
        EXPECT_TRUE(vocabulary.count(key)) << name << " word " << key;
        EXPECT_TRUE(usedKeys.insert(key).second) << name << " repeats " << key;
        usedLevels.insert(location);
      } else {
        EXPECT_EQ(type, "Narrative") << name;
        EXPECT_EQ(key, "-") << name;
        EXPECT_EQ(definition, "Narratives/" + location) << name;
      }
      const nlohmann::json& at = element["buttonLocation"];
      ASSERT_TRUE(at.is_array() && at.size() == 2) << name;
      EXPECT_LE(std::fabs(at[0].get<float>()), 3.5f) << name;
      EXPECT_LE(std::fabs(at[1].get<float>()), 6.0f) << name;
      for (const nlohmann::json& n : element["elementsNext"]) {
        const int target = n.get<int>();
        EXPECT_TRUE(target >= 0 && target < count && target != e) << name << " links to " << target;
        // A bad target has been reported above but does not stop the test. Leaving it out here
        // keeps the search below from indexing outside reached and next.
        if (target >= 0 && target < count) next[static_cast<size_t>(e)].push_back(target);
      }
    }
    // Every element can be reached from the first.
    std::vector<bool> reached(static_cast<size_t>(count), false);
    // A search with a stack along the links. An element is marked when it is pushed, so it enters
    // the stack once and links that form a circle cannot keep the loop running.
    std::vector<int> open{0};
    reached[0] = true;
    while (!open.empty()) {
      const int e = open.back();
      open.pop_back();
      for (int n : next[static_cast<size_t>(e)]) {
        if (reached[static_cast<size_t>(n)]) continue;
        reached[static_cast<size_t>(n)] = true;
        open.push_back(n);
      }
    }
    for (int e = 0; e < count; ++e) EXPECT_TRUE(reached[static_cast<size_t>(e)]) << file.path << " element " << e;
  }
  for (const std::string& location : shippedLocations()) {
    // The check in the other direction: a level file of worlds 0, 3 or 6 must belong to a puzzle
    // element. Levels of other worlds are passed over, because BLACK_WORLDS does not read them.
    // These prefixes have to change together with that table.
    if (location.rfind("00_00_", 0) == 0 || location.rfind("00_03_", 0) == 0 || location.rfind("00_06_", 0) == 0) {
      EXPECT_TRUE(usedLevels.count(location)) << location << " is in no world";
    }
  }
}

}  // namespace
}  // namespace qt
