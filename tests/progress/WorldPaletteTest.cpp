// A world's own colours from its file: read when whole and sound, otherwise
// logged and left out, and the world still loads with its elements.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/ContentLoader.h"

namespace qt {
namespace {

struct Case {
  const char* name;
  const char* palette;  // the value of "palette", or nullptr for none
  bool read;
  const char* logged;  // a fragment of the log line, or ""
};

TEST(WorldPalette, ReadWhenSoundElseLoggedAndTheWorldStillLoads) {
  const Case cases[] = {
      {"whole", R"({"lacquer": [0.1, 0.2, 0.3], "deep": [0, 0.05, 0.1], "paper": [0.9, 0.9, 1], "pattern": 1.5})", true,
       ""},
      {"patternDefaults", R"({"lacquer": [0.1, 0.2, 0.3], "deep": [0, 0.05, 0.1], "paper": [0.9, 0.9, 1]})", true, ""},
      {"none", nullptr, false, ""},
      {"notAnObject", "[0.1, 0.2, 0.3]", false, "palette: expected an object"},
      {"missingDeep", R"({"lacquer": [0.1, 0.2, 0.3], "paper": [0.9, 0.9, 1]})", false, "palette.deep"},
      {"twoChannels", R"({"lacquer": [0.1, 0.2], "deep": [0, 0, 0], "paper": [1, 1, 1]})", false, "palette.lacquer"},
      {"aWord", R"({"lacquer": [0.1, "red", 0.3], "deep": [0, 0, 0], "paper": [1, 1, 1]})", false, "palette.lacquer"},
      {"overOne", R"({"lacquer": [0.1, 0.2, 0.3], "deep": [0, 0, 0], "paper": [1.5, 1, 1]})", false, "0..1"},
      {"negative", R"({"lacquer": [0.1, 0.2, -0.01], "deep": [0, 0, 0], "paper": [1, 1, 1]})", false, "0..1"},
      {"flatPattern", R"({"lacquer": [0, 0, 0], "deep": [0, 0, 0], "paper": [1, 1, 1], "pattern": 0})", false,
       "pattern"},
      {"patternAWord", R"({"lacquer": [0, 0, 0], "deep": [0, 0, 0], "paper": [1, 1, 1], "pattern": "big"})", false,
       "pattern"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = R"({"worldType": "Green", "worldName": "w", "elements": [{"elementType": "Puzzle"}])";
    if (c.palette) text += std::string(R"(, "palette": )") + c.palette;
    text += "}";
    const std::optional<Json> j = json::parse(text);
    ASSERT_TRUE(j.has_value());
    Scene scene;
    auto* world = scene.createObject("w")->addComponent<WorldEditor>();
    LogCapture log;
    ASSERT_TRUE(ContentLoader::readWorld(*j, *world, "Content/test")) << "the colours never cost the world";
    EXPECT_EQ(world->elementCount(), 1);
    EXPECT_EQ(world->worldType, WorldEditor::WorldType::Green);
    EXPECT_EQ(world->palette.has_value(), c.read);
    if (std::string(c.logged).empty()) {
      EXPECT_FALSE(log.contains("[ContentLoader]"));
    } else {
      EXPECT_TRUE(log.contains("[ContentLoader] Content/test: ")) << "one line naming the file";
      EXPECT_TRUE(log.contains(c.logged));
      EXPECT_TRUE(log.contains("the world wears its kind's colours"));
    }
  }
  // The values themselves.
  Scene scene;
  auto* world = scene.createObject("w")->addComponent<WorldEditor>();
  const auto j = json::parse(
      R"({"palette": {"lacquer": [0.1, 0.2, 0.3], "deep": [0, 0.05, 0.1], "paper": [0.9, 0.8, 1], "pattern": 1.5}})");
  ASSERT_TRUE(ContentLoader::readWorld(*j, *world, "Content/test"));
  ASSERT_TRUE(world->palette.has_value());
  EXPECT_EQ(world->palette->lacquer, Color(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(world->palette->deep, Color(0, 0.05f, 0.1f));
  EXPECT_EQ(world->palette->paper, Color(0.9f, 0.8f, 1));
  EXPECT_FLOAT_EQ(world->palette->pattern, 1.5f);
}

// Each shipped world has colours of its own: two worlds of one kind (the
// sky counts with its kind) differ by a tenth of the display range at least,
// so no two seas or forests read as the same place.
float displayDistance(const Color& a, const Color& b) {
  const auto shown = [](float v) { return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; };
  const float dr = shown(a.r) - shown(b.r), dg = shown(a.g) - shown(b.g), db = shown(a.b) - shown(b.b);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

TEST(WorldPalette, EveryShippedWorldWearsColoursOfItsOwn) {
  Scene scene;
  const std::vector<Universe> universes = ContentLoader::load(scene);
  ASSERT_FALSE(universes.empty());
  std::vector<const WorldEditor*> worlds(universes[0].worlds.begin(), universes[0].worlds.end());
  if (universes[0].sky) worlds.push_back(universes[0].sky);
  ASSERT_GE(worlds.size(), 10u);
  for (size_t a = 0; a < worlds.size(); ++a) {
    ASSERT_TRUE(worlds[a]->palette.has_value()) << worlds[a]->worldName;
    for (size_t b = a + 1; b < worlds.size(); ++b)
      if (worlds[a]->worldType == worlds[b]->worldType)
        EXPECT_GT(displayDistance(worlds[a]->palette->lacquer, worlds[b]->palette->lacquer), 0.1f)
            << worlds[a]->worldName << " and " << worlds[b]->worldName << " look alike";
  }
}

}  // namespace
}  // namespace qt
