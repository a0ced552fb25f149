// qtool check-green: every shipped green level must be solvable with exactly
// its idealPuzzleScore, and its stored perfect solution, played as pointer
// drags through the real game (headless), must end in a perfected victory.
// The face plays the board fitted to its screen (the radii scale with the
// fit, a space's depth does not), so the proof and the replay run on the
// face's own board at every face width from 6 to 12.
// Each green world's curve table (world_WW.md beside the world file) must
// give every element's kind, ideal score and search effort as measured.
//   qtool check-green
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "progress/CurveTable.h"
#include "progress/SaveData.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "tools/qtool/Command.h"
#include "tools/qtool/Duplicates.h"
#include "tools/qtool/GreenLevels.h"
#include "tools/qtool/PuzzleCheck.h"
#include "tools/qtool/ReplayPlayer.h"
#include "tools/qtool/Worlds.h"

namespace qt {
namespace {

// The screen for a face `width` units wide (16 high).
void resizeTo(tool::CheckGame& game, int width) {
  LaunchOptions o = game.options;
  o.width = width * 100;
  o.height = 1600;
  Application::setupForTests(o);
  game.player.settle();
}

PuzzleGreenFace* openGreenFace(tool::CheckGame& game, const tool::GreenLevelFile& file) {
  auto* face = game.openPuzzle<PuzzleGreenFace>(file.universe, file.world, file.element);
  game.player.step(120);  // the trees grow in
  return face && face->getBoard().treeCount() > 0 ? face : nullptr;
}

// The face's own board must need exactly the ideal, and the stored solution,
// dragged on it, must perfect it. `width` names the face in the messages.
bool checkFace(tool::CheckGame& game, const tool::GreenLevelFile& file, int width) {
  const std::string name = file.name + ": at face width " + std::to_string(width);
  auto* face = openGreenFace(game, file);
  if (!face) {
    std::printf("FAIL %s: the green face did not load\n", name.c_str());
    return false;
  }
  const GreenSolveResult fitted = GreenSolver::solve(face->getBoard());
  if (!fitted.solvable || !fitted.complete || fitted.minimumScore != face->getIdealPuzzleScore()) {
    const std::string why = !fitted.complete  ? "was not proven"
                            : fitted.solvable ? "needs " + std::to_string(fitted.minimumScore) + " spaces"
                                              : "cannot be won";
    std::printf("FAIL %s, the face's board %s (idealPuzzleScore %d)\n", name.c_str(), why.c_str(),
                face->getIdealPuzzleScore());
    return false;
  }
  const auto text = Resources::loadText("Solutions/Green/" + file.location);
  const GreenSolutionResult solution = text ? parseGreenSolution(*text) : GreenSolutionResult{};
  if (!solution) {
    std::printf("FAIL %s: no stored solution\n", file.name.c_str());
    return false;
  }
  const std::vector<GreenSolutionStep>& steps = solution.solution.cells;
  // From the first tree still in play to the solver's point, as the face fits it.
  const auto next = [&](size_t k) -> std::optional<tool::SolutionDrag> {
    const GreenBoard& board = face->getBoard();
    int from = -1;
    for (int i = 0; i < board.treeCount() && from < 0; ++i)
      if (!board.trees()[static_cast<size_t>(i)].retired) from = i;
    if (from < 0) {
      std::printf("FAIL %s: no tree left to drag from\n", name.c_str());
      return std::nullopt;
    }
    return tool::SolutionDrag{tool::ReplayPlayer::straight(board.trees()[static_cast<size_t>(from)].position,
                                                           face->levelToFace(steps[k].point)),
                              DropMove{steps[k].trees}};
  };
  const auto space = [&](size_t k) {
    char at[64];
    std::snprintf(at, sizeof at, "(%.3f, %.3f)", steps[k].point.x, steps[k].point.y);
    return std::string("the space at ") + at;
  };
  const tool::SolutionMessages say{[&](size_t k) { return space(k) + " was refused"; },
                                   [&](size_t k) { return space(k) + " met other trees than the solver's"; }};
  if (!tool::playSolution(game.player, *face, name, steps.size(), next, say)) return false;
  game.player.step(30);
  return true;
}

// The level at one element, solved and replayed; its figures go to `figure`.
bool checkLevel(tool::CheckGame& game, const tool::GreenLevelFile& file, CurveFact& figure) {
  // The game keeps every tree, but its overlap display shows eight at most.
  if (const size_t trees = file.parsed.level.trees.size(); trees > static_cast<size_t>(GreenLevel::MAX_TREES)) {
    std::printf("FAIL %s: %zu trees, more than the %d the overlap display shows\n", file.name.c_str(), trees,
                GreenLevel::MAX_TREES);
    return false;
  }
  // Said first: such a level is also repaired on reading (its ideal cut to its kami).
  if (file.parsed && GreenSolver::solve(file.parsed.level).noKami) {
    std::printf("FAIL %s: cannot be won: no tree holds a kami, so no drag can start\n", file.name.c_str());
    return false;
  }
  if (!file.parsed || !file.parsed.problems.empty()) {
    std::printf("FAIL %s: the level cannot be read cleanly\n", file.name.c_str());
    return false;
  }
  const GreenSolveResult r = GreenSolver::solve(file.parsed.level);
  figure.ideal = r.minimumScore;
  figure.effort = r.nodes;
  figure.randomPerfect =
      GreenSolver::randomPerfectShare(GreenBoard::fromLevel(file.parsed.level), file.parsed.level.idealPuzzleScore,
                                      CURVE_RANDOM_PLAYS, CURVE_RANDOM_SEED);
  if (!r.solvable || !r.complete || r.minimumScore != file.parsed.level.idealPuzzleScore) {
    std::printf("FAIL %s: idealPuzzleScore %d, proven minimum %d%s\n", file.name.c_str(),
                file.parsed.level.idealPuzzleScore, r.minimumScore, r.solvable ? "" : " (unsolvable)");
    return false;
  }
  bool everyWidth = true;
  for (int width = 6; width <= 12; ++width) {
    resizeTo(game, width);
    everyWidth = checkFace(game, file, width) && everyWidth;
  }
  resizeTo(game, 9);
  if (!everyWidth) return false;
  std::printf("ok   %s (ideal %d, %llu states, random plays perfect %s)\n", file.name.c_str(), r.minimumScore,
              static_cast<unsigned long long>(r.nodes), curveShareText(figure.randomPerfect).c_str());
  return true;
}

// The curve written beside the world file must match the measured figures.
bool checkCurve(int universe, int world, const std::vector<CurveFact>& figures) {
  char name[64];
  std::snprintf(name, sizeof name, "Content/universe_%d/world_%02d.md", universe, world);
  std::ifstream in(tool::assetsFolder() + "/" + name);
  if (!in) {
    std::printf("FAIL %s: missing (the world's difficulty curve)\n", name);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<std::string> differences = compareCurve(CurveTable::parse(text.str()), figures);
  for (const std::string& d : differences) std::printf("FAIL %s: %s\n", name, d.c_str());
  if (differences.empty()) std::printf("ok   %s\n", name);
  return differences.empty();
}

int run(const std::vector<std::string>&) {
  tool::CheckGame game("green");

  int checked = 0, failed = 0;
  const std::vector<Universe> universes = Main::Instance().universes;
  std::vector<std::pair<std::string, PuzzleGraph>> graphs;
  constexpr auto kind = WorldEditor::WorldType::Green;
  for (size_t u = 0; u < universes.size(); ++u)
    tool::forEachWorldOf(universes[u], kind, [&](int w, const WorldEditor& world, bool sky) {
      std::vector<CurveFact> figures;
      for (size_t e = 0; e < world.elements.size(); ++e) {
        const Element& element = world.elements[e];
        // The sky has no curve of one kind: only its green puzzles count.
        if (!tool::elementOfKind(world, sky, element, kind) || (sky && !element.isPuzzle())) continue;
        CurveFact figure = element.isPuzzle() ? CurveFact::puzzle(static_cast<int>(e), 0, 0, std::nullopt)
                                              : CurveFact::page(static_cast<int>(e));
        if (element.isPuzzle()) {
          tool::GreenLevelFile file =
              tool::greenLevelFile(element.definition, static_cast<int>(u), w, static_cast<int>(e));
          ++checked;
          if (!checkLevel(game, file, figure)) ++failed;
          if (file.parsed)
            graphs.emplace_back(file.name, greenPuzzleGraph(GreenBoard::fromLevel(file.parsed.level).trees()));
        }
        figures.push_back(figure);
      }
      if (sky) return;
      ++checked;
      if (!checkCurve(static_cast<int>(u), w, figures)) ++failed;
    });
  // The same puzzle twice, anywhere in the content, is one level too many.
  const int duplicates = tool::reportDuplicates(graphs);
  checked += duplicates;
  failed += duplicates;
  return tool::finishCheck(checked, failed);
}

const bool registered =
    tool::registerCommand("check-green", "solve every green level and replay its solution in the game", &run);

}  // namespace
}  // namespace qt
