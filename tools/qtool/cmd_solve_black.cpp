// qtool solve-black: proves each black level's ideal score and writes its
// perfect solution.
//   qtool solve-black [--write] [--count] [--width W] [LOCATION|FILE ...]
// Without levels it takes every file in Levels/Black/. --write stores the
// solutions in Solutions/Black/ of the assets folder; --count adds how many
// line sequences win at all and how many win perfectly. Exit code 1 when a
// level fails to load, cannot be solved or states a wrong idealPuzzleScore.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "puzzles/black/rules/BlackSolver.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

// Turns each requested level into a board, lets BlackSolver search it and compares the score found
// with the one the level states. runSolveBlack gathers the arguments into one options struct and
// hands every path to solveOne, which prints the report and returns whether that level passed.
// Storing a solution comes last, after the comparison, because it depends on the outcome. A static
// initialiser at the end registers the command before main runs.
struct SolveBlackOptions {
  bool write = false;
  bool count = false;
  float boxWidth = 9.0f;
  std::vector<std::string> levels;
};

std::string levelsFolder() { return tool::assetsFolder() + "/Levels/Black"; }
std::string solutionsFolder() { return tool::assetsFolder() + "/Solutions/Black"; }

// The size test must come first: the subtraction is unsigned and would wrap for a text shorter
// than the tail.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "00_03_03" names a level asset; anything else is taken as a path.
std::string levelPath(const std::string& name) {
  // A bare "00_03_03.json" fails the second test, so it is passed on as it stands and not looked
  // up in the levels folder.
  if (name.find('/') == std::string::npos && !endsWith(name, ".json")) return levelsFolder() + "/" + name + ".json";
  return name;
}

// Strips folder and extension, so "a/b/00_03_03.json" gives "00_03_03". The result labels the
// report lines and also names the solution file.
std::string locationOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (endsWith(file, ".json")) file.resize(file.size() - 5);
  return file;
}

// Steps 0 to 3 and 3 to 5 come out as "0-3 3-5"; an empty list gives an empty text.
std::string describe(const std::vector<BlackSolutionStep>& steps) {
  std::string text;
  for (const BlackSolutionStep& step : steps) {
    if (!text.empty()) text += " ";
    text += std::to_string(step.from) + "-" + std::to_string(step.to);
  }
  return text;
}

// Returns true only when the search ran to its end and its minimum equals the stated ideal, and
// any requested write succeeded.
bool solveOne(const std::string& path, const SolveBlackOptions& options) {
  const std::string location = locationOf(path);
  const std::optional<std::string> text = FileSystem::readFile(path);
  if (!text) {
    std::printf("%s: cannot read %s\n", location.c_str(), path.c_str());
    return false;
  }
  const BlackLevelResult level = parseBlackLevel(*text);
  if (!level) {
    std::printf("%s: %s\n", location.c_str(), level.error.c_str());
    return false;
  }
  BlackBoardSettings settings;
  settings.boxWidth = options.boxWidth;
  const BlackBoard board = BlackBoard::fromLevel(level.level, settings);

  // Only the search is timed; reading, parsing and building the board are already done.
  const auto begin = std::chrono::steady_clock::now();
  const BlackSolveResult result = BlackSolver::solve(board);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  const int ideal = level.level.idealPuzzleScore;
  // No newline yet: either the unsolved branch or the end of the solved report finishes this line.
  std::printf("%s: moons %zu, dancers %zu, ideal %d, ", location.c_str(), level.level.moons.size(),
              level.level.dancers.size(), ideal);
  // Without a solution, only a complete search proves that none exists; a search that stopped
  // early is reported as giving up. Both count as failures.
  if (!result.solvable) {
    std::printf("%s, nodes %llu, %.2f s\n", result.complete ? "NO SOLUTION" : "GAVE UP",
                static_cast<unsigned long long>(result.nodes), seconds);
    return false;
  }
  std::printf("minimum %d%s, nodes %llu, %.2f s, solution %s", result.minimumScore,
              result.complete ? "" : " (not proven)", static_cast<unsigned long long>(result.nodes), seconds,
              describe(result.solution).c_str());
  if (options.count) {
    // The count is given the ideal stated in the level, not the minimum just found, so the two can
    // differ when the level is wrong.
    const BlackSolutionCount counts = BlackSolver::countSolutions(board, ideal);
    std::printf(", perfect %llu of %llu%s", static_cast<unsigned long long>(counts.perfect),
                static_cast<unsigned long long>(counts.all), counts.complete ? "" : " (cut short)");
  }
  std::printf("\n");

  // A matching score is not enough: a search that was cut short may have missed a lower one. With
  // ideal 5, a complete search that finds 5 passes, while an incomplete one that finds 5 fails.
  const bool right = result.complete && result.minimumScore == ideal;
  if (!right)
    std::printf("%s: idealPuzzleScore %d does not match the minimum %d\n", location.c_str(), ideal,
                result.minimumScore);
  if (options.write && right) {
    BlackSolution solution;
    solution.datas = result.solution;
    solution.score = result.minimumScore;
    FileSystem::makeDirectories(solutionsFolder());
    const std::string out = solutionsFolder() + "/" + location + ".json";
    if (!FileSystem::writeFileAtomic(out, blackSolutionToJson(solution))) {
      std::printf("%s: cannot write %s\n", location.c_str(), out.c_str());
      return false;
    }
  }
  return right;
}

int runSolveBlack(const std::vector<std::string>& args) {
  SolveBlackOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--write") {
      options.write = true;
    } else if (args[i] == "--count") {
      options.count = true;
    } else if (args[i] == "--width" && i + 1 < args.size()) {
      char* end = nullptr;
      options.boxWidth = std::strtof(args[++i].c_str(), &end);
      // An end pointer short of the terminator means trailing text, as in "9x". The negated
      // comparison turns away NaN as well as zero and negative widths, and an empty argument,
      // which parses as 0.
      if (end == nullptr || *end != '\0' || !(options.boxWidth > 0.0f)) {
        std::printf("--width wants a positive number\n");
        return 1;
      }
    } else {
      options.levels.push_back(levelPath(args[i]));
    }
  }
  if (options.levels.empty()) {
    // The folder listing is used only when no level was named; files without the .json ending are
    // left out.
    for (const std::string& file : FileSystem::listFiles(levelsFolder()))
      if (endsWith(file, ".json")) options.levels.push_back(levelsFolder() + "/" + file);
  }
  if (options.levels.empty()) {
    std::printf("No black levels found in %s\n", levelsFolder().c_str());
    return 1;
  }
  int failures = 0;
  // A failed level does not stop the run, so one call reports on all of them.
  for (const std::string& path : options.levels)
    if (!solveOne(path, options)) ++failures;
  std::printf("%zu levels, %d failed\n", options.levels.size(), failures);
  return failures == 0 ? 0 : 1;
}

const bool registered = tool::registerCommand("solve-black", "prove black levels' ideal scores, write solutions",
                                              &runSolveBlack, "[LEVEL...] [--write] [--count] [--width W]");

}  // namespace
}  // namespace qt
