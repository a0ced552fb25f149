// qtool check-red: every shipped red level must be solvable, its
// idealPuzzleScore must be the proven minimum, and its stored solution,
// dragged with the pointer through the real game (headless), must end in a
// perfected victory. The curve table beside each red world's file
// (world_WW.md) must list every element with the solver's figures. At every
// face width from 6 to 12 each end triangle must show its gate and number on
// the face. Locations given as arguments (00_02_03) limit the check to them.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/RedGoalCheck.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progress/CurveTable.h"
#include "progress/SaveData.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "puzzles/red/rules/RedSolver.h"
#include "tools/qtool/Command.h"
#include "tools/qtool/Duplicates.h"
#include "tools/qtool/PuzzleCheck.h"
#include "tools/qtool/RedDrag.h"
#include "tools/qtool/ReplayPlayer.h"
#include "tools/qtool/Worlds.h"

namespace qt {
namespace {

// The world files of each universe, by resource path, as the index lists them.
std::vector<std::vector<std::string>> worldPaths() {
  // The result is indexed by universe and then by world, so each entry of the index must keep its
  // position, even one that cannot be used.
  std::vector<std::vector<std::string>> out;
  const auto text = Resources::loadText("Content/universes");
  const std::optional<Json> index = text ? json::parse(*text) : std::nullopt;
  // With no usable index the result is empty, and run() then reports each red world as not in the
  // index.
  if (!index || !index->contains("universes") || !(*index)["universes"].is_array()) return out;
  for (const Json& u : (*index)["universes"]) {
    std::vector<std::string> worlds;
    // An entry that is not a string becomes an empty path instead of being skipped: in a list of
    // three with a bad second entry, the third keeps slot 2.
    if (u.contains("worlds") && u["worlds"].is_array())
      for (const Json& w : u["worlds"]) worlds.push_back(w.is_string() ? w.get<std::string>() : std::string());
    out.push_back(worlds);
  }
  return out;
}

int checkCurve(const std::string& worldPath, const std::vector<CurveFact>& figures) {
  const std::string tablePath = worldPath + ".md";
  const auto text = Resources::loadText(tablePath);
  if (!text) {
    std::printf("FAIL %s: no curve table\n", tablePath.c_str());
    return 1;
  }
  const CurveTable table = CurveTable::parse(*text);
  const std::vector<std::string> problems = compareCurve(table, figures);
  for (const std::string& p : problems) std::printf("FAIL %s: %s\n", tablePath.c_str(), p.c_str());
  if (problems.empty()) std::printf("ok   %s (%zu rows)\n", tablePath.c_str(), table.rows.size());
  return static_cast<int>(problems.size());
}

// The elements a world's curve table marks as breathers ("breather" opens
// their idea cell): easy on purpose, so they may lack a number puzzle.
std::set<int> breathers(const std::string& worldPath) {
  std::set<int> out;
  const auto text = Resources::loadText(worldPath + ".md");
  if (!text) return out;
  for (const CurveRow& row : CurveTable::parse(*text).rows)
    if (row.newIdea.rfind("breather", 0) == 0) out.insert(row.element);
  return out;
}

// The stored solution of the face's level, or an empty path.
std::vector<int> storedSolution(const PuzzleRedFace& face) {
  const auto text = Resources::loadText("Solutions/Red/" + face.editor->levelFile);
  RedSolution solution;
  if (!text || !parseRedSolution(*text, solution)) return {};
  return solution.path;
}

// The screen for a face `width` units wide (16 high).
void resizeTo(tool::CheckGame& game, int width) {
  LaunchOptions o = game.options;
  o.width = width * 100;
  o.height = 1600;
  Application::setupForTests(o);
  game.player.settle();
}

int run(const std::vector<std::string>& args) {
  tool::CheckGame game("red");
  tool::ReplayPlayer& player = game.player;

  int checked = 0, failed = 0, curveFailed = 0;
  const std::vector<Universe> universes = Main::Instance().universes;
  const std::vector<std::vector<std::string>> paths = worldPaths();
  const auto wanted = [&](const std::string& location) {
    return args.empty() || std::find(args.begin(), args.end(), location) != args.end();
  };

  // Every red level's goal, at every face width.
  struct Level {
    int u, w, e;
    std::string location;
  };
  // The stored solutions are dragged at every width too: the face plays the
  // board as that screen shows it.
  std::vector<Level> levels;
  constexpr auto kind = WorldEditor::WorldType::Red;
  for (size_t u = 0; u < universes.size(); ++u)
    tool::forEachWorldOf(universes[u], kind, [&](int w, const WorldEditor& world, bool sky) {
      for (size_t e = 0; e < world.elements.size(); ++e) {
        const Element& element = world.elements[e];
        if (!element.isPuzzle() || !tool::elementOfKind(world, sky, element, kind)) continue;
        const std::string location = redLocationName(static_cast<int>(u), w, static_cast<int>(e));
        if (wanted(location)) levels.push_back({static_cast<int>(u), w, static_cast<int>(e), location});
      }
    });
  std::set<std::string> goalFailed;
  for (int width = 6; width <= 12; ++width) {
    resizeTo(game, width);
    for (const Level& l : levels) {
      PuzzleRedFace* face = game.openPuzzle<PuzzleRedFace>(l.u, l.w, l.e);
      if (!face) continue;  // the main pass below reports it
      for (const std::string& p : redGoalProblems(*face)) {
        std::printf("FAIL %s: at face width %d, %s\n", l.location.c_str(), width, p.c_str());
        goalFailed.insert(l.location);
      }
      if (width == 9 || !face->editor) continue;  // the main pass drags it there and says why it fails
      const std::vector<int> path = storedSolution(*face);
      if (path.empty()) continue;
      player.drag(redFaceDragPoints(*face, path));
      if (!face->isPuzzleFinished() || face->getCurrentPuzzleScore() > face->getIdealPuzzleScore()) {
        std::printf("FAIL %s: at face width %d, the stored solution does not perfect it\n", l.location.c_str(), width);
        goalFailed.insert(l.location);
      }
    }
  }
  resizeTo(game, 9);
  std::vector<std::pair<std::string, PuzzleGraph>> graphs;
  for (size_t u = 0; u < universes.size(); ++u)
    tool::forEachWorldOf(universes[u], kind, [&](int w, const WorldEditor& world, bool sky) {
      std::vector<CurveFact> figures;
      const auto slot = static_cast<size_t>(w);
      const std::set<int> easy =
          !sky && u < paths.size() && slot < paths[u].size() ? breathers(paths[u][slot]) : std::set<int>{};
      for (size_t e = 0; e < world.elements.size(); ++e) {
        const Element& element = world.elements[e];
        if (!tool::elementOfKind(world, sky, element, kind)) continue;
        if (!element.isPuzzle()) {
          figures.push_back(CurveFact::page(static_cast<int>(e)));
          continue;
        }
        const std::string location = redLocationName(static_cast<int>(u), w, static_cast<int>(e));
        if (!wanted(location)) continue;
        ++checked;
        const auto fail = [&](const std::string& why) {
          std::printf("FAIL %s: %s\n", location.c_str(), why.c_str());
          ++failed;
        };
        auto* face = game.openPuzzle<PuzzleRedFace>(static_cast<int>(u), w, static_cast<int>(e));
        if (!face || !face->editor || face->getBoard().size() == 0) {
          fail("the red face did not load a board");
          continue;
        }
        graphs.emplace_back(location, redPuzzleGraph(face->getBoard()));
        const RedSolveResult proof = RedSolver::solve(face->getBoard());
        if (!proof.solvable) {
          fail("cannot be solved");
          continue;
        }
        if (!proof.complete) {
          fail("the search hit its limit; no proof");
          continue;
        }
        if (proof.minimumScore != face->getIdealPuzzleScore()) {
          fail("idealPuzzleScore " + std::to_string(face->getIdealPuzzleScore()) + ", proven minimum " +
               std::to_string(proof.minimumScore));
          continue;
        }
        // A board whose shortest walks all arrive with 1 asks nothing of the
        // numbers; only a tutorial or a breather may be that plain.
        const RedShortestRoutes plain = RedSolver::shortestRoutes(face->getBoard());
        if (plain.allWin() && !element.isTutorial && !easy.count(static_cast<int>(e))) {
          fail("every shortest route (" + std::to_string(plain.routes) + " of " + std::to_string(plain.triangles) +
               " triangles) arrives with 1: no number puzzle");
          continue;
        }
        // Solutions are named after their level file, which is named for the
        // place the level was authored for; so they survive worlds added before it.
        const std::vector<int> solution = storedSolution(*face);
        if (solution.empty()) {
          fail("no stored solution");
          continue;
        }
        const double randomShare = RedSolver::randomPerfectShare(face->getBoard(), face->getIdealPuzzleScore(),
                                                                 CURVE_RANDOM_PLAYS, CURVE_RANDOM_SEED);
        // One drag of the whole path; the end alone is judged, as the path either perfects or not.
        const auto drag = [&](size_t) {
          return std::optional<tool::SolutionDrag>({redFaceDragPoints(*face, solution), PathMove{solution}});
        };
        if (!tool::playSolution(player, *face, location, 1, drag, {})) {
          ++failed;
          continue;
        }
        const uint64_t effort = RedSolver::effort(face->getBoard(), proof.minimumScore);
        figures.push_back(CurveFact::puzzle(static_cast<int>(e), proof.minimumScore, effort, randomShare));
        if (goalFailed.count(location)) {
          ++failed;
          continue;
        }
        std::printf("ok   %s (score %d, effort %llu, %llu extensions, %.1f %% of random walks perfect it)\n",
                    location.c_str(), proof.minimumScore, static_cast<unsigned long long>(effort),
                    static_cast<unsigned long long>(proof.nodes), 100.0 * randomShare);
      }
      if (sky || !args.empty()) return;  // no difficulty curve of one kind for a mixed world, or for a few levels
      if (u < paths.size() && slot < paths[u].size()) {
        curveFailed += checkCurve(paths[u][slot], figures);
      } else {
        std::printf("FAIL world %d: not in the index\n", w);
        ++curveFailed;
      }
    });
  // The same puzzle twice, anywhere in the content, is one level too many.
  failed += tool::reportDuplicates(graphs);
  return tool::finishCheck(checked, failed, curveFailed);
}

const bool registered = tool::registerCommand(
    "check-red", "prove every red level, drag its solution through the game and see its goal shown", &run,
    "[LOCATION...]");

}  // namespace
}  // namespace qt
