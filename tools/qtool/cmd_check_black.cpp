// qtool check-black: every shipped black level must be solvable with exactly
// its idealPuzzleScore, and its stored perfect solution, drawn as pointer
// drags through the real game (headless), must end in a perfected victory.
// Each level's effort (states the solver expands on a 9-wide face) is printed,
// and every black world's curve table (world_WW.md beside the world file) must
// agree with the measured ideal and effort of each of its elements.
//   qtool check-black
// Exit code 1 on any failure.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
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
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "puzzles/black/PuzzleBlackSolution.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "puzzles/black/rules/BlackSolver.h"
#include "tools/qtool/Command.h"
#include "tools/qtool/Duplicates.h"
#include "tools/qtool/PuzzleCheck.h"
#include "tools/qtool/ReplayPlayer.h"
#include "tools/qtool/Worlds.h"

namespace qt {
namespace {

// What the solver finds of one level: the proof at every face width, and the
// effort that orders a world's levels (states expanded on the design face).
struct SolverFigures {
  BlackLevelCheck check;
  uint64_t effort = 0;
  double randomPerfect = 0;  // share of random plays that perfect it on the design face
};

// The solver's part takes nearly all the time and touches nothing shared, so
// the levels are proven side by side; the replays then run one by one.
std::map<std::string, SolverFigures> proveAll(const std::map<std::string, BlackLevel>& levels) {
  std::vector<std::pair<std::string, const BlackLevel*>> jobs;
  jobs.reserve(levels.size());
  for (const auto& [location, level] : levels) jobs.emplace_back(location, &level);
  std::vector<SolverFigures> figures(jobs.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      figures[i].check = BlackSolver::checkLevel(*jobs[i].second);
      figures[i].effort = BlackSolver::solve(*jobs[i].second).nodes;
      figures[i].randomPerfect =
          BlackSolver::randomPerfectShare(BlackBoard::fromLevel(*jobs[i].second), jobs[i].second->idealPuzzleScore,
                                          CURVE_RANDOM_PLAYS, CURVE_RANDOM_SEED);
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  std::map<std::string, SolverFigures> out;
  for (size_t i = 0; i < jobs.size(); ++i) out[jobs[i].first] = figures[i];
  return out;
}

// Every black level of the universes that can be read, by location.
std::map<std::string, BlackLevel> readableLevels(const std::vector<Universe>& universes) {
  std::map<std::string, BlackLevel> levels;
  for (size_t u = 0; u < universes.size(); ++u)
    for (const auto& [w, world] : tool::worldsAndSky(universes[u]))
      for (size_t e = 0; e < world->elements.size(); ++e) {
        const Element& element = world->elements[e];
        if (!element.isPuzzle() || element.definition.rfind("Levels/Black/", 0) != 0) continue;
        const auto text = Resources::loadText(element.definition);
        const BlackLevelResult level = text ? parseBlackLevel(*text) : BlackLevelResult{};
        if (level) levels[blackLocationName(static_cast<int>(u), w, static_cast<int>(e))] = level.level;
      }
  return levels;
}

bool checkCurve(int u, int w, const std::vector<CurveFact>& facts) {
  char path[64];
  std::snprintf(path, sizeof(path), "Content/universe_%d/world_%02d.md", u, w);
  const auto text = Resources::loadText(path);
  if (!text) {
    std::printf("FAIL %s: no curve table\n", path);
    return false;
  }
  const std::vector<std::string> differences = compareCurve(CurveTable::parse(*text), facts);
  for (const std::string& d : differences) std::printf("FAIL %s: %s\n", path, d.c_str());
  if (differences.empty()) std::printf("ok   %s\n", path);
  return differences.empty();
}

// The stored solution through the rules on every face a screen can give,
// in tenths of a unit: levels are squeezed in x below 9, so a line that
// passes beside a moon on one face may touch it on another.
bool replaysAtEveryWidth(const BlackLevel& level, const std::string& location) {
  const auto solution = PuzzleBlackSolution::load(location);
  if (!solution) return true;  // the game replay below says so
  for (int tenths = 60; tenths <= 120; ++tenths) {
    BlackBoardSettings settings;
    settings.boxWidth = static_cast<float>(tenths) / 10.0f;
    BlackBoard end;
    if (!BlackSolver::replay(BlackBoard::fromLevel(level, settings), solution->datas, &end) ||
        end.currentPuzzleScore() != level.idealPuzzleScore) {
      std::printf("FAIL %s: at face width %.1f the stored solution does not perfect it\n", location.c_str(),
                  settings.boxWidth);
      return false;
    }
  }
  return true;
}

bool checkReplay(tool::CheckGame& game, int u, int w, int e, const std::string& location) {
  const auto solution = PuzzleBlackSolution::load(location);
  if (!solution) {
    std::printf("FAIL %s: no stored solution\n", location.c_str());
    return false;
  }
  auto* face = game.openPuzzle<PuzzleBlackFace>(u, w, e);
  if (!face || face->moonList.empty()) {
    std::printf("FAIL %s: the black face did not load\n", location.c_str());
    return false;
  }
  const int n = static_cast<int>(face->moonList.size());
  const auto& steps = solution->datas;
  // Pressed on the start moon, released where the rules say the target is found.
  const auto next = [&](size_t k) -> std::optional<tool::SolutionDrag> {
    const auto& step = steps[k];
    if (step.from < 0 || step.from >= n || step.to < 0 || step.to >= n) {
      std::printf("FAIL %s: solution step %d-%d names no moon\n", location.c_str(), step.from, step.to);
      return std::nullopt;
    }
    const BlackBoard& board = face->getBoard();
    const std::optional<Vector2> release = board.releasePointFor(step.from, step.to);
    if (!release) {
      std::printf("FAIL %s: no release finds moon %d from moon %d\n", location.c_str(), step.to, step.from);
      return std::nullopt;
    }
    const Vector2 from = board.moons()[static_cast<size_t>(step.from)].position;
    return tool::SolutionDrag{tool::ReplayPlayer::straight(from, *release), LineMove{step.from, step.to}};
  };
  const auto drag = [&](size_t k) {
    return "the drag " + std::to_string(steps[k].from) + "-" + std::to_string(steps[k].to);
  };
  const tool::SolutionMessages say{[&](size_t k) { return drag(k) + " was refused"; },
                                   [&](size_t k) { return drag(k) + " drew another line"; }};
  if (!tool::playSolution(game.player, *face, location, steps.size(), next, say)) return false;
  game.player.step(30);
  return true;
}

int run(const std::vector<std::string>&) {
  tool::CheckGame game("black");

  int checked = 0, failed = 0;
  const std::vector<Universe> universes = Main::Instance().universes;
  const std::map<std::string, BlackLevel> readable = readableLevels(universes);
  const std::map<std::string, SolverFigures> proofs = proveAll(readable);
  // The same puzzle twice, anywhere in the content, is one level too many.
  std::vector<std::pair<std::string, PuzzleGraph>> graphs;
  graphs.reserve(readable.size());
  for (const auto& [location, level] : readable)
    graphs.emplace_back(location, blackPuzzleGraph(BlackBoard::fromLevel(level)));
  const int duplicates = tool::reportDuplicates(graphs);
  checked += duplicates;
  failed += duplicates;
  constexpr auto kind = WorldEditor::WorldType::Black;
  for (size_t u = 0; u < universes.size(); ++u)
    tool::forEachWorldOf(universes[u], kind, [&](int w, const WorldEditor& world, bool sky) {
      std::vector<CurveFact> facts;
      bool curveKnown = !sky;  // no difficulty curve of one kind for a mixed world
      for (size_t e = 0; e < world.elements.size(); ++e) {
        const Element& element = world.elements[e];
        if (!tool::elementOfKind(world, sky, element, kind)) continue;
        CurveFact fact;
        fact.element = static_cast<int>(e);
        fact.kind = element.isPuzzle() ? "Puzzle" : "Narrative";
        facts.push_back(fact);
        if (!element.isPuzzle()) continue;
        if (element.definition.rfind("Levels/Black/", 0) != 0) {
          std::printf("FAIL %s element %zu: %s is no black level\n", world.worldName.c_str(), e,
                      element.definition.c_str());
          ++checked;
          ++failed;
          curveKnown = false;
          continue;
        }
        const std::string location = blackLocationName(static_cast<int>(u), w, static_cast<int>(e));
        const auto text = Resources::loadText(element.definition);
        const BlackLevelResult level = text ? parseBlackLevel(*text) : BlackLevelResult{};
        ++checked;
        if (!level) {
          std::printf("FAIL %s: %s cannot be read\n", location.c_str(), element.definition.c_str());
          ++failed;
          curveKnown = false;
          continue;
        }
        const SolverFigures& proof = proofs.at(location);
        facts.back().ideal = level.level.idealPuzzleScore;
        facts.back().effort = proof.effort;
        facts.back().randomPerfect = proof.randomPerfect;
        if (!proof.check.ok) std::printf("FAIL %s: %s\n", location.c_str(), proof.check.problem.c_str());
        if (!proof.check.ok || !replaysAtEveryWidth(level.level, location) ||
            !checkReplay(game, static_cast<int>(u), w, static_cast<int>(e), location)) {
          ++failed;
          continue;
        }
        std::printf("ok   %s: ideal %d, effort %llu, random plays perfect %s\n", location.c_str(),
                    level.level.idealPuzzleScore, static_cast<unsigned long long>(*facts.back().effort),
                    curveShareText(facts.back().randomPerfect).c_str());
      }
      if (curveKnown) {
        ++checked;
        if (!checkCurve(static_cast<int>(u), w, facts)) ++failed;
      }
    });
  return tool::finishCheck(checked, failed);
}

const bool registered =
    tool::registerCommand("check-black", "solve every black level and replay its solution in the game", &run);

}  // namespace
}  // namespace qt
