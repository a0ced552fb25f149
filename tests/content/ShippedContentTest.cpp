// Checks over every shipped world and sky: maps that read top to bottom
// without crossing lines and fit every screen shape, one distinct kana word per
// puzzle, and a spoken clip of real loudness for every word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/FaceSize.h"
#include "faces/world/WorldFace.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/audio/Audio.h"
#include "progress/WorldEditor.h"
#include "tests/support/GameHarness.h"
#include "text/LabelCheck.h"
#include "tools/soundsynth/Loudness.h"

namespace qt {
namespace {

// ---- geometry of a map

// Whether segments ab and cd meet anywhere but at an endpoint they share.
bool segmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  auto cross = [](Vector2 o, Vector2 p, Vector2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  auto same = [](Vector2 p, Vector2 q) { return std::fabs(p.x - q.x) < 1e-4f && std::fabs(p.y - q.y) < 1e-4f; };
  auto onSegment = [&](Vector2 p, Vector2 q, Vector2 r) {  // r on pq, given collinear
    return std::min(p.x, q.x) - 1e-4f <= r.x && r.x <= std::max(p.x, q.x) + 1e-4f &&
           std::min(p.y, q.y) - 1e-4f <= r.y && r.y <= std::max(p.y, q.y) + 1e-4f;
  };
  const float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  const bool shared = same(a, c) || same(a, d) || same(b, c) || same(b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  if (shared) {
    // Lines from one icon only cross when they overlap along the same direction.
    const Vector2 s = same(a, c) || same(a, d) ? a : b;
    const Vector2 p = same(s, a) ? b : a, q = same(s, c) ? d : c;
    const Vector2 u = p - s, v = q - s;
    return std::fabs(u.x * v.y - u.y * v.x) < 1e-4f && u.x * v.x + u.y * v.y > 0;
  }
  auto touches = [&](float side, Vector2 p, Vector2 q, Vector2 r) {
    return std::fabs(side) < 1e-4f && onSegment(p, q, r);
  };
  return touches(d1, c, d, a) || touches(d2, c, d, b) || touches(d3, a, b, c) || touches(d4, a, b, d);
}

float distanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  const Vector2 q = a + ab * t;
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

struct Link {
  int from, to;
};

std::vector<Link> linksOf(const std::vector<Element>& elements) {
  std::vector<Link> links;
  for (size_t i = 0; i < elements.size(); ++i)
    for (int n : elements[i].elementsNext)
      if (n >= 0 && n < static_cast<int>(elements.size())) links.push_back({static_cast<int>(i), n});
  return links;
}

// A line runs clear of an icon it does not join when it passes farther than this from its centre.
constexpr float kLineClearance = 0.35f;

// The faults of one map's graph, one line each: links that lead upward or
// sideways, lines that cross, lines through another icon.
std::vector<std::string> graphFaults(const std::vector<Element>& elements) {
  std::vector<std::string> faults;
  const std::vector<Link> links = linksOf(elements);
  auto at = [&](int i) { return elements[static_cast<size_t>(i)].buttonLocation; };
  auto name = [](const Link& l) { return std::to_string(l.from) + "->" + std::to_string(l.to); };
  for (const Link& l : links) {
    // Face y grows upward: the next element must sit lower on the face.
    if (!(at(l.to).y < at(l.from).y - 0.1f)) faults.push_back("link " + name(l) + " does not lead downward");
    for (size_t k = 0; k < elements.size(); ++k) {
      const int i = static_cast<int>(k);
      if (i != l.from && i != l.to && distanceToSegment(at(i), at(l.from), at(l.to)) < kLineClearance)
        faults.push_back("line " + name(l) + " runs through icon " + std::to_string(i));
    }
  }
  for (size_t i = 0; i < links.size(); ++i)
    for (size_t j = i + 1; j < links.size(); ++j) {
      const Link &a = links[i], &b = links[j];
      if ((a.from == b.to && a.to == b.from)) continue;  // the same line drawn once
      if (segmentsCross(at(a.from), at(a.to), at(b.from), at(b.to)))
        faults.push_back("lines " + name(a) + " and " + name(b) + " cross");
    }
  return faults;
}

// The elements a player can never reach from the first by the map's lines,
// one line each. (The game would open such an element only as a fallback,
// once nothing else is left open.)
std::vector<std::string> unreachableFaults(const std::vector<Element>& elements) {
  std::vector<bool> reached(elements.size(), false);
  std::vector<int> todo;
  if (!elements.empty()) todo.push_back(0);
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    if (reached[static_cast<size_t>(i)]) continue;
    reached[static_cast<size_t>(i)] = true;
    for (const Link& l : linksOf(elements))
      if (l.from == i) todo.push_back(l.to);
  }
  std::vector<std::string> faults;
  for (size_t i = 0; i < elements.size(); ++i)
    if (!reached[i]) faults.push_back("element " + std::to_string(i) + " cannot be reached from the first");
  return faults;
}

Element at(float x, float y, std::vector<int> next) {
  Element e;
  e.buttonLocation = {x, y};
  e.elementsNext = std::move(next);
  return e;
}

TEST(ContentMapRules, SegmentCrossing) {
  struct Case {
    const char* name;
    Vector2 a, b, c, d;
    bool crosses;
  };
  const Case cases[] = {
      {"an X", {-1, -1}, {1, 1}, {-1, 1}, {1, -1}, true},
      {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
      {"a shared end, a fork", {0, 0}, {-1, -1}, {0, 0}, {1, -1}, false},
      {"a shared end, one along the other", {0, 0}, {0, -2}, {0, 0}, {0, -1}, true},
      {"a shared end, opposite ways", {0, 0}, {0, -2}, {0, 0}, {0, 1}, false},
      {"a T: one ends on the other", {-1, 0}, {1, 0}, {0, 1}, {0, 0}, true},
      {"collinear, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
      {"collinear, apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(segmentsCross(c.a, c.b, c.c, c.d), c.crosses) << c.name;
    EXPECT_EQ(segmentsCross(c.c, c.d, c.a, c.b), c.crosses) << c.name << " (swapped)";
  }
}

TEST(ContentMapRules, GraphFaultsOfSmallMaps) {
  struct Case {
    const char* name;
    std::vector<Element> elements;
    size_t faults;
  };
  const Case cases[] = {
      {"a fork and a join, downward", {at(0, 3, {1, 2}), at(-1, 1, {3}), at(1, 1, {3}), at(0, -1, {})}, 0},
      {"a link upward", {at(0, -3, {1}), at(0, 3, {})}, 1},
      {"a level link", {at(-2, 0, {1}), at(2, 0, {})}, 1},
      // 0->3 and 1->2 form an X.
      {"crossing lines", {at(-1, 3, {3}), at(1, 3, {2}), at(-1, -3, {}), at(1, -3, {})}, 1},
      {"a line through an icon", {at(0, 3, {2}), at(0.1f, 0, {}), at(0, -3, {})}, 1},
      {"the end leads nowhere", {at(0, 3, {1}), at(0, 0, {})}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(graphFaults(c.elements).size(), c.faults) << c.name;
}

TEST(ContentMapRules, ElementsOutOfReachOfTheFirst) {
  struct Case {
    const char* name;
    std::vector<Element> elements;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"a fork and a join", {at(0, 3, {1, 2}), at(-1, 1, {3}), at(1, 1, {3}), at(0, -1, {})}, {}},
      {"an element nothing leads to",
       {at(0, 3, {1}), at(0, 0, {}), at(2, -1, {})},
       {"element 2 cannot be reached from the first"}},
      // 2 leads on to 3, but nothing leads to 2.
      {"a branch cut off above",
       {at(0, 3, {1}), at(0, 0, {}), at(2, 2, {3}), at(2, -1, {})},
       {"element 2 cannot be reached from the first", "element 3 cannot be reached from the first"}},
      {"a line out of range", {at(0, 3, {7}), at(0, 0, {})}, {"element 1 cannot be reached from the first"}},
      {"one element", {at(0, 0, {})}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(unreachableFaults(c.elements), c.faults) << c.name;
}

// ---- kana

std::vector<uint32_t> codePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + static_cast<size_t>(n) > s.size()) return {0xFFFD};
    uint32_t c = n == 1 ? b : n == 2 ? b & 0x1Fu : n == 3 ? b & 0x0Fu : b & 0x07u;
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3Fu);
    out.push_back(c);
    i += static_cast<size_t>(n);
  }
  return out;
}

// Empty when the word is written in one kana script alone, else what is wrong.
std::string kanaFault(const std::string& word) {
  bool hiragana = false, katakana = false;
  const std::vector<uint32_t> cps = codePoints(word);
  if (cps.empty()) return "is empty";
  for (uint32_t c : cps) {
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
      hiragana = true;
    else if ((c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FE))
      katakana = true;
    else
      return "holds a character that is no kana";
  }
  return hiragana && katakana ? "mixes hiragana and katakana" : "";
}

TEST(ContentWords, KanaOnly) {
  struct Case {
    const char* word;
    bool good;
  };
  const Case cases[] = {
      {"つき", true},   {"ランプ", true},      {"ゆうやけ", true}, {"月", false},          {"tsuki", false},
      {"つ き", false}, {"ほしランプ", false}, {"", false},        {"ステーション", true},
  };
  for (const Case& c : cases) EXPECT_EQ(kanaFault(c.word).empty(), c.good) << c.word;
}

// ---- the shipped content

struct ShippedWorld {
  std::string name;  // "universe 0 world 3" or "universe 0 sky"
  const WorldEditor* world;
  bool sky;
};

std::vector<ShippedWorld> shippedWorlds() {
  std::vector<ShippedWorld> out;
  const auto& universes = Main::Instance().universes;
  for (size_t u = 0; u < universes.size(); ++u) {
    for (size_t w = 0; w < universes[u].worlds.size(); ++w)
      if (universes[u].worlds[w])
        out.push_back({"universe " + std::to_string(u) + " world " + std::to_string(w), universes[u].worlds[w], false});
    if (universes[u].sky) out.push_back({"universe " + std::to_string(u) + " sky", universes[u].sky, true});
  }
  return out;
}

// Every world the list names is loaded (a world that cannot be read is left
// out of the game without a word), and each is a world's worth of play: 15 to
// 25 elements, opening on a tutorial puzzle with its text, with a story page,
// and never of the same kind as the world before it.
TEST(ShippedContent, EveryListedWorldLoadsAndHoldsAWorldsWorth) {
  test::GameHarness h("content-worlds");
  const auto list = json::parse(Resources::loadText("Content/universes.json").value_or(""));
  ASSERT_TRUE(list && list->contains("universes"));
  const auto& universes = Main::Instance().universes;
  ASSERT_EQ(universes.size(), (*list)["universes"].size());
  const StringTables tables = loadAllStringTables();
  for (size_t u = 0; u < universes.size(); ++u) {
    const Json& listed = (*list)["universes"][u];
    ASSERT_EQ(universes[u].worlds.size(), listed["worlds"].size()) << "universe " << u << ": a world did not load";
    EXPECT_EQ(universes[u].sky != nullptr, listed.contains("sky")) << "universe " << u << ": the sky did not load";
    for (size_t w = 0; w < universes[u].worlds.size(); ++w) {
      const WorldEditor& world = *universes[u].worlds[w];
      const std::string name = "universe " + std::to_string(u) + " world " + std::to_string(w);
      EXPECT_GE(world.elements.size(), 15u) << name;
      EXPECT_LE(world.elements.size(), 25u) << name;
      if (w > 0) {
        EXPECT_NE(world.worldType, universes[u].worlds[w - 1]->worldType) << name << " is like its neighbour";
      }
      EXPECT_TRUE(
          std::any_of(world.elements.begin(), world.elements.end(), [](const Element& e) { return !e.isPuzzle(); }))
          << name << " has no story page";
      ASSERT_FALSE(world.elements.empty());
      const Element& first = world.elements.front();
      EXPECT_TRUE(first.isPuzzle() && first.isTutorial) << name << " opens on no tutorial puzzle";
      const auto level = json::parse(Resources::loadText(first.definition).value_or(""));
      const std::string text = level && level->contains("tutorialText") && (*level)["tutorialText"].is_string()
                                   ? (*level)["tutorialText"].get<std::string>()
                                   : "";
      EXPECT_TRUE(tables.canReturnContent(text)) << name << ": the first tutorial has no text (\"" << text << "\")";
    }
  }
}

// A tutorial puzzle is drawn as one on the map and explains its idea: every
// element marked so shows a text that the tables hold, and a puzzle with a text
// is marked, so that the map does not hide a lesson among the plain puzzles.
TEST(ShippedContent, TutorialsAndTheirTextsGoTogether) {
  test::GameHarness h("content-tutorials");
  const StringTables tables = loadAllStringTables();
  for (const ShippedWorld& w : shippedWorlds()) {
    for (size_t i = 0; i < w.world->elements.size(); ++i) {
      const Element& e = w.world->elements[i];
      if (!e.isPuzzle()) continue;
      const auto level = json::parse(Resources::loadText(e.definition).value_or(""));
      const std::string text = level && level->contains("tutorialText") && (*level)["tutorialText"].is_string()
                                   ? (*level)["tutorialText"].get<std::string>()
                                   : "";
      const std::string where = w.name + " element " + std::to_string(i);
      if (e.isTutorial) {
        EXPECT_TRUE(tables.canReturnContent(text)) << where << ": a tutorial without its text";
      }
      if (!text.empty()) {
        EXPECT_TRUE(e.isTutorial) << where << " shows " << text << " but is not marked a tutorial";
      }
    }
  }
}

TEST(ShippedContent, MapsReadTopToBottomWithoutCrossingAndReachEveryElement) {
  test::GameHarness h("content-graph");
  const auto worlds = shippedWorlds();
  ASSERT_FALSE(worlds.empty());
  for (const ShippedWorld& w : worlds) {
    if (w.sky) continue;  // the sky draws no lines: its elements are all open at once
    for (const std::string& fault : graphFaults(w.world->elements)) ADD_FAILURE() << w.name << ": " << fault;
    for (const std::string& fault : unreachableFaults(w.world->elements)) ADD_FAILURE() << w.name << ": " << fault;
  }
}

// The map fits the icon centres into the face less the room for the name above
// and the hint texts below (WorldFace::resizeWorld, as the face itself does),
// so the extents follow the screen shape through Main::boxWidth. An icon is
// drawn about 1 unit across: its centre keeps 0.5 from the face's sides, and
// stays within |y| <= 5.2, under the name (at y 6) and over the hint texts.
TEST(ShippedContent, EveryMapFitsEveryScreenShape) {
  struct Shape {
    const char* name;
    int width, height;
  };
  // The narrowest face the game draws (3:8 and narrower give a 6-wide face),
  // the phones it ships on, whose tall screens lower the indicators, and a tablet.
  const Shape shapes[] = {{"3:8", 720, 1920},   {"9:16", 1080, 1920},   {"small 9:16", 540, 960},
                          {"9:20", 1080, 2400}, {"9:19.5", 1125, 2436}, {"3:4", 1536, 2048}};
  for (const Shape& shape : shapes) {
    test::GameHarness h(std::string("content-fit-") + shape.name, shape.width, shape.height);
    const float halfWidth = FaceSize::Instance().boxWidth() / 2;
    for (const ShippedWorld& w : shippedWorlds()) {
      std::vector<Element> elements = w.world->elements;
      WorldFace::resizeWorld(*w.world, elements);
      for (size_t i = 0; i < elements.size(); ++i) {
        const Vector2 p = elements[i].buttonLocation;
        const std::string where = std::string(shape.name) + " " + w.name + " element " + std::to_string(i);
        EXPECT_LE(std::fabs(p.x), halfWidth - 0.5f) << where;
        EXPECT_LE(std::fabs(p.y), 5.2f) << where;
        for (size_t j = 0; j < i; ++j) {
          const Vector2 q = elements[j].buttonLocation;
          EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 0.6f) << where << " overlaps element " << j;
        }
      }
    }
  }
}

// The first entry of every voc_ label wins, as in the game.
std::map<std::string, std::string> vocabularyKana() {
  std::map<std::string, std::string> kana;
  const std::string japanese = Languages::GetLanguageName(Language::Japanese);
  const StringTables tables = loadAllStringTables();
  for (const XMLData& entry : tables.entries())
    if (entry.label.rfind("voc_", 0) == 0 && !kana.count(entry.label))
      kana[entry.label] = entry.getTranslation(japanese);
  return kana;
}

TEST(ShippedContent, EveryPuzzleTeachesItsOwnKanaWord) {
  test::GameHarness h("content-words");
  const auto kana = vocabularyKana();
  ASSERT_FALSE(kana.empty());
  std::map<std::string, std::string> spellings;  // kana -> label
  for (const auto& [label, word] : kana) {
    const std::string fault = kanaFault(word);
    EXPECT_TRUE(fault.empty()) << label << " \"" << word << "\" " << fault;
    const auto [it, fresh] = spellings.emplace(word, label);
    EXPECT_TRUE(fresh) << label << " and " << it->second << " are both spelt " << word;
  }
  std::map<std::string, std::string> usedBy;  // label -> element
  for (const ShippedWorld& w : shippedWorlds()) {
    if (w.sky) continue;  // sky puzzles give instruments, not words
    for (size_t i = 0; i < w.world->elements.size(); ++i) {
      const Element& e = w.world->elements[i];
      if (!e.isPuzzle()) continue;
      const std::string where = w.name + " element " + std::to_string(i);
      const std::string& key = e.contentKeyword;
      if (key.rfind("voc_", 0) != 0) {
        ADD_FAILURE() << where << " teaches no word (\"" << key << "\")";
        continue;
      }
      EXPECT_TRUE(kana.count(key)) << where << ": " << key << " is in no string table";
      const auto [it, fresh] = usedBy.emplace(key, where);
      EXPECT_TRUE(fresh) << where << " and " << it->second << " both teach " << key;
    }
  }
}

// ---- the word lists beside the levels

std::vector<std::string> tableCells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
    cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
  }
  if (!cells.empty() && cells.back().empty()) cells.pop_back();  // after the last bar
  return cells;
}

// Where a word list (Levels/*/vocabulary.md) and the string tables or the
// worlds disagree, one line each. A list names its world in each heading,
// "## World 3, Moon Tide (world_03.json)", and gives under it a table whose
// header names the columns: Element, Key, Kana (the Japanese entry) and the
// other languages by their table names.
std::vector<std::string> wordListFaults(const std::string& markdown, const StringTables& tables,
                                        const std::map<int, std::vector<std::string>>& keysByWorld) {
  std::vector<std::string> faults;
  std::map<std::string, int> languageOf{{"Kana", Language::Japanese}};
  for (const int language : Languages::GetSupportedLanguages())
    if (language != Language::Japanese) languageOf[Languages::GetLanguageName(language)] = language;
  std::istringstream lines(markdown);
  std::string line;
  int world = -1;
  std::vector<std::string> header;
  int words = 0;
  std::map<int, std::set<std::string>> listed;  // world -> keys
  while (std::getline(lines, line)) {
    if (line.rfind("## ", 0) == 0) {
      const size_t at = line.find("(world_");
      world = at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 7);
      header.clear();
      continue;
    }
    if (line.rfind('|', 0) != 0) continue;
    const std::vector<std::string> cells = tableCells(line);
    if (std::find(cells.begin(), cells.end(), "Key") != cells.end()) {
      header = cells;
      continue;
    }
    if (header.size() != cells.size()) continue;
    std::map<std::string, std::string> row;
    for (size_t c = 0; c < cells.size(); ++c) row[header[c]] = cells[c];
    const std::string& key = row["Key"];
    if (key.rfind("voc_", 0) != 0) continue;
    ++words;
    listed[world].insert(key);
    if (!tables.canReturnContent(key)) {
      faults.push_back(key + " is in no string table");
      continue;
    }
    for (const auto& [column, language] : languageOf) {
      if (!row.count(column)) continue;
      const std::string table = tables.returnContent(key, language);
      if (row[column] != table) {
        std::string fault = key;
        fault.append(" ").append(column);
        fault.append(": the list says \"").append(row[column]).append("\", the table \"").append(table).append("\"");
        faults.push_back(fault);
      }
    }
    if (row.count("Element") && world >= 0) {
      const auto found = keysByWorld.find(world);
      const size_t element = static_cast<size_t>(std::atoi(row["Element"].c_str()));
      if (found == keysByWorld.end() || element >= found->second.size() || found->second[element] != key)
        faults.push_back(key + ": world " + std::to_string(world) + " element " + row["Element"] +
                         " teaches another word");
    }
  }
  if (words == 0) faults.push_back("no words listed");
  // Every word a listed world teaches is in its list.
  for (const auto& [w, keys] : listed) {
    const auto found = keysByWorld.find(w);
    if (found == keysByWorld.end()) continue;
    for (const std::string& key : found->second)
      if (key.rfind("voc_", 0) == 0 && !keys.count(key))
        faults.push_back(key + ": taught in world " + std::to_string(w) + " but not listed");
  }
  return faults;
}

std::map<int, std::vector<std::string>> universeZeroKeys() {
  std::map<int, std::vector<std::string>> keys;
  const auto& worlds = Main::Instance().universes.at(0).worlds;
  for (size_t w = 0; w < worlds.size(); ++w)
    if (worlds[w])
      for (const Element& e : worlds[w]->elements) keys[static_cast<int>(w)].push_back(e.contentKeyword);
  return keys;
}

// The word lists are what translators and level makers read; the tables are
// what the player reads. They must say the same.
TEST(ShippedContent, TheWordListsAgreeWithTheStringTables) {
  test::GameHarness h("content-word-lists");
  const StringTables tables = loadAllStringTables();
  const auto keys = universeZeroKeys();
  int lists = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QT_SOURCE_DIR) + "/assets/Levels")) {
    const std::filesystem::path list = entry.path() / "vocabulary.md";
    if (!std::filesystem::exists(list)) continue;
    ++lists;
    std::ifstream file(list, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    for (const std::string& fault : wordListFaults(text.str(), tables, keys)) ADD_FAILURE() << list << ": " << fault;
  }
  EXPECT_GT(lists, 0);

  // A list a cell or a row away from the tables is caught.
  const std::string drifted =
      "## World 0, Night Sea (world_00.json)\n"
      "| Element | Key | Kana | English | French |\n|---|---|---|---|---|\n"
      "| 0 | voc_tsuki | つき | moon | lune |\n"
      "| 1 | voc_umi | うみ | sea | la mer |\n"
      "| 2 | voc_tsukiyo | つきよ | moonlit night | nuit de lune |\n"
      "| 3 | voc_nothing | なし | none | rien |\n";
  const std::vector<std::string> faults = wordListFaults(drifted, tables, keys);
  ASSERT_EQ(faults.size(), 3u + keys.at(0).size() - 1 - 3) << ::testing::PrintToString(faults);  // 1 story page
  EXPECT_NE(faults[0].find("voc_umi French"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("voc_tsukiyo: world 0 element 2"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("voc_nothing is in no string table"), std::string::npos) << faults[2];
  EXPECT_NE(faults[3].find("voc_hoshi: taught in world 0 but not listed"), std::string::npos) << faults[3];
}

// Japanese and Chinese quote speech in their own marks (「」, “”); a straight
// quote around them, left from the other languages, shows as a stray mark.
// The tables mark speech with straight quotes in every language; the reader
// sees each language's own marks (「…」, “…”), and a mark typed into a table
// would be speech the page cannot colour as speech.
TEST(ShippedContent, JapaneseAndChineseQuoteInTheirOwnMarks) {
  test::GameHarness h("content-quotes");
  const StringTables tables = loadAllStringTables();
  const struct {
    int language;
    const char* open;
    const char* close;
  } languages[] = {{Language::Japanese, "\u300C", "\u300D"}, {Language::ChineseSimplified, "\u201C", "\u201D"}};
  for (const auto& l : languages) {
    const std::string name = Languages::GetLanguageName(l.language);
    for (const XMLData& entry : tables.entries()) {
      const std::string typed = entry.getTranslation(name);
      EXPECT_EQ(typed.find(l.open), std::string::npos) << entry.label << " (" << name << ") types its own mark";
      EXPECT_EQ(typed.find(l.close), std::string::npos) << entry.label << " (" << name << ") types its own mark";
      const std::string shown = tables.returnContent(entry.label, l.language);
      EXPECT_EQ(shown.find('"'), std::string::npos) << entry.label << " (" << name << ")";
      if (typed.find('"') != std::string::npos)
        EXPECT_NE(shown.find(l.open), std::string::npos) << entry.label << " (" << name << ")";
    }
  }
}

// ---- spoken words

double rmsDbfs(const AudioClip& clip) {
  if (clip.samples.empty()) return -200;
  double sum = 0;
  for (int16_t s : clip.samples) sum += static_cast<double>(s) * static_cast<double>(s);
  const double rms = std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768.0;
  return rms > 0 ? 20 * std::log10(rms) : -200;
}

std::optional<AudioClip> loadSpokenWord(const std::string& key, std::string& error) {
  for (const char* ext : {".ogg", ".wav"}) {
    std::ifstream file(std::string(QT_ASSETS_DIR) + "/Sound/Vocabulary/" + key + ext, std::ios::binary);
    if (!file) continue;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return ext[1] == 'o' ? AudioClip::decodeOgg(bytes.str(), error) : AudioClip::decodeWav(bytes.str(), error);
  }
  error = "no clip";
  return std::nullopt;
}

TEST(ContentSpeech, LoudnessOfASignal) {
  AudioClip silent, quiet, spoken;
  silent.samples.assign(4410, 0);
  quiet.samples.assign(4410, 100);  // about -50 dBFS
  spoken.samples.assign(4410, 0);
  for (size_t i = 0; i < spoken.samples.size(); ++i) spoken.samples[i] = i % 2 ? 3277 : -3277;  // -20 dBFS
  EXPECT_LT(rmsDbfs(silent), -100);
  EXPECT_NEAR(rmsDbfs(quiet), -50.3, 0.2);
  EXPECT_NEAR(rmsDbfs(spoken), -20.0, 0.1);
}

constexpr double kQuietestWordDbfs = -40;

// Every word is brought to this integrated loudness when it is spoken at build
// time; the Ogg encoding moves each by up to a few tenths of a decibel. Words
// further apart than kWordSpread are heard as louder and softer.
constexpr double kWordLufs = -21.0;
constexpr double kWordLufsTolerance = 1.0;
constexpr double kWordSpread = 0.5;

std::vector<float> monoFloats(const AudioClip& clip) {
  std::vector<float> out;
  const size_t channels = static_cast<size_t>(std::max(1, clip.channels));
  for (size_t i = 0; i + channels <= clip.samples.size(); i += channels) {
    float sum = 0;
    for (size_t c = 0; c < channels; ++c) sum += static_cast<float>(clip.samples[i + c]) / 32768.0f;
    out.push_back(sum / static_cast<float>(channels));
  }
  return out;
}

// What is wrong with how loud the words sound next to each other, one line
// each: a word off the common loudness, and the spread from quietest to loudest.
std::vector<std::string> loudnessFaults(const std::map<std::string, double>& lufsByKey) {
  std::vector<std::string> faults;
  if (lufsByKey.empty()) return {"no words"};
  auto quietest = lufsByKey.begin(), loudest = lufsByKey.begin();
  for (auto it = lufsByKey.begin(); it != lufsByKey.end(); ++it) {
    if (std::fabs(it->second - kWordLufs) > kWordLufsTolerance)
      faults.push_back(it->first + " measures " + std::to_string(it->second) + " LUFS");
    if (it->second < quietest->second) quietest = it;
    if (it->second > loudest->second) loudest = it;
  }
  if (loudest->second - quietest->second > kWordSpread)
    faults.push_back("from " + quietest->first + " to " + loudest->first + " the words differ by " +
                     std::to_string(loudest->second - quietest->second) + " dB");
  return faults;
}

// A word says nothing for a learner if it is over before it is heard.
constexpr double kShortestWordSeconds = 0.5;

// Where a clip speaks: from the first to the last 5 ms window louder than
// 40 dB under its loudest, and the longest run of quieter windows between.
struct Speech {
  double seconds = 0;
  double longestGap = 0;
};

Speech speech(const AudioClip& clip) {
  const std::vector<float> samples = monoFloats(clip);
  const size_t window = static_cast<size_t>(std::max(1, clip.sampleRate / 200));
  std::vector<double> rms;
  for (size_t i = 0; i + window <= samples.size(); i += window) {
    double sum = 0;
    for (size_t j = i; j < i + window; ++j) sum += static_cast<double>(samples[j]) * samples[j];
    rms.push_back(std::sqrt(sum / static_cast<double>(window)));
  }
  const double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
  if (loudest <= 0) return {};
  const double floor = loudest * 0.01;  // -40 dB
  size_t first = rms.size(), last = 0, gap = 0, longest = 0;
  for (size_t i = 0; i < rms.size(); ++i) {
    if (rms[i] < floor) {
      ++gap;
      continue;
    }
    if (first == rms.size()) first = i;
    if (first < i) longest = std::max(longest, gap);
    gap = 0;
    last = i;
  }
  const double step = static_cast<double>(window) / clip.sampleRate;
  if (first > last) return {};
  return {static_cast<double>(last - first + 1) * step, static_cast<double>(longest) * step};
}

// The words the content teaches and every vocabulary key of the tables: a word
// written ahead of its puzzle is spoken too.
std::set<std::string> spokenKeys() {
  std::set<std::string> keys;
  for (const auto& [label, kana] : vocabularyKana()) keys.insert(label);
  for (const ShippedWorld& w : shippedWorlds())
    for (const Element& e : w.world->elements)
      if (e.isPuzzle() && e.contentKeyword.rfind("voc_", 0) == 0) keys.insert(e.contentKeyword);
  return keys;
}

TEST(ShippedContent, EveryWordIsSpokenAudibly) {
  if (!QT_SPEECH_BUILT) GTEST_SKIP() << "espeak-ng or sox was missing at configure time: no spoken words were built";
  test::GameHarness h("content-speech");
  const std::set<std::string> keys = spokenKeys();
  ASSERT_FALSE(keys.empty());
  for (const std::string& key : keys) {
    std::string error;
    const auto clip = loadSpokenWord(key, error);
    if (!clip) {
      ADD_FAILURE() << key << ": " << error;
      continue;
    }
    EXPECT_GT(clip->length(), 0.1f) << key;
    EXPECT_GT(rmsDbfs(*clip), kQuietestWordDbfs) << key;
    EXPECT_GE(speech(*clip).seconds, kShortestWordSeconds) << key << ": too quick for a learner to hear";
  }
}

// A small っ is a held consonant: a stop is held as a silent closure before it
// bursts, longer than any gap between two plain morae.
TEST(ShippedContent, AHeldConsonantIsHeard) {
  if (!QT_SPEECH_BUILT) GTEST_SKIP() << "espeak-ng or sox was missing at configure time: no spoken words were built";
  test::GameHarness h("content-held");
  const struct {
    const char* key;
    bool held;
  } cases[] = {{"voc_shippo", true}, {"voc_happa", true}, {"voc_hoshi", false}, {"voc_kitsune", false}};
  for (const auto& c : cases) {
    std::string error;
    const auto clip = loadSpokenWord(c.key, error);
    ASSERT_TRUE(clip) << c.key << ": " << error;
    const double gap = speech(*clip).longestGap;
    if (c.held)
      EXPECT_GE(gap, 0.09) << c.key;
    else
      EXPECT_LT(gap, 0.09) << c.key;
  }
}

// Equally loud by the broadcast meter any outside check uses, measured on the
// clips as shipped. The same words brought to one peak instead, or with one
// word a decibel louder than the rest, are shown to fail the check, so that it
// cannot pass idly.
TEST(ShippedContent, EveryWordIsEquallyLoud) {
  if (!QT_SPEECH_BUILT) GTEST_SKIP() << "espeak-ng or sox was missing at configure time: no spoken words were built";
  test::GameHarness h("content-loudness");
  std::map<std::string, double> shipped, peakNormalised, oneLouder;
  for (const std::string& key : spokenKeys()) {
    std::string error;
    const auto clip = loadSpokenWord(key, error);
    ASSERT_TRUE(clip) << key << ": " << error;
    std::vector<float> samples = monoFloats(*clip);
    const bool first = shipped.empty();
    shipped[key] = synth::integratedLoudness(samples, clip->sampleRate);
    std::vector<float> louder = samples;
    if (first)
      for (float& v : louder) v *= 1.122f;  // +1 dB
    oneLouder[key] = synth::integratedLoudness(louder, clip->sampleRate);
    float peak = 0;
    for (const float v : samples) peak = std::max(peak, std::fabs(v));
    ASSERT_GT(peak, 0.0f) << key;
    for (float& v : samples) v *= 0.89f / peak;  // -1 dBFS
    peakNormalised[key] = synth::integratedLoudness(samples, clip->sampleRate);
  }
  for (const std::string& fault : loudnessFaults(shipped)) ADD_FAILURE() << fault;
  EXPECT_FALSE(loudnessFaults(peakNormalised).empty()) << "peak-normalised words would pass as equally loud";
  EXPECT_FALSE(loudnessFaults(oneLouder).empty()) << "a word 1 dB louder than the rest would pass";
}

}  // namespace
}  // namespace qt
