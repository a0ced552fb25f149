#pragma once
// Runs one of qtool's content checks over the shipped assets and names what it
// must have covered: every level of its kind in every shipped world and sky,
// and the curve table of every ordinary world of that kind. A check that skips
// a world (one left out, one of the wrong kind) would otherwise still pass.
#include <cstdio>
#include <string>
#include <vector>

#include "core/Main.h"
#include "progress/SaveData.h"
#include "progress/WorldEditor.h"
#include "tests/support/GameHarness.h"

namespace qt::test {

struct ToolRun {
  int status = -1;
  std::string out;
};

inline ToolRun runQtool(const std::string& command) {
  const std::string line = std::string("SDL_AUDIODRIVER=dummy \"") + QT_BINARY_DIR "/tools/qtool/qtool\" --assets \"" +
                           QT_ASSETS_DIR + "\" " + command + " 2>&1";
  ToolRun run;
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
  run.status = pclose(pipe);
  return run;
}

// The "ok" lines a check of `kind` prints when all is well: "ok   uu_ww_ee" per
// level (the sky is world 9) and "ok   Content/universe_u/world_ww.md" per world.
inline std::vector<std::string> expectedOkLines(WorldEditor::WorldType kind) {
  GameHarness h("content-check-coverage");
  std::vector<std::string> lines;
  const auto& universes = Main::Instance().universes;
  char name[64];
  for (size_t u = 0; u < universes.size(); ++u) {
    auto add = [&](const WorldEditor& world, int w, bool sky) {
      if (!sky && world.worldType != kind) return;
      for (size_t e = 0; e < world.elements.size(); ++e) {
        const Element& element = world.elements[e];
        if (!element.isPuzzle() || world.puzzleTypeOf(element) != kind) continue;
        std::snprintf(name, sizeof name, "ok   %02zu_%02d_%02zu", u, w, e);
        lines.emplace_back(name);
      }
      if (sky) return;
      std::snprintf(name, sizeof name, "ok   Content/universe_%zu/world_%02d.md", u, w);
      lines.emplace_back(name);
    };
    for (size_t w = 0; w < universes[u].worlds.size(); ++w)
      if (universes[u].worlds[w]) add(*universes[u].worlds[w], static_cast<int>(w), false);
    if (universes[u].sky) add(*universes[u].sky, SaveData::runtime.progress.skySlot(), true);
  }
  return lines;
}

// Runs the check and fails the test on a failure or on anything it left unchecked.
inline void expectCheckCoversEveryLevel(const std::string& command, WorldEditor::WorldType kind) {
  const ToolRun run = runQtool(command);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(" passed, 0 failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
  const std::vector<std::string> expected = expectedOkLines(kind);
  EXPECT_FALSE(expected.empty());
  for (const std::string& line : expected)
    EXPECT_NE(run.out.find(line), std::string::npos) << command << " skipped: " << line;
}

}  // namespace qt::test
