// qtool solve-green: proves a green level's fewest spaces and writes its
// perfect solution.
//   qtool [--assets DIR] solve-green [--write] [--set-ideal] [LOCATION|FILE ...]
// Without levels, every shipped green level. --write stores the solution as
// Solutions/Green/LOCATION.json under the assets folder; --set-ideal also
// writes the proven minimum into the level's idealPuzzleScore. Fails when a
// level cannot be solved or its idealPuzzleScore differs from the minimum.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "progress/CurveTable.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "tools/qtool/Command.h"
#include "tools/qtool/GreenLevels.h"

namespace qt {
namespace {

// Solves each requested green level, prints its minimum and solution, and can store both on disk.
// run separates the two flags from the level names, loads the levels through tool::greenLevels and
// takes them one at a time; a level that cannot be read or solved is counted and skipped before
// anything is written for it. writeFile serves both outputs, the solution file and the updated
// level.
bool writeFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  // The error code overload keeps a folder that cannot be made from throwing; the file then fails
  // to open and the result is false.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path);
  out << text << "\n";
  return static_cast<bool>(out);
}

int run(const std::vector<std::string>& args) {
  bool write = false, setIdeal = false;
  std::vector<std::string> names;
  for (const std::string& a : args) {
    // --set-ideal switches write on too, so a changed ideal comes with a fresh solution file.
    if (a == "--write")
      write = true;
    else if (a == "--set-ideal")
      setIdeal = write = true;
    else
      names.push_back(a);
  }
  const std::vector<tool::GreenLevelFile> levels = tool::greenLevels(names);
  if (levels.empty()) {
    std::printf("no green levels found\n");
    return 1;
  }
  int failed = 0;
  // Each level is copied, not referenced, because the list is const and the ideal may be changed
  // below.
  for (tool::GreenLevelFile file : levels) {
    if (!file.parsed) {
      std::printf("FAIL %s: cannot be read\n", file.name.c_str());
      ++failed;
      continue;
    }
    const GreenSolveResult r = GreenSolver::solve(file.parsed.level);
    // Tested ahead of solvable so that this case gets its own explanation instead of the general
    // message.
    if (r.noKami) {
      std::printf("FAIL %s: cannot be won: no tree holds a kami, so no drag can start\n", file.name.c_str());
      ++failed;
      continue;
    }
    if (!r.solvable) {
      std::printf("FAIL %s: %s (%llu states)\n", file.name.c_str(), r.complete ? "cannot be solved" : "search gave up",
                  static_cast<unsigned long long>(r.nodes));
      ++failed;
      continue;
    }
    // A perfect play is measured against the minimum just found, not the ideal in the file. Play
    // count and seed are constants, not taken from the clock or the arguments.
    const double share = GreenSolver::randomPerfectShare(GreenBoard::fromLevel(file.parsed.level), r.minimumScore,
                                                         CURVE_RANDOM_PLAYS, CURVE_RANDOM_SEED);
    std::printf("%s: minimum %d, ideal %d, %d cells, %llu states, %d perfect first spaces, random plays perfect %s\n",
                file.name.c_str(), r.minimumScore, file.parsed.level.idealPuzzleScore, r.cellCount,
                static_cast<unsigned long long>(r.nodes), r.optimalFirstMoves, curveShareText(share).c_str());
    for (const GreenSolutionStep& s : r.solution.cells) {
      std::printf("    (%.3f, %.3f) trees", s.point.x, s.point.y);
      for (int t : s.trees) std::printf(" %d", t);
      std::printf("\n");
    }
    // A level whose ideal already agrees is left untouched on disk.
    if (setIdeal && file.parsed.level.idealPuzzleScore != r.minimumScore) {
      file.parsed.level.idealPuzzleScore = r.minimumScore;
      writeFile(file.path, greenLevelToJson(file.parsed.level));
    }
    // The location names the solution file, so a level without one is solved and reported but
    // stores no solution.
    if (write && !file.location.empty())
      writeFile(tool::assetsFolder() + "/Solutions/Green/" + file.location + ".json", greenSolutionToJson(r.solution));
    // Only a complete search can contradict the level. With ideal 5 and a proven minimum of 4, a
    // plain run fails here; with --set-ideal the level receives 4 instead and this test is
    // skipped.
    if (!setIdeal && r.complete && r.minimumScore != file.parsed.level.idealPuzzleScore) {
      std::printf("FAIL %s: idealPuzzleScore %d, proven minimum %d\n", file.name.c_str(),
                  file.parsed.level.idealPuzzleScore, r.minimumScore);
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

const bool registered =
    tool::registerCommand("solve-green", "prove a green level's fewest spaces and write its solution", &run,
                          "[LEVEL...] [--write] [--set-ideal]");

}  // namespace
}  // namespace qt
