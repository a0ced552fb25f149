// qtool solve-red LEVEL: proves the best score of a red level (the fewest
// inner triangles of a path arriving at an end with 1) and writes the path
// as Solutions/Red/LEVEL.
//   qtool solve-red 00_02_03          (the level file Editors/Puzzle/Red/JSON/00_02_03)
//   qtool solve-red 00_02_03 --print  (report only, write nothing)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "puzzles/red/rules/RedBoard.h"
#include "puzzles/red/rules/RedSolver.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

// Solves one red level per call and reports the search, the effort and the best path before saving
// it. run accepts only a plain level name, since that name is used to build both the path it reads
// and the path it writes. Loading, solving and printing follow in that order, and --print stops
// just short of touching the disk.
bool plainName(const std::string& name) {
  if (name.empty()) return false;
  // Slashes and dots are refused, so "00_02_03" passes while "../x" and "00_02_03.json" do not.
  // The cast is needed because isalnum is undefined for negative char values.
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// Returns 2 for wrong usage and 1 for a level that is absent, unsolvable or not proven.
int run(const std::vector<std::string>& args) {
  if (args.empty() || !plainName(args[0])) {
    std::fprintf(stderr, "usage: qtool solve-red LEVEL [--print]   (LEVEL like 00_02_03)\n");
    return 2;
  }
  const bool printOnly = args.size() > 1 && args[1] == "--print";
  const std::string path = std::string(PuzzleRedEditor::LEVEL_FOLDER) + args[0];
  const auto text = Resources::loadText(path);
  if (!text) {
    std::fprintf(stderr, "no level %s\n", path.c_str());
    return 1;
  }
  const RedBoard board = RedBoard::fromSetups(parseTriangleSetupContainer(*text, path).triangles);
  const auto t0 = std::chrono::steady_clock::now();
  const RedSolveResult r = RedSolver::solve(board);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%s: %d triangles, %zu edges\n", args[0].c_str(), board.size(), board.edges().size());
  std::printf("search: %llu extensions tried, %llu cut by the bound, %.1f ms%s\n",
              static_cast<unsigned long long>(r.nodes), static_cast<unsigned long long>(r.pruned), ms,
              r.complete ? "" : " (node limit reached: not proven)");
  // Leaves before the effort and path are printed, as both need a solution.
  if (!r.solvable) {
    std::printf("unsolvable\n");
    return 1;
  }
  std::printf("effort %llu\n", static_cast<unsigned long long>(RedSolver::effort(board, r.minimumScore)));
  std::printf("minimum score %d, path", r.minimumScore);
  for (int t : r.path) std::printf(" %d", t);
  std::printf("\n");
  // The exit code still tells whether the minimum was proven, even though no file is made.
  if (printOnly) return r.complete ? 0 : 1;
  const std::filesystem::path out =
      std::filesystem::path(Resources::assetsRoot()) / "Solutions" / "Red" / (args[0] + ".json");
  std::error_code ec;
  std::filesystem::create_directories(out.parent_path(), ec);
  std::ofstream f(out);
  f << redSolutionToJson({r.path, r.minimumScore});
  std::printf("wrote %s\n", out.string().c_str());
  // A path found before the node limit is written as well, but the exit code 1 marks it as
  // unproven.
  return r.complete && f ? 0 : 1;
}

const bool registered = tool::registerCommand("solve-red", "prove a red level's best score and write its solution",
                                              &run, "LEVEL [--print]   (LEVEL like 00_02_03)");

}  // namespace
}  // namespace qt
