/*
 * Tests the label check and the collection of font characters, first on small tables written in
 * the test, where exact counts and report texts can be expected, then on the tables in the assets
 * folder. For the second part a fixture loads every XML table afresh for each test, and a scan of
 * the content files gathers the label keys they name. The two are compared both ways: keys in use
 * must have texts, and world titles in the tables must be in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/Log.h"
#include "text/LabelCheck.h"
#include "text/RomajiConverter.h"
#include "text/Utf.h"

namespace qt {
namespace {

StringTables tablesFrom(const std::string& xml) {
  StringTables tables;
  tables.loadTable("test.xml", xml);
  return tables;
}

// Only "moon" has an entry, so two of the three uses are broken. The key "-" gets no special
// treatment here: without an entry it is broken like any other. Broken keys are not counted again
// as empty translations.
TEST(LabelCheck, ReportsMissingLabelsWithTheirPlace) {
  const StringTables tables = tablesFrom(
      "<strings><string label=\"moon\" id=\"1\">moon"
      "<translation language=\"German\">Mond</translation><translation language=\"French\">lune</translation>"
      "<translation language=\"Italian\">luna</translation><translation language=\"Spanish\">luna</translation>"
      "<translation language=\"Japanese\">つき</translation>"
      "<translation language=\"Chinese (Simplified)\">月亮</translation></string></strings>");
  const std::vector<LabelUse> uses{LabelUse::element(0, 1, 3, false, "moon"), LabelUse::element(0, 1, 4, false, "-"),
                                   LabelUse::element(0, 2, 0, true, "story_0_2_0")};
  const LabelCheckReport report = checkLabels(tables, uses);
  EXPECT_TRUE(report.failed());
  EXPECT_EQ(report.elementCount, 3);
  EXPECT_EQ(report.brokenLabelsCount, 2);
  // Each line gives the numbers passed to LabelUse::element, and its flag chooses between Puzzle
  // and Narrative.
  EXPECT_EQ(report.brokenLabels, "U 0, W 1, E 4 (Puzzle): -\nU 0, W 2, E 0 (Narrative): story_0_2_0\n");
  EXPECT_EQ(report.emptyTranslationCount, 0);
}

TEST(LabelCheck, BlankAndMissingTranslationsAreReportedPerLanguageApart) {
  // German is only spaces, Japanese is empty; French and the others are absent and answer "-".
  const StringTables tables = tablesFrom(
      "<strings><string label=\"k\" id=\"1\">text<translation language=\"German\">   </translation>"
      "<translation language=\"Japanese\"></translation></string></strings>");
  const LabelCheckReport report = checkLabels(tables, {{"k", "code"}});
  EXPECT_TRUE(report.failed());
  EXPECT_EQ(report.brokenLabelsCount, 0);
  EXPECT_EQ(report.emptyTranslationCount, 2);
  EXPECT_EQ(report.emptyTranslations, "k (German)\nk (Japanese)\n");
  // Seven languages, less English, which is the entry's own text, and less the two blank ones,
  // leave four. A language falls into one of the two lists, not both.
  EXPECT_EQ(report.untranslatedCount, 4);
  EXPECT_EQ(report.untranslated, "k (French)\nk (Italian)\nk (Spanish)\nk (ChineseSimplified)\n");
}

// One language left out of an otherwise whole entry fails the check alone.
TEST(LabelCheck, ALanguageLeftOutFails) {
  const StringTables tables = tablesFrom(
      "<strings><string label=\"moon\" id=\"1\">moon"
      "<translation language=\"German\">Mond</translation><translation language=\"French\">lune</translation>"
      "<translation language=\"Italian\">luna</translation><translation language=\"Spanish\">luna</translation>"
      "<translation language=\"Japanese\">つき</translation></string></strings>");
  const LabelCheckReport report = checkLabels(tables, {{"moon", "code"}});
  EXPECT_TRUE(report.failed());
  EXPECT_EQ(report.brokenLabelsCount, 0);
  EXPECT_EQ(report.emptyTranslationCount, 0);
  // The report writes the language as ChineseSimplified, while the table spells it "Chinese
  // (Simplified)".
  EXPECT_EQ(report.untranslated, "moon (ChineseSimplified)\n");
  EXPECT_NE(report.text().find("missing translations: 1\nmoon (ChineseSimplified)\n"), std::string::npos);
}

// Here "-" is the real text in every language. It is also what an absent translation answers, so
// the check has to tell the two apart by whether the translation is there and not by its text.
TEST(LabelCheck, PassesWhenEveryKeyHasText) {
  const StringTables tables = tablesFrom(
      "<strings><string label=\"-\" id=\"1\">-<translation language=\"German\">-</translation>"
      "<translation language=\"French\">-</translation><translation language=\"Italian\">-</translation>"
      "<translation language=\"Spanish\">-</translation><translation language=\"Japanese\">-</translation>"
      "<translation language=\"Chinese (Simplified)\">-</translation></string></strings>");
  const LabelCheckReport report = checkLabels(tables, {LabelUse::element(0, 0, 0, false, "-")});
  EXPECT_FALSE(report.failed()) << report.text();
  EXPECT_EQ(report.elementCount, 1);
}

TEST(FontCharacters, DistinctCharactersSortedByCode) {
  const std::vector<XMLData> entries{
      XMLData{"a", 1, {{"English", "baa"}, {"Japanese", "つき"}}},
      XMLData{"b", 2, {{"English", "ab"}, {"German", "Müde"}}},
  };
  const FontCharacters plain = collectFontCharacters(entries, false);
  // Characters are counted, not bytes, and repeats count too: "baa", "つき", "ab" and "Müde" make
  // 11. Eight of them differ, since a and b occur in both entries.
  EXPECT_EQ(plain.characterCount, 3 + 2 + 2 + 4);
  EXPECT_EQ(plain.differentCharacters, "Mabdeüきつ");  // by code point, not by appearance
  EXPECT_EQ(plain.differentCharacterCount, 8);

  const FontCharacters editor = collectFontCharacters(entries, true);
  // Compared as UTF-32, where one element is one code point, so that the order and the size below
  // are those of characters and not of UTF-8 bytes.
  const std::u32string chars = utf8ToUtf32(editor.differentCharacters);
  for (const char32_t c : utf8ToUtf32(FONT_EDITOR_CHARACTERS)) {
    EXPECT_NE(chars.find(c), std::u32string::npos) << static_cast<int>(c);
  }
  EXPECT_TRUE(std::is_sorted(chars.begin(), chars.end()));
  EXPECT_EQ(editor.differentCharacterCount, static_cast<int>(chars.size()));
}

// ---- the shipped tables

std::string readFile(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Label keys named by the content files: world names, vocabulary and tutorial texts.
std::vector<LabelUse> contentLabelUses() {
  // Matching the raw text finds these fields at any depth, whatever the structure of the file
  // around them. Group 1 is the field and group 2 the key.
  const std::regex field("\"(worldName|contentKeyword|tutorialText)\"\\s*:\\s*\"([^\"]*)\"");
  std::vector<LabelUse> uses;
  const std::filesystem::path assets = std::filesystem::path(QT_SOURCE_DIR) / "assets";
  for (const char* folder : {"Content", "Levels"}) {
    // The recursive iterator would throw on a folder that does not exist.
    if (!std::filesystem::is_directory(assets / folder)) continue;
    for (const auto& item : std::filesystem::recursive_directory_iterator(assets / folder)) {
      if (item.path().extension() != ".json") continue;
      const std::string text = readFile(item.path());
      // The iterator points into text, so the string has to live as long as the loop.
      for (std::sregex_iterator m(text.begin(), text.end(), field), end; m != end; ++m) {
        const std::string key = (*m)[2];
        // "-" and the empty key mean that a puzzle teaches no word.
        if ((*m)[1] == "contentKeyword" && (key == "-" || key.empty())) continue;
        // Empty world names and tutorial texts are dropped as well, but a "-" in those two fields
        // still goes to the check and needs an entry.
        if (key.empty()) continue;
        uses.push_back({key, item.path().filename().string()});
      }
    }
  }
  return uses;
}

// Holds the tables of the assets folder for the tests below. A failed ASSERT in SetUp keeps the
// test body from running, so no test judges tables that were not found.
class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path folder = std::filesystem::path(QT_SOURCE_DIR) / "assets" / "Localization";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
      if (item.path().extension() == ".xml") files.push_back(item.path());
    }
    // Directory order is unspecified; sorting makes the tables load in the same order on every
    // machine.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    LogCapture log;
    for (const auto& file : files) EXPECT_TRUE(tables.loadTable(file.filename().string(), readFile(file))) << file;
    // Loading has to be silent as well as successful. The message with front() is evaluated only
    // when the expectation fails, which is when there is a line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
  StringTables tables;
};

// Duplicates show up through insert, whose second value is false when the label, id or language
// name is already in the set.
TEST_F(ShippedTables, EveryEntryHasAllSevenLanguagesOnceAndUniqueLabels) {
  std::set<std::string> labels;
  std::set<int> ids;
  for (const XMLData& entry : tables.entries()) {
    EXPECT_TRUE(labels.insert(entry.label).second) << "duplicate label " << entry.label;
    EXPECT_TRUE(ids.insert(entry.id).second) << "duplicate id " << entry.id;
    std::set<std::string> names;
    for (const XMLTranslation& t : entry.translations) {
      EXPECT_TRUE(names.insert(t.languageName).second) << entry.label << " " << t.languageName;
    }
    for (const int language : Languages::GetSupportedLanguages()) {
      const std::string name = Languages::GetLanguageName(language);
      EXPECT_TRUE(names.count(name)) << entry.label << " lacks " << name;
    }
    // Each supported language was looked up above, so a count of exactly seven also rules out a
    // name that is not one of them.
    EXPECT_EQ(names.size(), 7u) << entry.label;
  }
}

TEST_F(ShippedTables, PassTheLabelCheckForProgramTemplateAndWorldKeys) {
  std::vector<LabelUse> uses = programLabelUses();
  // These keys are listed by hand, so a key added to or removed from a template has to be changed
  // here too.
  for (const char* key : {"tutorial_swipe",   "start_play",        "start_continue",        "credits_title",
                          "credits_thanks",   "end_universe",      "options_sound",         "options_gyroscope",
                          "options_language", "options_reset",     "options_reset_confirm", "options_reset_done",
                          "pause_title",      "pause_resume",      "options_website",       "options_social",
                          "options_rate",     "rate_prompt_title", "rate_prompt_text",      "rate_no_thanks",
                          "rate_later",       "rate_now",          "shop_kuro_description"}) {
    uses.push_back({key, "template"});
  }
  const std::vector<LabelUse> content = contentLabelUses();
  // Without this, a scan that found nothing would let the test pass with no content key checked.
  EXPECT_FALSE(content.empty());
  uses.insert(uses.end(), content.begin(), content.end());
  LogCapture log;
  const LabelCheckReport report = checkLabels(tables, uses);
  EXPECT_FALSE(report.failed()) << report.text();
  EXPECT_FALSE(log.contains("Uneven number of quotation marks")) << log.lines().front();
}

// A world's title no world carries any more is a text nobody reads, yet
// translators keep it up and the font carries its characters.
TEST_F(ShippedTables, EveryWorldTitleIsOneAWorldCarries) {
  // Holds the keys of all three scanned fields, so a title also counts as carried when a keyword
  // or tutorial text names it.
  std::set<std::string> carried;
  for (const LabelUse& use : contentLabelUses()) carried.insert(use.key);
  int titles = 0;
  for (const XMLData& entry : tables.entries()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (entry.label.rfind("world_", 0) != 0) continue;
    ++titles;
    EXPECT_TRUE(carried.count(entry.label)) << entry.label << " is no world's name";
  }
  // Keeps the test from passing when hardly any entry matches the prefix.
  EXPECT_GE(titles, 9);
}

TEST_F(ShippedTables, VocabularyKanaHaveRomajiForEverySyllable) {
  int words = 0;
  for (const XMLData& entry : tables.entries()) {
    if (entry.label.rfind("voc_", 0) != 0) continue;
    ++words;
    const std::u16string kana = utf8ToUtf16(entry.getTranslation("Japanese"));
    const auto syllables = RomajiConverter::splitSyllables(kana);
    ASSERT_FALSE(syllables.empty()) << entry.label;
    // The last syllable has to end on the last kana: for "つき", two UTF-16 units, its position must
    // be 1. A smaller value means that the end of the word got no romaji.
    EXPECT_EQ(syllables.back().kanaPosition, static_cast<int>(kana.size()) - 1) << entry.label;
  }
  EXPECT_GT(words, 0);
}

TEST_F(ShippedTables, ReplayCardReadsAsOneSentence) {
  // The card joins part 1, the ideal score and part 2 with spaces.
  for (const int language : Languages::GetSupportedLanguages()) {
    // A part with a space of its own at the joint would give two in a row, and one at the end of
    // part 2 would leave a trailing space. The joined text holds at least " 1 ", so back() has a
    // character to read.
    const std::string one = tables.returnContent("tutorial_puzzle_less_starts_1", language) + " 1 " +
                            tables.returnContent("tutorial_puzzle_less_starts_2_a", language);
    EXPECT_EQ(one.find("  "), std::string::npos) << one;
    EXPECT_NE(one.back(), ' ') << one;
  }
  // Part 2 has two forms: _a follows the score 1 above and _b follows 3 here, where the plural
  // "starts" is expected.
  EXPECT_EQ(tables.returnContent("tutorial_puzzle_less_starts_1", Language::English) + " 3 " +
                tables.returnContent("tutorial_puzzle_less_starts_2_b", Language::English),
            "Can you do it with 3 starts?");
}

}  // namespace
}  // namespace qt
