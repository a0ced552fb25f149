/*
 * Checks how red levels and solutions are read from JSON and written back. Level parsing does not
 * fail as a whole: it returns the triangles it could use and logs what it left out, so the tests
 * look at both the container and the recent log. Solution parsing instead answers true or false.
 * Two tests also follow the parsed data on, to the triangle type and to the neighbours on a built
 * board.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "puzzles/red/rules/RedBoard.h"
#include "puzzles/red/rules/RedLevel.h"

namespace qt {
namespace {
// Joins up to 50 recent log lines into one text to search. The log is shared between tests, so
// callers clear it before the parse they want to check; otherwise an older line could satisfy the
// search.
std::string logged() {
  std::string all;
  for (const std::string& line : Log::recent(50)) all += line + "\n";
  return all;
}
}  // namespace
}  // namespace qt

namespace qt {
namespace {

TEST(RedLevel, ReadsTheFileFormatAndKeepsDefaultsForMissingKeys) {
  // The second triangle has no type, the third has no id and carries an unknown key. All three
  // must be kept: a missing type reads as an empty text, which then maps to Start.
  const std::string text = R"({"triangles": [
    {"type": "s", "id": 7, "p1x": 0, "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 20, "p3y": 40},
    {"id": 8, "p1x": 40, "p1y": 0, "p2x": 60, "p2y": 40, "p3x": 20, "p3y": 40},
    {"type": "e", "p1x": 40, "p1y": 0, "p2x": 80, "p2y": 0, "p3x": 60, "p3y": 40, "extra": true}]})";
  const TriangleSetupContainer c = parseTriangleSetupContainer(text, "test");
  ASSERT_EQ(c.triangles.size(), 3u);
  EXPECT_EQ(c.triangles[0].id, 7);
  EXPECT_EQ(c.triangles[1].type, "");
  EXPECT_EQ(redTypeFromLetter(c.triangles[1].type), RedTriangleType::Start);
  EXPECT_EQ(c.triangles[2].type, "e");
  EXPECT_FLOAT_EQ(c.triangles[2].p2x, 80);
  // Written and read back, the board is the same.
  const TriangleSetupContainer again = parseTriangleSetupContainer(triangleSetupContainerToJson(c), "again");
  ASSERT_EQ(again.triangles.size(), 3u);
  EXPECT_FLOAT_EQ(again.triangles[1].p3y, 40);
}

// The editor saves what it read: an odd type text must not break the file.
TEST(RedLevel, WritingKeepsEveryTypeText) {
  // The quote, the backslash and the line break need escaping in JSON, and the 300 letters would
  // show a writer that cuts long texts. The geometry is valid throughout, so a lost triangle can
  // only come from its type text.
  const std::string types[] = {"s", "a\"b", "back\\slash", "line\nbreak", std::string(300, 'x'), ""};
  TriangleSetupContainer c;
  int id = 0;
  for (const std::string& type : types) c.triangles.push_back({type, id++, 0, 0, 40, 0, 20, 40});
  const TriangleSetupContainer again = parseTriangleSetupContainer(triangleSetupContainerToJson(c), "again");
  ASSERT_EQ(again.triangles.size(), c.triangles.size());
  for (size_t i = 0; i < c.triangles.size(); ++i) {
    EXPECT_EQ(again.triangles[i].type, c.triangles[i].type) << i;
    EXPECT_EQ(again.triangles[i].id, c.triangles[i].id) << i;
    EXPECT_FLOAT_EQ(again.triangles[i].p3x, 20) << i;
  }
}

TEST(RedLevel, BadInputIsLoggedAndLeftOut) {
  struct Case {
    const char* text;
    size_t kept;
    // Null skips the log check; it does not assert that the log stayed empty.
    const char* logged;
  };
  // A broken document gives no triangles, while a bad entry is dropped on its own. 1e300 is valid
  // JSON and fits a double, but it is far beyond the largest float, about 3.4e38, so it must be
  // caught before it becomes a coordinate.
  const Case cases[] = {
      {"not json at all", 0, "not a JSON object"},
      {"[1, 2]", 0, "not a JSON object"},
      {R"({"triangles": 5})", 0, "is not an array"},
      {R"({"triangles": [{"type": 3, "p1x": 0, "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 20, "p3y": 40}]})", 0,
       "wrong value types"},
      {R"({"triangles": [{"p1x": "zero", "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 20, "p3y": 40}, 7]})", 0,
       "wrong value types"},
      {R"({"triangles": [{"p1x": 1e300, "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 20, "p3y": 40}]})", 0,
       "non-finite or huge"},
      // Triangles without area stay on the board in their file order.
      {R"({"triangles": [{"p1x": 0, "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 80, "p3y": 0},
                         {"p1x": 5, "p1y": 5, "p2x": 5, "p2y": 5, "p3x": 5, "p3y": 5},
                         {"p1x": 0, "p1y": 0, "p2x": 40, "p2y": 0, "p3x": 20, "p3y": 40}]})",
       3, nullptr},
      {R"({})", 0, nullptr},
  };
  for (const Case& c : cases) {
    Log::clearRecent();
    const TriangleSetupContainer out = parseTriangleSetupContainer(c.text, "bad.json");
    EXPECT_EQ(out.triangles.size(), c.kept) << c.text;
    if (c.logged) {
      const std::string log = logged();
      EXPECT_NE(log.find("[PuzzleRedEditor] bad.json"), std::string::npos) << log;
      EXPECT_NE(log.find(c.logged), std::string::npos) << c.text << "\n" << log;
    }
  }
}

// Tens of thousands of triangles: cut with a log line, and the board is
// still built with every neighbour right.
TEST(RedLevel, AHugeBoardIsCutAndBuiltQuickly) {
  std::string text = "{\"triangles\": [";
  const int rows = 150, cols = 200;  // 60000 triangles
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Corners are whole numbers up to 400, which %g prints exactly. Triangles that share a
      // corner therefore read back equal values, and the neighbour search depends on that.
      const float x = static_cast<float>(c) * 2, y = static_cast<float>(r) * 2;
      char buf[256];
      std::snprintf(buf, sizeof buf,
                    "{\"type\":\"p\",\"p1x\":%g,\"p1y\":%g,\"p2x\":%g,\"p2y\":%g,\"p3x\":%g,\"p3y\":%g},"
                    "{\"type\":\"m\",\"p1x\":%g,\"p1y\":%g,\"p2x\":%g,\"p2y\":%g,\"p3x\":%g,\"p3y\":%g},",
                    x, y, x + 2, y, x, y + 2, x + 2, y, x + 2, y + 2, x, y + 2);
      text += buf;
    }
  // The loop leaves a comma after the last triangle; overwriting it with the bracket closes the
  // array as valid JSON.
  text.back() = ']';
  text += "}";
  Log::clearRecent();
  const TriangleSetupContainer c = parseTriangleSetupContainer(text, "huge.json");
  const RedBoard board = RedBoard::fromSetups(c.triangles);
  EXPECT_EQ(board.size(), RED_MAX_TRIANGLES);
  EXPECT_NE(logged().find("only the first"), std::string::npos);
  // Inner triangles of the grid have three neighbours.
  EXPECT_EQ(board.neighbours(cols * 2 + 5).size(), 3u);
}

TEST(RedLevel, SolutionsRoundTripAndBadOnesAreRefused) {
  RedSolution s;
  // Triangle 1 appears twice, which a drag on the board would refuse. The parser checks the format
  // only and must return the path as written.
  s.path = {3, 1, 4, 1};
  s.score = 2;
  RedSolution back;
  ASSERT_TRUE(parseRedSolution(redSolutionToJson(s), back));
  EXPECT_EQ(back.path, s.path);
  EXPECT_EQ(back.score, 2);
  EXPECT_FALSE(parseRedSolution("{\"path\": \"x\"}", back));
  EXPECT_FALSE(parseRedSolution("nope", back));
  EXPECT_EQ(redLocationName(0, 4, 7), "00_04_07");
}

}  // namespace
}  // namespace qt
