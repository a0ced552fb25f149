// The order and the file names of the documentation walk, over content shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/DocumentationStepper.h"

namespace qt {
namespace {

using World = DocumentationWalk::World;

// Follows next() from first() until it returns nothing, collecting file names. The limit makes a
// walk that never ends fail on a wrong list of 2000 names instead of hanging the test.
std::vector<std::string> walkNames(const DocumentationWalk& walk, size_t limit = 2000) {
  std::vector<std::string> names;
  for (auto at = walk.first(); at && names.size() < limit; at = walk.next(*at))
    names.push_back(DocumentationWalk::fileName(*at));
  return names;
}

TEST(DocumentationWalk, VisitsEveryElementInOrderAndStopsAfterTheLast) {
  struct Case {
    const char* name;
    // One inner list per universe, each entry a world's index and its element count. The file name
    // takes the index, not the position in the list: {9, 2} in third place gives 00_09_00 and
    // 00_09_01.
    std::vector<std::vector<World>> shape;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"one world", {{{0, 3}}}, {"00_00_00.png", "00_00_01.png", "00_00_02.png"}},
      {"worlds, then the sky at its slot, then the next universe",
       {{{0, 2}, {1, 1}, {9, 2}}, {{0, 1}}},
       {"00_00_00.png", "00_00_01.png", "00_01_00.png", "00_09_00.png", "00_09_01.png", "01_00_00.png"}},
      {"empty worlds and an empty universe are skipped",
       {{{0, 0}, {1, 2}, {2, 0}}, {}, {{0, 0}, {1, 1}}},
       {"00_01_00.png", "00_01_01.png", "02_01_00.png"}},
      {"a last universe without elements ends the walk early", {{{0, 1}}, {{0, 0}}}, {"00_00_00.png"}},
      {"no content at all", {}, {}},
      {"two-digit indices",
       {{{0, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 12}}},
       {"00_00_00.png", "01_08_00.png", "01_08_01.png", "01_08_02.png", "01_08_03.png", "01_08_04.png", "01_08_05.png",
        "01_08_06.png", "01_08_07.png", "01_08_08.png", "01_08_09.png", "01_08_10.png", "01_08_11.png"}},
  };
  for (const Case& c : cases) {
    const DocumentationWalk walk(c.shape);
    EXPECT_EQ(walkNames(walk), c.expected) << c.name;
    // The count must agree with the steps taken, so empty worlds and universes add nothing to it.
    EXPECT_EQ(walk.locationCount(), static_cast<int>(c.expected.size())) << c.name;
  }
}

TEST(DocumentationWalk, AFullGameOfThreeUniversesEndsAt02_08_24) {
  std::vector<std::vector<World>> shape(3);
  for (auto& worlds : shape)
    for (int w = 0; w < 9; ++w) worlds.push_back({w, 25});
  // 3 universes of 9 worlds with 25 elements make 675 locations; each universe holds 225, so
  // names[225] is the first of universe 1.
  const DocumentationWalk walk(shape);
  const std::vector<std::string> names = walkNames(walk);
  ASSERT_EQ(names.size(), 675u);
  EXPECT_EQ(names.front(), "00_00_00.png");
  EXPECT_EQ(names[225], "01_00_00.png");
  EXPECT_EQ(names.back(), "02_08_24.png");
  EXPECT_FALSE(walk.next(Int3(2, 8, 24)));
}

TEST(DocumentationWalk, ALocationOutsideTheContentHasNoNext) {
  const DocumentationWalk walk({{{0, 2}}});
  // In turn: a universe past the end, a negative universe, and a world index that the only
  // universe does not have.
  for (const Int3& at : {Int3(1, 0, 0), Int3(-1, 0, 0), Int3(0, 5, 0)}) EXPECT_FALSE(walk.next(at));
}

}  // namespace
}  // namespace qt
