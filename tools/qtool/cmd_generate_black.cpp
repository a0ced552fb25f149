// qtool generate-black: random black level candidates for authoring, each
// proven at every face width and measured by the solver's effort.
//   qtool generate-black [--seed S] [--tries N] [--moons A-B] [--dancers A-B]
//                        [--drops A-B] [--shared] [--ideal A-B] [--out DIR]
// Prints one line per kept candidate: file, moons, dancers, ideal, effort
// (states the solver expands on a 9-wide face), and perfect / all winning
// line sequences. --shared keeps only levels where two dancers share a moon.
// Candidates go to DIR (default: the current folder) as gen_S_I.json; the
// author picks, places and polishes them by hand.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "puzzles/black/rules/BlackSolver.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

// Both ends are inclusive, so {4, 7} allows 4, 5, 6 and 7.
struct Range {
  int low = 0, high = 0;
};

// Reads "A-B", or a lone "A" as the range A-A. "4-7" gives 4 and 7, while "7-4" and "-3" are
// refused. The range is written even when the answer is false, so a caller must not go on with it
// then.
bool parseRange(const std::string& text, Range& range) {
  const size_t dash = text.find('-');
  char* end = nullptr;
  range.low = static_cast<int>(std::strtol(text.c_str(), &end, 10));
  // This second strtol moves end past the high number, so the test below looks at what follows the
  // last number read. "4-7x" leaves end on the x and fails.
  range.high = dash == std::string::npos ? range.low : static_cast<int>(std::strtol(text.c_str() + dash + 1, &end, 10));
  return end && *end == '\0' && range.low >= 0 && range.high >= range.low;
}

// With these defaults no level gets a dancer, so --shared keeps nothing unless --dancers allows at
// least two.
struct GenerateOptions {
  unsigned seed = 1;
  int tries = 200;
  Range moons{4, 7}, dancers{0, 0}, drops{1, 4}, ideal{1, 3};
  bool shared = false;
  std::string out = ".";
};

// Moons on a half-unit grid, inside the level area, apart enough that every
// moon can be told from its neighbours by touch.
BlackLevel randomLevel(std::mt19937& rng, const GenerateOptions& o) {
  // All draws come from the one generator, so adding, dropping or reordering a draw changes every
  // later candidate of the same seed.
  auto pick = [&](Range r) { return std::uniform_int_distribution<int>(r.low, r.high)(rng); };
  BlackLevel level;
  const int moons = pick(o.moons);
  // The attempts are capped because a crowded area may have no room left for another moon. The
  // level then simply has fewer moons than were picked.
  for (int attempt = 0; attempt < 400 && static_cast<int>(level.moons.size()) < moons; ++attempt) {
    // x runs from -3.5 to 3.5 and y from -2.5 to 5.
    const float x = static_cast<float>(std::uniform_int_distribution<int>(-7, 7)(rng)) * 0.5f;
    const float y = static_cast<float>(std::uniform_int_distribution<int>(-5, 10)(rng)) * 0.5f;
    bool apart = true;
    // On the half-unit grid this makes 2.0 the smallest distance kept: an offset of (1.5, 1) is
    // about 1.80 and refused, (2, 0) is accepted.
    for (const BlackLevelMoon& m : level.moons)
      if (std::hypot(m.position.x - x, m.position.y - y) < 1.9f) apart = false;
    if (!apart) continue;
    BlackLevelMoon moon;
    moon.position = {x, y};
    moon.dropCount = pick(o.drops);
    level.moons.push_back(moon);
  }
  // Dancers refer to moons by index, so this counts the moons really placed, not the number
  // picked.
  const int count = static_cast<int>(level.moons.size());
  // With a single moon the redraw of endMoon below could never find a different one and would loop
  // forever.
  const int dancers = count >= 2 ? pick(o.dancers) : 0;
  for (int d = 0; d < dancers; ++d) {
    BlackLevelDancer dancer;
    dancer.startMoon = std::uniform_int_distribution<int>(0, count - 1)(rng);
    do dancer.endMoon = std::uniform_int_distribution<int>(0, count - 1)(rng);
    while (dancer.endMoon == dancer.startMoon);
    dancer.dropCount = std::uniform_int_distribution<int>(1, 2)(rng);
    level.dancers.push_back(dancer);
  }
  return level;
}

// True when two dancers have exactly one moon in common. Dancers 0-1 and 1-2 count; 0-1 and 1-0
// join the same two moons and do not.
bool dancersShareAMoon(const BlackLevel& level) {
  for (size_t i = 0; i < level.dancers.size(); ++i)
    for (size_t j = i + 1; j < level.dancers.size(); ++j) {
      const auto &a = level.dancers[i], &b = level.dancers[j];
      const bool samePair = (a.startMoon == b.startMoon && a.endMoon == b.endMoon) ||
                            (a.startMoon == b.endMoon && a.endMoon == b.startMoon);
      if (!samePair && (a.startMoon == b.startMoon || a.startMoon == b.endMoon || a.endMoon == b.startMoon ||
                        a.endMoon == b.endMoon))
        return true;
    }
  return false;
}

// Writes the score the level carries, so idealPuzzleScore must be set first. The "dancers" key is
// left out when there are none.
std::string levelJson(const BlackLevel& level) {
  std::string text = "{\n  \"idealPuzzleScore\": " + std::to_string(level.idealPuzzleScore) + ",\n  \"moons\": [\n";
  char buffer[96];
  for (size_t i = 0; i < level.moons.size(); ++i) {
    // %g prints the half-unit positions exactly and briefly, as -3.5 or 2. The last entry gets no
    // comma, as JSON demands.
    std::snprintf(buffer, sizeof(buffer), "    {\"position\": [%g, %g], \"dropCount\": %d}%s\n",
                  static_cast<double>(level.moons[i].position.x), static_cast<double>(level.moons[i].position.y),
                  level.moons[i].dropCount, i + 1 < level.moons.size() ? "," : "");
    text += buffer;
  }
  text += "  ]";
  if (!level.dancers.empty()) {
    text += ",\n  \"dancers\": [\n";
    for (size_t i = 0; i < level.dancers.size(); ++i) {
      std::snprintf(buffer, sizeof(buffer), "    {\"startMoon\": %d, \"endMoon\": %d, \"dropCount\": %d}%s\n",
                    level.dancers[i].startMoon, level.dancers[i].endMoon, level.dancers[i].dropCount,
                    i + 1 < level.dancers.size() ? "," : "");
      text += buffer;
    }
    text += "  ]";
  }
  return text + "\n}\n";
}

// Returns 2 for bad arguments and 1 when a file cannot be written, which ends the run at once.
// Otherwise it returns 0, even if no candidate was kept.
int runGenerateBlack(const std::vector<std::string>& args) {
  GenerateOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option that needs a value but comes last matches no branch that takes one, and so ends in
    // the usage text.
    const bool hasValue = i + 1 < args.size();
    bool ok = true;
    if (args[i] == "--seed" && hasValue) {
      o.seed = static_cast<unsigned>(std::strtoul(args[++i].c_str(), nullptr, 10));
    } else if (args[i] == "--tries" && hasValue) {
      o.tries = std::atoi(args[++i].c_str());
    } else if (args[i] == "--moons" && hasValue) {
      ok = parseRange(args[++i], o.moons) && o.moons.low >= 1 && o.moons.high < BlackMoveTable::MAX_MOONS;
    } else if (args[i] == "--dancers" && hasValue) {
      ok = parseRange(args[++i], o.dancers);
    } else if (args[i] == "--drops" && hasValue) {
      ok = parseRange(args[++i], o.drops) && o.drops.high <= 99;
    } else if (args[i] == "--ideal" && hasValue) {
      ok = parseRange(args[++i], o.ideal);
    } else if (args[i] == "--shared") {
      o.shared = true;
    } else if (args[i] == "--out" && hasValue) {
      o.out = args[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::printf(
          "usage: qtool generate-black [--seed S] [--tries N] [--moons A-B] [--dancers A-B] [--drops A-B] "
          "[--shared] [--ideal A-B] [--out DIR]\n");
      return 2;
    }
  }
  FileSystem::makeDirectories(o.out);
  std::mt19937 rng(o.seed);
  BlackSolverOptions limits;
  limits.nodeLimit = 300000;
  int kept = 0;
  for (int t = 0; t < o.tries; ++t) {
    BlackLevel level = randomLevel(rng, o);
    // Tested before the solver runs, since this costs far less than a search.
    if (o.shared && !dancersShareAMoon(level)) continue;
    const BlackSolveResult result = BlackSolver::solve(level, {}, limits);
    // An incomplete search has not proven its minimum, so its score cannot serve as the ideal.
    if (!result.solvable || !result.complete) continue;
    if (result.minimumScore < o.ideal.low || result.minimumScore > o.ideal.high) continue;
    // Must come before checkLevel and levelJson, which both take the level with its score in it.
    level.idealPuzzleScore = result.minimumScore;
    if (!BlackSolver::checkLevel(level, limits).ok) continue;
    const BlackSolutionCount counts =
        BlackSolver::countSolutions(BlackBoard::fromLevel(level, {}), result.minimumScore, limits);
    // Numbered by try, not by kept candidate, so the numbers have gaps: seed 1, try 17 gives
    // gen_1_17.json. Another run with the same seed and folder uses the same names, even with
    // other options.
    const std::string file = o.out + "/gen_" + std::to_string(o.seed) + "_" + std::to_string(t) + ".json";
    if (!FileSystem::writeFileAtomic(file, levelJson(level))) {
      std::printf("cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s: moons %zu, dancers %zu, ideal %d, effort %llu, perfect %llu of %llu%s\n", file.c_str(),
                level.moons.size(), level.dancers.size(), level.idealPuzzleScore,
                static_cast<unsigned long long>(result.nodes), static_cast<unsigned long long>(counts.perfect),
                static_cast<unsigned long long>(counts.all), counts.complete ? "" : " (cut short)");
    ++kept;
  }
  std::printf("%d of %d candidates kept\n", kept, o.tries);
  return 0;
}

// The constant exists for its initializer, which registers the command during static
// initialization.
const bool registered = tool::registerCommand(
    "generate-black", "random black level candidates, proven and measured", &runGenerateBlack,
    "[--seed S] [--tries N] [--moons A-B] [--dancers A-B] [--drops A-B] [--shared] [--ideal A-B] [--out DIR]");

}  // namespace
}  // namespace qt
