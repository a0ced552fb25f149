// Text from outside that is not UTF-8 (an argument, a script line, a folder
// name, a damaged string table or font description) reaches the log and the
// screen; what the game writes out of it must still be JSON.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "tests/support/AssetsFixture.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST(OutsideText, JsonWritersReplaceBytesThatAreNotUtf8) {
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"caf\xe9", "caf" + kReplacement},
      {"\xff\xfe", kReplacement + kReplacement},
      {"\xe6\xb0", kReplacement},        // a sequence cut short
      {"\xe6\xb0\xb4", "\xe6\xb0\xb4"},  // whole, it stays
  };
  for (const auto& c : cases) {
    Json j;
    j["log"] = Json::array({c.text});
    j[c.text] = 1;  // in a key too
    for (const std::string& text : {json::pretty(j), json::compact(j)}) {
      const auto back = json::parse(text);
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_EQ((*back)["log"][0], c.written);
      EXPECT_TRUE(back->contains(c.written));
    }
  }
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

std::string withFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Every way a stray byte reaches the game ends in a state file that reads back
// and says what it was given, the byte replaced.
TEST(OutsideText, TheStateIsWrittenWhateverBytesTheGameWasGiven) {
  const std::string base = test::makeTempFolder("outside-text");
  const std::string font = test::builtAsset("Fonts/quarterturn-sdf.json");
  ASSERT_EQ(font.rfind('{', 0), 0u);
  const std::string table = test::builtAsset("Localization/ui.xml");
  ASSERT_NE(table.find(">Play<"), std::string::npos);
  const std::string script = base + "/script.txt";
  FileSystem::writeFileAtomic(script, "5 down 10 10\n# caf\xe9 au lait\n6 up 10 10\nbad\xff line\n");

  const struct {
    const char* what;
    std::string arguments;
    std::string expected;  // in a log line or a text on screen
  } cases[] = {
      {"an --element value", "--element " + quoted("\xff"), "--element " + kReplacement + " names no element"},
      {"a script line", "--script " + quoted(script), "Line 4 is not an event: bad" + kReplacement + " line"},
      {"a Latin-1 data folder", "--save-dir " + quoted(base + "/caf\xe9"), "data: " + base + "/caf" + kReplacement},
      {"a string table",
       "--assets " + quoted(test::assetsWith(base + "/table", {{"Localization/ui.xml", withFirst(table, ">Play<",
                                                                                                 ">Pl\xff"
                                                                                                 "ay<")}})),
       "Pl" + kReplacement + "ay"},
      {"the font description",
       "--assets " + quoted(test::assetsWith(base + "/font", {{"Fonts/quarterturn-sdf.json",
                                                               "{\"name\": \"caf\xe9\", " + font.substr(1)}})),
       "[Font] Bad glyph atlas description"},
  };
  for (const auto& c : cases) {
    const std::string folder = test::makeTempFolder("outside-text-run");
    const std::string state = folder + "/state.json";
    const std::string command = quoted(QT_GAME_EXE) + " --headless --frames 200 --seed 4 --save-dir " + quoted(folder) +
                                " --state " + quoted(state) + " " + c.arguments + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << c.what;
    const auto text = FileSystem::readFile(state);
    const auto parsed = text ? json::parse(*text) : std::nullopt;
    if (!parsed) {
      ADD_FAILURE() << c.what << ": no state, or not JSON";
      continue;
    }
    bool found = false;
    for (const auto& line : (*parsed)["log"])
      found = found || line.get<std::string>().find(c.expected) != std::string::npos;
    for (const auto& shown : parsed->value("texts", Json::array()))
      found = found || shown.value("text", "").find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": nothing says " << c.expected;
  }
  // The data folder of that name is the one the game saved in.
  EXPECT_TRUE(std::filesystem::exists(base + "/caf\xe9/progress.dat"));
}

}  // namespace
}  // namespace qt
