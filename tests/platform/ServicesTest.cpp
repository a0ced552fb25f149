/*
 * Checks platform services one at a time: random numbers, JSON reading, file writes, asset lookup,
 * input scripts, launch options and links. The tests share no fixture. Those that write to disk
 * work in a temporary folder and remove it as their last step, and the script tests capture the
 * log to count the complaints. The random seed and the assets root are set through static calls,
 * so the tests that depend on them set their own first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Script.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

TEST(RandomTest, RangesIncludeOrExcludeTheUpperEnd) {
  Random::seed(7);
  bool sawTop = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = Random::range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // 2 is the highest whole number the range may give. Without this, a range that stopped at 1
    // would pass the bounds checks too.
    sawTop = sawTop || v == 2;
    const float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    // The float range may reach its upper end, unlike the whole-number one above.
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawTop);
  // An empty range gives its lower end, although the upper end is otherwise excluded.
  EXPECT_EQ(Random::range(5, 5), 5);
  Random::seed(99);
  const float a = Random::value();
  Random::seed(99);
  EXPECT_EQ(a, Random::value()) << "the same seed gives the same run";
}

TEST(JsonTest, ReadsOverARecordStrictly) {
  struct Record {
    int count = 3;
    bool flag = true;
    std::vector<int> list{1, 2};
  } r;
  // The list is shorter than the default {1, 2} on purpose: merging element by element would leave
  // {9, 2}.
  const Json j = Json::parse(R"({"count": 5, "unknown": "ignored", "list": [9]})");
  json::readField(j, "count", r.count);
  json::readField(j, "flag", r.flag);
  json::readField(j, "list", r.list);
  EXPECT_EQ(r.count, 5);
  EXPECT_TRUE(r.flag) << "a missing key keeps its value";
  EXPECT_EQ(r.list, std::vector<int>{9}) << "an array replaces the whole array";
  const Json wrong = Json::parse(R"({"count": true})");
  // A boolean is not taken as a number, nor a number as a boolean in the next check; both throw
  // instead of converting.
  EXPECT_THROW(json::readField(wrong, "count", r.count), JsonTypeError);
  EXPECT_THROW(json::readField(Json::parse(R"({"flag": 1})"), "flag", r.flag), JsonTypeError);
  // Text that breaks off gives an empty result here, so the caller tests for a value and needs no
  // catch.
  EXPECT_FALSE(json::parse("{\"a\": ").has_value());
}

TEST(FileSystemTest, AtomicWriteReplacesOrKeepsTheOldFile) {
  const std::string dir = test::makeTempFolder("fs");
  const std::string file = dir + "/data.txt";
  ASSERT_TRUE(FileSystem::writeFileAtomic(file, "first"));
  ASSERT_TRUE(FileSystem::writeFileAtomic(file, "second"));
  EXPECT_EQ(FileSystem::readFile(file).value_or(""), "second");
  EXPECT_FALSE(FileSystem::exists(file + ".tmp"));

  {
    // A disk that takes only part of the data makes the write fail.
    const test::FileSizeLimit limit(3);
    // "third" has five characters against a limit of 3, so the write cannot complete and has to
    // report it.
    EXPECT_FALSE(FileSystem::writeFileAtomic(file, "third"));
  }
  EXPECT_EQ(FileSystem::readFile(file).value_or(""), "second");
  // Listing the whole folder also catches a leftover under another name than the ".tmp" looked for
  // above.
  EXPECT_EQ(FileSystem::listFiles(dir), std::vector<std::string>{"data.txt"}) << "a temporary was left behind";
  // The write does not create a missing parent folder; it fails.
  EXPECT_FALSE(FileSystem::writeFileAtomic(dir + "/missing/data.txt", "x"));
  std::filesystem::remove_all(dir);
}

TEST(ResourcesTest, PathsStayInsideTheAssets) {
  const std::string dir = test::makeTempFolder("assets");
  std::filesystem::create_directories(dir + "/Text");
  std::ofstream(dir + "/Text/hello.json") << "{}";
  std::ofstream(dir + "/secret.txt") << "no";
  Resources::setAssetsRoot(dir + "/Text/..");
  Resources::setAssetsRoot(dir);
  EXPECT_EQ(Resources::loadText("Text/hello").value_or(""), "{}");
  EXPECT_FALSE(Resources::loadText("Text/missing").has_value());
  // "Text/./hello" would lead to the very file that loaded above, so a dot segment alone is enough
  // for a refusal, wherever the path ends up.
  for (const char* bad : {"../etc/passwd", "/etc/passwd", "Text/../secret", "", "Text/./hello"})
    EXPECT_FALSE(Resources::loadText(bad).has_value()) << bad;
  // Entries come back relative to the root and without their extension, the form that loadText
  // takes.
  EXPECT_EQ(Resources::listFolder("Text", ".json"), std::vector<std::string>{"Text/hello"});
  EXPECT_EQ(Resources::loadTemplate("Nothing/Here"), nullptr);
  std::filesystem::remove_all(dir);
}

TEST(InputScriptTest, ParsesEventsAndSkipsBadLines) {
  LogCapture log;
  InputScript s = InputScript::parse(
      "# a comment\n"
      "10 down 100 200\n"
      "12 move 110.5 200   # trailing comment\n"
      "11 key Right\n"
      "nonsense\n"
      "13 up 1\n"
      "20 pause\n"
      "21 resume extra\n");
  // Of the eight lines one is a comment and three are bad: "nonsense", "up" with one coordinate,
  // and "resume" with an extra word. That leaves frames 10, 11, 12 and 20.
  ASSERT_EQ(s.events().size(), 4u);
  EXPECT_EQ(s.events()[1].kind, ScriptEvent::Kind::Key) << "sorted by frame";
  EXPECT_FLOAT_EQ(s.events()[2].x, 110.5f);
  EXPECT_EQ(log.count("[InputScript] Line"), 3u);
  EXPECT_TRUE(log.contains("Line 5"));
  EXPECT_EQ(s.eventsAt(10).size(), 1u);
  EXPECT_TRUE(s.eventsAt(11).size() == 1 && s.eventsAt(12).size() == 1);
}

TEST(InputScriptTest, AResizeTakesTwoWholeSidesOfAScreen) {
  // The table goes to both edges of the allowed range: 1 and 16384 pass, 0 and 16385 do not. A
  // refused line leaves no event and exactly one message.
  const struct {
    const char* line;
    bool ok;
  } cases[] = {{"3 resize 1920 1080", true},  {"3 resize 1 16384", true},    {"3 resize 1920", false},
               {"3 resize 0 1080", false},    {"3 resize -5 1080", false},   {"3 resize 1920.5 1080", false},
               {"3 resize 16385 100", false}, {"3 resize 800 600 2", false}, {"3 resize wide tall", false}};
  for (const auto& c : cases) {
    LogCapture log;
    const InputScript s = InputScript::parse(c.line);
    ASSERT_EQ(s.events().size(), c.ok ? 1u : 0u) << c.line;
    EXPECT_EQ(log.count("[InputScript] Line"), c.ok ? 0u : 1u) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(s.events()[0].kind, ScriptEvent::Kind::Resize) << c.line;
  }
  const InputScript s = InputScript::parse("3 resize 1920 1080");
  // A resize carries its width in x and its height in y, the fields that pointer events use for
  // their position.
  EXPECT_FLOAT_EQ(s.events()[0].x, 1920.0f);
  EXPECT_FLOAT_EQ(s.events()[0].y, 1080.0f);
}

TEST(ApplicationTest, OptionsAndLocales) {
  GameHooks hooks;
  // The game adds its own option here; its value arrives as plain text in extra, under the
  // option's full name.
  hooks.extraOptions = {{"--element", "start on U,W,E"}};
  LaunchOptions o;
  std::string message;
  ASSERT_TRUE(Application::parseOptions({"--headless", "--frames", "120", "--size", "1125x2436", "--mode", "developer",
                                         "--seed", "5", "--screenshot", "a.png@30", "--element", "0,1,2"},
                                        hooks, o, message))
      << message;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.width, 1125);
  EXPECT_EQ(o.height, 2436);
  EXPECT_EQ(o.mode, "developer");
  EXPECT_EQ(o.screenshots.front().second, 30);
  EXPECT_EQ(o.extra["--element"], "0,1,2");
  // Each case breaks one rule: a value missing, not a number, a size without its second side, an
  // unknown mode, an unknown option, a screenshot without a frame.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                                                   {"--frames", "x"},
                                                                                   {"--size", "100"},
                                                                                   {"--mode", "cheat"},
                                                                                   {"--bogus"},
                                                                                   {"--screenshot", "a.png"}}) {
    LaunchOptions ignored;
    EXPECT_FALSE(Application::parseOptions(bad, hooks, ignored, message)) << bad.front();
  }
  // Both separators work, and encoding or region make no difference, except that the two Chinese
  // entries differ: zh_CN gives 40, zh-Hant 41. "C" gives the same code as English, and an unknown
  // language gives 42.
  const std::pair<const char*, int> locales[] = {{"de_DE.UTF-8", 15}, {"en_US", 10}, {"ja", 22}, {"zh_CN", 40},
                                                 {"zh-Hant", 41},     {"fr-CA", 14}, {"C", 10},  {"pt_BR", 28},
                                                 {"it_IT@euro", 21},  {"es", 34},    {"xx", 42}};
  for (const auto& [locale, code] : locales) EXPECT_EQ(Application::languageFromLocale(locale), code) << locale;
}

TEST(ApplicationTest, OnlyWebLinksAreOpened) {
  test::TestEnvironment env("links");
  EXPECT_FALSE(Application::openURL("file:///etc/passwd"));
  // This one begins like a web link, so the scheme alone does not decide: a line break follows in
  // the text.
  EXPECT_FALSE(Application::openURL("https://example.org/\n--evil"));
  EXPECT_FALSE(Application::openURL("javascript:alert(1)"));
}

}  // namespace
}  // namespace qt
