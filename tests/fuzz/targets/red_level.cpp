// A red level file: what reads is written back without losing an entry, built
// as a board and played: a path from every start, every cell probed.
#include <cstdlib>

#include "platform/Json.h"
#include "puzzles/red/rules/RedBoard.h"
#include "puzzles/red/rules/RedLevel.h"
#include "puzzles/red/rules/RedSolver.h"
#include "tests/fuzz/targets/FuzzMain.h"
#include "tools/qtool/RedDrag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  const TriangleSetupContainer c = parseTriangleSetupContainer(fuzz::bytes(data, size), "fuzz");
  // The editor saves what it read: every entry must come back with its type and id.
  const std::optional<Json> written = json::parse(triangleSetupContainerToJson(c));
  if (!written || !written->is_object() || !written->contains("triangles")) std::abort();
  const Json& list = (*written)["triangles"];
  if (!list.is_array() || list.size() != c.triangles.size()) std::abort();
  for (size_t i = 0; i < c.triangles.size(); ++i)
    if (!list[i].is_object() || list[i].value("type", std::string("\x01")) != c.triangles[i].type ||
        list[i].value("id", c.triangles[i].id + 1) != c.triangles[i].id)
      std::abort();

  RedBoard board = RedBoard::fromSetups(c.triangles);
  const int n = board.size();
  for (int t = 0; t < n && t < 64; ++t) {
    board.triangleAt(board.cells()[static_cast<size_t>(t)].center());
    board.gateEdge(t);
    if (board.pathDragStart(t) != RedPathChange::Started) continue;
    // Walk greedily to unvisited neighbours, then release.
    for (int steps = 0; steps < 64; ++steps) {
      bool moved = false;
      for (int next : board.neighbours(board.path().back()))
        if (board.pathDragOver(next) == RedPathChange::Extended) {
          moved = true;
          break;
        }
      if (!moved) break;
    }
    const std::vector<int> path = board.path();
    redDragPoints(board, path);
    board.pathEdges();
    board.replay(path);
    board.pathDragEnd();
  }
  if (n <= 40) RedSolver::solve(board, 2000);
  return 0;
}
