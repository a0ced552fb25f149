// The glyph atlas keeps two shapes of a Han character only where both are
// read: a character only Chinese text uses has just its Chinese shape, one
// only the other languages use just its Japanese shape, so the atlas grows
// only by the characters the two really share.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "tests/support/AssetsFixture.h"
#include "text/StringTables.h"

namespace qt {
namespace {

std::vector<uint32_t> codepoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    uint32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

bool isHan(uint32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

TEST(AtlasShapes, HanOfOneLanguageOnlyHasOnlyThatLanguagesShape) {
  std::set<uint32_t> chinese, elsewhere;
  const auto collect = [](const std::string& text, std::set<uint32_t>& into) {
    for (uint32_t c : codepoints(text))
      if (isHan(c)) into.insert(c);
  };
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QT_SOURCE_DIR) + "/assets/Localization")) {
    if (entry.path().extension() != ".xml") continue;
    const auto text = FileSystem::readFile(entry.path().string());
    ASSERT_TRUE(text.has_value());
    std::string error;
    const auto table = StringTables::parseTable(*text, error, entry.path().filename().string());
    ASSERT_TRUE(table.has_value()) << error;
    for (const XMLData& row : *table)
      for (const XMLTranslation& t : row.translations)
        collect(t.content, t.languageName == "Chinese (Simplified)" ? chinese : elsewhere);
  }
  collect(FileSystem::readFile(std::string(QT_SOURCE_DIR) + "/tools/fontatlas/extra-characters.txt").value_or(""),
          elsewhere);
  ASSERT_FALSE(chinese.empty());

  const auto atlas = json::parse(test::builtAsset("Fonts/quarterturn-sdf.json"));
  ASSERT_TRUE(atlas.has_value());
  std::map<uint32_t, std::set<int>> shapes;  // codepoint -> variants in the atlas
  for (const Json& g : (*atlas)["glyphs"]) shapes[g[0].get<uint32_t>()].insert(g[1].get<int>());

  int chineseOnly = 0, othersOnly = 0, shared = 0;
  for (uint32_t c : chinese) {
    ASSERT_TRUE(shapes.count(c)) << "U+" << std::hex << c << " is in the atlas";
    if (elsewhere.count(c)) {
      ++shared;
      continue;
    }
    ++chineseOnly;
    EXPECT_EQ(shapes[c], std::set<int>{0}) << "U+" << std::hex << c << " is read only in Chinese: one shape";
  }
  for (uint32_t c : elsewhere) {
    ASSERT_TRUE(shapes.count(c)) << "U+" << std::hex << c << " is in the atlas";
    if (chinese.count(c)) continue;
    ++othersOnly;
    EXPECT_EQ(shapes[c], std::set<int>{0}) << "U+" << std::hex << c << " is never read in Chinese: one shape";
  }
  // The content has all three kinds, so the rule is seen at work.
  EXPECT_GT(chineseOnly, 10);
  EXPECT_GT(othersOnly, 10);
  EXPECT_GT(shared, 10);
}

}  // namespace
}  // namespace qt
