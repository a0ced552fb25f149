// The boundaries the red rules name, each decided from the rules' own words
// and checked on the game and the oracle alike.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "RedOracle.h"
#include "platform/Log.h"
#include "puzzles/red/rules/RedBoard.h"
#include "puzzles/red/rules/RedLevel.h"
#include "puzzles/red/rules/RedSolver.h"
#include "puzzles/rules/PuzzleScoring.h"

namespace qt {
namespace {

namespace oracle = qt::oracle::red;

struct Tri {
  const char* type;  // nullptr: no "type" key
  float x1, y1, x2, y2, x3, y3;
};

std::string levelJson(const std::vector<Tri>& tris) {
  std::string s = "{\"triangles\": [";
  for (size_t i = 0; i < tris.size(); ++i) {
    const Tri& t = tris[i];
    char coordinates[256];
    std::snprintf(coordinates, sizeof coordinates,
                  "\"p1x\": %.9g, \"p1y\": %.9g, \"p2x\": %.9g, \"p2y\": %.9g, \"p3x\": %.9g, \"p3y\": %.9g",
                  static_cast<double>(t.x1), static_cast<double>(t.y1), static_cast<double>(t.x2),
                  static_cast<double>(t.y2), static_cast<double>(t.x3), static_cast<double>(t.y3));
    s += std::string(i ? ", " : "") + "{" + (t.type ? "\"type\": \"" + std::string(t.type) + "\", " : "") +
         coordinates + "}";
  }
  return s + "]}";
}

// A row of lattice triangles, up and down in turn, each sharing an edge with
// the one before; one letter per triangle.
std::string stripJson(const std::string& letters) {
  std::vector<std::string> types;
  std::istringstream in(letters);
  for (std::string t; in >> t;) types.push_back(t);
  std::vector<Tri> tris;
  for (size_t k = 0; k < types.size(); ++k) {
    const size_t pair = k / 2;
    const float x = 40 + 40 * static_cast<float>(pair);
    if (k % 2 == 0)
      tris.push_back({types[k].c_str(), x, 40, x + 40, 40, x + 20, 80});
    else
      tris.push_back({types[k].c_str(), x + 40, 40, x + 60, 80, x + 20, 80});
  }
  return levelJson(tris);
}

// Rows of 200 lattice triangles, row after row, each row a strip whose
// triangles follow one another; `letter` names the type of triangle k.
template <typename Letter>
std::string latticeJson(int count, Letter letter) {
  auto at = [](int i, int j) { return std::pair<float, float>{40.0f + 40.0f * i + 20.0f * j, 40.0f + 40.0f * j}; };
  std::vector<Tri> tris;
  for (int k = 0; k < count; ++k) {
    const int j = k / 200, i = (k % 200) / 2;
    const auto [ax, ay] = at(i, j);
    const auto [bx, by] = at(i + 1, j);
    const auto [cx, cy] = at(i, j + 1);
    const auto [dx, dy] = at(i + 1, j + 1);
    if (k % 2 == 0)
      tris.push_back({letter(k), ax, ay, bx, by, cx, cy});
    else
      tris.push_back({letter(k), bx, by, dx, dy, cx, cy});
  }
  return levelJson(tris);
}

struct Both {
  RedBoard game;
  oracle::Board ref;
  explicit Both(const std::string& text)
      : game(RedBoard::fromSetups(parseTriangleSetupContainer(text, "case.json").triangles)),
        ref(oracle::parseLevel(text).value_or(oracle::Level{})) {}
};

struct Ending {
  bool solved = false;
  int number = 1;
  int score = 0;
  bool perfected = false;
};

// "d0" presses on triangle 0, "o3" moves over 3, "u" releases. Both sides
// must agree after every event; the release's decision is returned.
Ending play(Both& both, const std::string& script, int ideal) {
  oracle::Play ref(both.ref, ideal);
  Ending end;
  std::istringstream in(script);
  for (std::string event; in >> event;) {
    SCOPED_TRACE(event);
    const int t = event.size() > 1 ? std::stoi(event.substr(1)) : -1;
    if (event[0] == 'd') {
      ref.press(t);
      both.game.pathDragStart(t);
    } else if (event[0] == 'o') {
      ref.hover(t);
      both.game.pathDragOver(t);
    } else {
      end.number = both.game.number();
      const bool wasDragging = both.game.isDragging();
      const oracle::Outcome outcome = ref.release();
      const RedRelease r = both.game.pathDragEnd();
      if (wasDragging) end = {r.solved, r.number, r.score, r.solved && puzzleScorePerfects(r.score, ideal)};
      EXPECT_EQ(r.solved, outcome == oracle::Outcome::Completed || outcome == oracle::Outcome::Perfected);
      EXPECT_EQ(end.perfected, outcome == oracle::Outcome::Perfected);
    }
    EXPECT_EQ(both.game.path(), ref.path());
    EXPECT_EQ(both.game.number(), ref.shownNumber());
  }
  return end;
}

TEST(RedOracleBoundary, ReleasesDecideByLastTriangleNumberAndScore) {
  struct Case {
    const char* letters;
    const char* script;
    int ideal;
    Ending expected;
  };
  const Case cases[] = {
      {"s e", "d0 o1 u", 0, {true, 1, 0, true}},             // the shortest solution scores 0
      {"s p m e", "d0 o1 o2 o3 u", 2, {true, 1, 2, true}},   // a tie with the ideal perfects
      {"s p m e", "d0 o1 o2 o3 u", 1, {true, 1, 2, false}},  // one over only completes
      {"s z p e", "d0 o1 o2 o3 u", 2, {true, 1, 2, true}},
      {"s z e", "d0 o1 o2 u", 9, {false, 0, 1, false}},                 // 0 on the end abandons
      {"s p e", "d0 o1 o2 u", 9, {false, 2, 1, false}},                 // 2 on the end abandons
      {"s q e", "d0 o1 o2 u", 9, {false, -1, 1, false}},                // -1 on the end abandons
      {"s q q e", "d0 o1 o2 o3 u", 9, {true, 1, 2, true}},              // swapped twice is back to 1
      {"s p s e", "d0 o1 o2 o3 u", 9, {true, 1, 2, true}},              // a second start resets to 1
      {"s e p m e", "d0 o1 o2 o3 o4 u", 9, {true, 1, 3, true}},         // through one end, solved on another
      {"s e p m e", "d0 o1 o2 u", 9, {false, 2, 1, false}},             // released off the end
      {"s e", "d0 u", 9, {false, 1, -1, false}},                        // a lone start is no solution
      {"p s e", "d0 o1 o2 u", 9, {false, 1, 0, false}},                 // a press off a start draws nothing
      {"s p e", "d0 o1 o2 o1 u", 9, {false, 2, 0, false}},              // back off the end, released on plus
      {"s p m e", "d0 o1 o2 o1 o0 o1 o2 o3 u", 9, {true, 1, 2, true}},  // back to the start and out again
      {"s e", "d0 o1 o0 o1 u", 9, {true, 1, 0, true}},
      {"s p m e", "d0 o2 o3 u", 9, {false, 1, -1, false}},  // a jump over a triangle is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " / " + c.script);
    Both both(stripJson(c.letters));
    const Ending end = play(both, c.script, c.ideal);
    EXPECT_EQ(end.solved, c.expected.solved);
    EXPECT_EQ(end.number, c.expected.number);
    EXPECT_EQ(end.score, c.expected.score);
    EXPECT_EQ(end.perfected, c.expected.perfected);
  }
}

TEST(RedOracleBoundary, BackingUpShowsTheShortenedPathsNumber) {
  Both both(stripJson("s p p q e"));
  oracle::Play ref(both.ref, 0);
  const struct {
    const char* event;
    int shown;
  } steps[] = {{"d0", 1}, {"o1", 2}, {"o2", 3}, {"o3", -3}, {"o2", 3}, {"o1", 2}, {"o2", 3}, {"o0", 3}, {"u", 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.event);
    const std::string e = s.event;
    const int t = e.size() > 1 ? std::stoi(e.substr(1)) : -1;
    if (e[0] == 'd') {
      ref.press(t);
      both.game.pathDragStart(t);
    } else if (e[0] == 'o') {
      ref.hover(t);
      both.game.pathDragOver(t);
    } else {
      ref.release();
      both.game.pathDragEnd();
    }
    EXPECT_EQ(ref.shownNumber(), s.shown);
    EXPECT_EQ(both.game.number(), s.shown);
  }
}

// Shared vertices are known only through equal coordinates: squared distance
// below 1e-10 face units, that is a little over 4e-4 design units.
TEST(RedOracleBoundary, NeighboursNeedTwoEqualVertexPairs) {
  const float near = 3e-4f;    // 7.5e-6 face units: the same vertex
  const float far = 5e-4f;     // 1.25e-5 face units: another vertex
  const float tiny = 3.2e-4f;  // 8e-6: equal to the middle one, not to the far side
  struct Case {
    const char* name;
    std::vector<Tri> tris;
    int a, b;
    bool neighbours;
  };
  const Case cases[] = {
      {"shared edge", {{"s", 40, 40, 80, 40, 60, 80}, {"e", 80, 40, 100, 80, 60, 80}}, 0, 1, true},
      {"touch at one corner", {{"s", 40, 40, 80, 40, 60, 80}, {"e", 80, 40, 120, 40, 100, 0}}, 0, 1, false},
      {"corner just inside the tolerance",
       {{"s", 40, 40, 80, 40, 60, 80}, {"e", 80 + near, 40, 100, 80, 60, 80}},
       0,
       1,
       true},
      {"corner just outside the tolerance",
       {{"s", 40, 40, 80, 40, 60, 80}, {"e", 80 + far, 40, 100, 80, 60, 80}},
       0,
       1,
       false},
      // Equality is not transitive: a third vertex between two others that
      // each equal it but not each other must not decide for them.
      {"vertices equal to a third that came first",
       {{"p", 80 - tiny, 80, 40, 80, 60, 120}, {"s", 80, 80, 120, 40, 80, 40}, {"e", 80 + tiny, 80, 120, 40, 120, 80}},
       1,
       2,
       true},
      {"vertices that are not equal though a third equals both",
       {{"p", 80, 80, 40, 80, 60, 120}, {"s", 80 - tiny, 80, 120, 40, 80, 40}, {"e", 80 + tiny, 80, 120, 40, 120, 80}},
       1,
       2,
       false},
      // Nine pairs counted: a repeated corner meets one vertex twice.
      {"repeated corner against one vertex",
       {{"s", 40, 40, 80, 40, 60, 80}, {"e", 80, 40, 80, 40, 120, 0}},
       0,
       1,
       true},
      {"a copy of a triangle", {{"s", 40, 40, 80, 40, 60, 80}, {"e", 60, 80, 40, 40, 80, 40}}, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Both both(levelJson(c.tris));
    ASSERT_EQ(both.game.size(), static_cast<int>(c.tris.size()));
    EXPECT_EQ(both.ref.neighbours(c.a, c.b), c.neighbours);
    EXPECT_EQ(both.game.areNeighbours(c.a, c.b), c.neighbours);
    EXPECT_EQ(both.game.areNeighbours(c.b, c.a), c.neighbours);
  }
}

TEST(RedOracleBoundary, DegenerateTrianglesKeepTheirPlaceAndPlay) {
  // A start, then an end whose two corners coincide with one of the start's.
  Both both(levelJson({{"s", 40, 40, 80, 40, 60, 80}, {"e", 80, 40, 80, 40, 120, 0}, {"p", 0, 0, 0, 0, 0, 0}}));
  ASSERT_EQ(both.game.size(), 3);
  const Ending end = play(both, "d0 o1 u", 0);
  EXPECT_TRUE(end.solved);
  const RedSolveResult solved = RedSolver::solve(both.game);
  EXPECT_TRUE(solved.solvable);
  EXPECT_EQ(solved.minimumScore, 0);

  // Entries without numbers sit at the design origin: neighbours by all
  // nine pairs, and the first holds every point of the face.
  Both dots(R"({"triangles": [{"type": "s"}, {"type": "e"}]})");
  ASSERT_EQ(dots.game.size(), 2);
  EXPECT_TRUE(dots.game.areNeighbours(0, 1));
  EXPECT_TRUE(play(dots, "d0 o1 u", 0).solved);
  for (const oracle::Point p : {oracle::toFace(0, 0), oracle::toFace(200, 300)}) {
    EXPECT_EQ(dots.ref.hitTest(p).value_or(-1), 0);
    EXPECT_EQ(dots.game.triangleAt(Vector2(p.x, p.y)), 0);
  }
}

// The hit test's sign test counts a point on an edge as inside for one
// winding only, and a triangle that is a single point holds every point.
TEST(RedOracleBoundary, HitTestOnEdgesFollowsWindingAndFileOrder) {
  // Windings as seen on the face, y up (design y runs down).
  const Tri faceCw{"s", 40, 40, 80, 40, 60, 80};
  const Tri faceCcw{"s", 40, 40, 60, 80, 80, 40};
  const Tri belowCw{"e", 80, 40, 100, 80, 60, 80};
  const Tri belowCcw{"e", 80, 40, 60, 80, 100, 80};
  const Tri dot{"p", 200, 200, 200, 200, 200, 200};
  const oracle::Point onSharedEdge = oracle::toFace(70, 60);
  const oracle::Point inside = oracle::toFace(60, 50);
  struct Case {
    const char* name;
    std::vector<Tri> tris;
    oracle::Point at;
    int expected;
  };
  const Case cases[] = {
      {"inside", {faceCw, belowCw}, inside, 0},
      {"edge, counter-clockwise first", {faceCcw, belowCcw}, onSharedEdge, 0},
      {"edge, clockwise first", {faceCw, belowCcw}, onSharedEdge, 1},
      {"edge, both clockwise", {faceCw, belowCw}, onSharedEdge, -1},
      {"a point triangle first takes everything", {dot, faceCcw}, inside, 0},
      {"a point triangle later takes what nothing else holds", {faceCcw, dot}, oracle::toFace(300, 300), 1},
      {"outside the board", {faceCcw, belowCcw}, oracle::toFace(300, 300), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Both both(levelJson(c.tris));
    EXPECT_EQ(both.ref.hitTest(c.at).value_or(-1), c.expected);
    EXPECT_EQ(both.game.triangleAt(Vector2(c.at.x, c.at.y)), c.expected);
  }
}

TEST(RedOracleBoundary, TypeLettersAreExact) {
  struct Case {
    const char* type;
    RedTriangleType expected;
  };
  const Case cases[] = {
      {"s", RedTriangleType::Start},  {"e", RedTriangleType::End},   {"p", RedTriangleType::Plus},
      {"m", RedTriangleType::Minus},  {"q", RedTriangleType::Swap},  {"z", RedTriangleType::Zero},
      {"P", RedTriangleType::Start},  {"E", RedTriangleType::Start}, {"pp", RedTriangleType::Start},
      {" e", RedTriangleType::Start}, {"", RedTriangleType::Start},  {nullptr, RedTriangleType::Start}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type ? c.type : "(none)");
    const Both both(levelJson({{c.type, 40, 40, 80, 40, 60, 80}}));
    ASSERT_EQ(both.game.size(), 1);
    EXPECT_EQ(both.game.type(0), c.expected);
    EXPECT_EQ(both.ref.kind(0), c.type ? oracle::kindFromLetter(c.type) : oracle::Kind::Start);
    EXPECT_EQ(static_cast<int>(both.ref.kind(0)), static_cast<int>(c.expected));
  }
}

TEST(RedOracleBoundary, EmptyAndUnsolvableLevelsPlayWithoutASolution) {
  struct Case {
    const char* name;
    std::string text;
    int size;
  };
  const Case cases[] = {
      {"no key", "{}", 0},
      {"no triangles", R"({"triangles": []})", 0},
      {"no end", stripJson("s p m"), 3},
      {"no start", stripJson("p m e"), 3},
      {"unreachable number", stripJson("s z z e"), 4},
      {"end apart from the start", levelJson({{"s", 40, 40, 80, 40, 60, 80}, {"e", 200, 40, 240, 40, 220, 80}}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Both both(c.text);
    ASSERT_EQ(both.game.size(), c.size);
    ASSERT_EQ(both.ref.size(), c.size);
    const RedSolveResult solved = RedSolver::solve(both.game);
    EXPECT_TRUE(solved.complete);
    EXPECT_EQ(solved.solvable, oracle::solve(both.ref, c.size).has_value());
    // Pointer events over every triangle never crash and never solve.
    std::string script = "d0";
    for (int t = 0; t < c.size; ++t) script += " o" + std::to_string(t);
    if (c.size > 0 && !solved.solvable) {
      EXPECT_FALSE(play(both, script + " u", 0).solved);
    }
  }
}

TEST(RedOracleBoundary, MalformedFilesLogOneLineAndNeverCrash) {
  const char* texts[] = {
      "",
      "not json",
      "[]",
      R"({"triangles": {"type": "s"}})",
      R"({"triangles": [1, "two", null]})",
      R"({"triangles": [{"type": 7, "p1x": 0, "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 20, "p3y": 40}]})",
      R"({"triangles": [{"type": "s", "p1x": "0", "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 20, "p3y": 40}]})",
      R"({"triangles": [{"type": "s", "p1x": 1e39, "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 20, "p3y": 40}]})",
      R"({"triangles": [{"type": "s", "p1x": 0, "p1y": 0, "p2x": 40)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    LogCapture log;
    RedBoard board = RedBoard::fromSetups(parseTriangleSetupContainer(text, "broken.json").triangles);
    EXPECT_EQ(log.count("[PuzzleRedEditor] broken.json"), 1u);
    board.pathDragStart(0);
    board.pathDragOver(0);
    board.pathDragEnd();
    EXPECT_FALSE(board.isSolved());
    EXPECT_FALSE(RedSolver::solve(board).solvable);
  }
}

// The only way to the end climbs far and comes back: the solver's bound
// must not give up on a number it has never seen.
TEST(RedOracleBoundary, ASolutionThatClimbsHighIsStillFound) {
  for (const int climb : {10, 45, 90}) {
    SCOPED_TRACE(climb);
    std::string letters = "s";
    for (int i = 0; i < climb; ++i) letters += " p";
    for (int i = 0; i < climb; ++i) letters += " m";
    const Both both(stripJson(letters + " e"));
    const std::optional<oracle::Solution> best = oracle::solve(both.ref, both.ref.size());
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->score(), 2 * climb);
    const RedSolveResult solved = RedSolver::solve(both.game);
    EXPECT_TRUE(solved.solvable);
    EXPECT_EQ(solved.minimumScore, 2 * climb);
  }
}

// The gate stands on the longest edge no other triangle has both corners
// of, taken after the vertices are ordered; the earlier edge wins a tie.
TEST(RedOracleBoundary, TheGateTakesTheFirstLongestFreeEdge) {
  const Tri end{"e", 80, 40, 100, 80, 60, 80};  // face (-3, 2), (-2.5, 1), (-3.5, 1)
  const Tri left{"p", 40, 40, 80, 40, 60, 80};
  const Tri right{"p", 80, 40, 120, 40, 100, 80};
  const Tri below{"p", 60, 80, 100, 80, 80, 120};
  using Edge = std::array<oracle::Point, 2>;
  struct Case {
    const char* name;
    std::vector<Tri> tris;
    Edge expected;
  };
  const Case cases[] = {
      // Two edges of equal length: the first in order after ordering.
      {"alone", {end}, {{{-3, 2}, {-2.5f, 1}}}},
      {"first edge shared", {end, right}, {{{-3.5f, 1}, {-3, 2}}}},
      {"the two long edges shared", {left, end, right}, {{{-2.5f, 1}, {-3.5f, 1}}}},
      {"every edge shared", {left, end, right, below}, {{{0, 0}, {0, 0}}}},
      // A repeated corner: its one real edge is listed twice but no other
      // triangle has it.
      {"repeated corner", {{"e", 80, 40, 80, 40, 120, 0}}, {{{-2, 3}, {-3, 2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Both both(levelJson(c.tris));
    int t = 0;
    while (both.ref.kind(t) != oracle::Kind::End) ++t;
    const Edge ref = both.ref.gateEdge(t);
    const auto [a, b] = both.game.gateEdge(t);
    for (int k = 0; k < 2; ++k) {
      EXPECT_FLOAT_EQ(ref[k].x, c.expected[k].x) << k;
      EXPECT_FLOAT_EQ(ref[k].y, c.expected[k].y) << k;
    }
    EXPECT_FLOAT_EQ(a.x, c.expected[0].x);
    EXPECT_FLOAT_EQ(a.y, c.expected[0].y);
    EXPECT_FLOAT_EQ(b.x, c.expected[1].x);
    EXPECT_FLOAT_EQ(b.y, c.expected[1].y);
  }
}

// Nothing reads a triangle's id, so an odd one neither drops the triangle
// nor goes unmentioned.
TEST(RedOracleBoundary, AnOddIdKeepsItsTriangle) {
  for (const char* id : {"1.5", "\"seven\"", "1e12", "null", "[3]"}) {
    SCOPED_TRACE(id);
    LogCapture log;
    const std::string text = std::string(R"({"triangles": [{"type": "s", "id": )") + id +
                             R"(, "p1x": 40, "p1y": 40, "p2x": 80, "p2y": 40, "p3x": 60, "p3y": 80}]})";
    const Both both(text);
    EXPECT_EQ(both.ref.size(), 1);
    EXPECT_EQ(both.game.size(), 1);
    EXPECT_EQ(log.count("[PuzzleRedEditor] case.json"), 1u);
  }
}

// The largest board made of one triangle over and over, or of entries
// without numbers: every triangle neighbours every other, which must not
// make loading or playing slow.
TEST(RedOracleBoundary, TheLargestBoardOfCopiesLoadsAndPlaysQuickly) {
  const std::string copy = R"({"type": "e", "p1x": 40, "p1y": 40, "p2x": 80, "p2y": 40, "p3x": 60, "p3y": 80})";
  for (const std::string& entry : {copy, std::string(R"({"type": "e"})")}) {
    SCOPED_TRACE(entry);
    // One start first, then the copies.
    std::string start = entry;
    start.replace(start.find("\"e\""), 3, "\"s\"");
    std::string text = R"({"triangles": [)" + start;
    for (int i = 1; i < RED_MAX_TRIANGLES; ++i) text += ", " + entry;
    text += "]}";
    const auto began = std::chrono::steady_clock::now();
    RedBoard board = RedBoard::fromSetups(parseTriangleSetupContainer(text, "copies.json").triangles);
    ASSERT_EQ(board.size(), RED_MAX_TRIANGLES);
    for (int t = 1; t < board.size(); t += 997) board.gateEdge(t);
    EXPECT_EQ(board.pathDragStart(0), RedPathChange::Started);
    EXPECT_EQ(board.pathDragOver(RED_MAX_TRIANGLES - 1), RedPathChange::Extended);
    EXPECT_TRUE(board.pathDragEnd().solved);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 5.0);
  }
}

// The game's largest board is 20000 triangles; one that size is read whole
// and played, one more is cut with a line.
TEST(RedOracleBoundary, TheLargestBoardIsReadWholeAndPlays) {
  constexpr int COUNT = RED_MAX_TRIANGLES;
  // Along the first row: a start, plus and minus in turn, and an end.
  auto letter = [](int k) { return k == 0 ? "s" : k == 199 ? "e" : k % 2 ? "p" : "m"; };
  Both both(latticeJson(COUNT, letter));
  ASSERT_EQ(both.game.size(), COUNT);
  ASSERT_EQ(both.ref.size(), COUNT);
  for (int t : {0, 1, 201, COUNT / 2, COUNT - 202})
    for (int u : {t + 1, t + 2, t + 199, t + 200, t + 201})
      EXPECT_EQ(both.game.areNeighbours(t, u), both.ref.neighbours(t, u)) << t << "-" << u;
  std::string script = "d0";
  for (int t = 1; t < 200; ++t) script += " o" + std::to_string(t);
  const Ending end = play(both, script + " u", 198);
  EXPECT_TRUE(end.solved);
  EXPECT_EQ(end.score, 198);
  EXPECT_TRUE(end.perfected);

  LogCapture log;
  const std::string oneMore = latticeJson(COUNT + 1, letter);
  EXPECT_EQ(parseTriangleSetupContainer(oneMore, "big.json").triangles.size(), static_cast<size_t>(COUNT));
  EXPECT_TRUE(log.contains("only the first"));
}

}  // namespace
}  // namespace qt
