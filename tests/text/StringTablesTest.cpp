/*
 * Checks how localized text travels from XML strings through a list of entries into lookups by
 * label and language. The fixture tests share one parsed table, while the loading tests build
 * their own and hand the XML to loadTable as a string, with std::nullopt standing for a missing
 * asset. Entries stay in load order, so the first one with a label answers a lookup, which then
 * picks the translation and styles its quotation marks. A LogCapture has to exist before the call
 * whose message is checked. The language tests pass a local int by reference, because the
 * functions may rewrite the saved language.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"
#include "text/StringTables.h"

namespace qt {
namespace {

// The label names the case an entry serves. The label "map" occurs twice to test precedence,
// "trailing" has text after its translation, and "nested" mixes markup, an entity and a
// translation without a language. "speech" holds four quotation marks in English and "odd" holds
// three, so only the first can be paired up.
const char* const UI_TABLE = R"(<?xml version="1.0" encoding="utf-8"?>
<strings>
  <string label="map" id="1">Map<translation language="German">Karte</translation>
    <translation language="Japanese">マップ</translation>
  </string>
  <string label="map" id="2">Second map<translation language="German">Zweite Karte</translation></string>
  <string label="trailing" id="3">Before<translation language="German">Davor</translation>after</string>
  <string label="nested" id="4">Hello<translation language="French">Bon<b>jour</b> &amp; salut</translation><translation>no language</translation></string>
  <string label="speech" id="5">She said "hi" and "bye".<translation language="German">Er sagte "hallo".</translation></string>
  <string label="odd" id="6">A "b" c"<translation language="German">x</translation></string>
  <string label="blankEnglish" id="7"><translation language="German">Nur Deutsch</translation></string>
</strings>
)";

class StringTablesTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a table that does not parse is
  // reported once here and not as a series of failed lookups.
  void SetUp() override { ASSERT_TRUE(tables.loadTable("ui.xml", std::string(UI_TABLE))); }
  StringTables tables;
};

TEST_F(StringTablesTest, FirstEntryWithALabelWinsAlsoOverExperimentalEntries) {
  // These entries go behind the ones loaded in SetUp. "map" therefore exists with ids 1, 2 and 99
  // in that order, and id 1 has to answer.
  tables.addEntries(
      {XMLData{"map", 99, {{"English", "Experimental map"}}}, XMLData{"extra", 100, {{"English", "Extra"}}}});
  EXPECT_EQ(tables.returnContent("map", Language::English), "Map");
  EXPECT_EQ(tables.returnContent("map", Language::German), "Karte");
  EXPECT_EQ(tables.findEntry("map")->id, 1);
  EXPECT_EQ(tables.returnContent("extra", Language::English), "Extra");
  // Entries are never merged: both "map" entries and the experimental one are kept.
  EXPECT_EQ(std::count_if(tables.entries().begin(), tables.entries().end(),
                          [](const XMLData& d) { return d.label == "map"; }),
            3);
}

TEST_F(StringTablesTest, EnglishIsTheFirstChildTextOnly) {
  // The English text ends at the first child element, so "after" belongs to neither language. For
  // "blankEnglish" a translation comes first, which leaves the English text empty but present: the
  // lookup gives "" and not the dash of a missing translation.
  EXPECT_EQ(tables.returnContent("trailing", Language::English), "Before");
  EXPECT_EQ(tables.returnContent("trailing", Language::German), "Davor");
  EXPECT_EQ(tables.returnContent("blankEnglish", Language::English), "");
  EXPECT_EQ(tables.returnContent("blankEnglish", Language::German), "Nur Deutsch");
}

TEST_F(StringTablesTest, TranslationIsTheWholeInnerTextAndNamelessTranslationsAreSkipped) {
  const XMLData* entry = tables.findEntry("nested");
  ASSERT_NE(entry, nullptr);
  // English always takes the first slot and French the second. The translation element without a
  // language attribute adds nothing, so the count is 2 and not 3.
  ASSERT_EQ(entry->translations.size(), 2u);
  EXPECT_EQ(entry->translations[0].languageName, "English");
  EXPECT_EQ(entry->translations[1].languageName, "French");
  // Text inside the nested b element is joined in place and the entity is decoded: "Bon" + "jour"
  // + " & salut".
  EXPECT_EQ(entry->translations[1].content, "Bonjour & salut");
}

TEST_F(StringTablesTest, MissingLabelReturnsTheKeyWithAWarning) {
  // The empty key follows the same rule as an unknown one: the key itself comes back, here "", and
  // the warning shows empty parentheses.
  for (const std::string key : {"no_such_label", ""}) {
    LogCapture log;
    EXPECT_EQ(tables.returnContent(key, Language::English), key);
    EXPECT_TRUE(log.contains("label (" + key + ") not found!")) << key;
    EXPECT_FALSE(tables.canReturnContent(key));
  }
}

TEST_F(StringTablesTest, EmptyLabelIsFoundWhenATableHasIt) {
  // An empty label is an ordinary label once an entry carries it. The lookup must therefore decide
  // by searching the entries and not by testing the key for emptiness.
  tables.addEntries({XMLData{"", 1, {{"English", "empty key text"}}}});
  LogCapture log;
  EXPECT_EQ(tables.returnContent("", Language::English), "empty key text");
  EXPECT_FALSE(log.contains("not found"));
}

TEST_F(StringTablesTest, MissingTranslationGivesDash) {
  LogCapture log;
  // Spanish is a supported language that this entry lacks, so the result is a dash. A missing
  // label gives the key instead, which lets the two failures be told apart on screen.
  EXPECT_EQ(tables.returnContent("map", Language::Spanish), "-");
  EXPECT_TRUE(log.contains("translation not found!"));
}

TEST_F(StringTablesTest, UnsupportedLanguageFallsBackToEnglish) {
  // Neither 0 nor 23 is a supported language. Such a value falls back to English before the
  // translation is looked for, so no dash appears.
  EXPECT_EQ(tables.returnContent("map", 0), "Map");
  EXPECT_EQ(tables.returnContent("map", 23), "Map");
}

TEST_F(StringTablesTest, QuotationsAreStyledInLookups) {
  EXPECT_EQ(tables.returnContent("speech", Language::English),
            "She said <color=#fff>\u201Chi\u201D</color> and <color=#fff>\u201Cbye\u201D</color>.");
  // The lookup's language chooses the marks.
  EXPECT_EQ(tables.returnContent("speech", Language::German), "Er sagte <color=#fff>\u201Ehallo\u201C</color>.");
  LogCapture log;
  // Three marks cannot be paired, so the text comes back exactly as stored, without a colour tag,
  // and the whole text is quoted in the log.
  EXPECT_EQ(tables.returnContent("odd", Language::English), "A \"b\" c\"");
  EXPECT_TRUE(log.contains("Uneven number of quotation marks in: A \"b\" c\""));
}

TEST(StyleQuotation, PairsBecomeColourTagsAroundTheMarksAndOddCountsStayUnchanged) {
  struct Case {
    const char* input;
    const char* expected;
    bool error;
  };
  // Marks are paired from left to right, the first with the second and the third with the fourth,
  // and the curly marks sit inside the colour tag. An empty pair is still styled. One mark too
  // many leaves even the complete pairs before it untouched.
  const Case cases[] = {
      {"no quotes", "no quotes", false},
      {"\"a\" b \"c\"", "<color=#fff>\u201Ca\u201D</color> b <color=#fff>\u201Cc\u201D</color>", false},
      {"\"\"", "<color=#fff>\u201C\u201D</color>", false},
      {"\"a\" \"b\" \"", "\"a\" \"b\" \"", true},
      {"\"", "\"", true},
  };
  for (const Case& c : cases) {
    // A new capture for each input ties a logged message to its own case.
    LogCapture log;
    // Without a language argument the English marks are used.
    EXPECT_EQ(StringTables::StyleQuotation(c.input), c.expected) << c.input;
    EXPECT_EQ(log.contains("Uneven number of quotation marks in: "), c.error) << c.input;
  }
  // Single marks are counted, not pairs: two around a, two around b and the loose one at the end
  // make 5.
  EXPECT_EQ(StringTables::GetQuotationCount("\"a\" \"b\" \""), 5);
}

// Each language's readers get their own marks; French sets no-break spaces
// inside its guillemets so a mark never ends up alone on a line.
TEST(StyleQuotation, EveryLanguageSetsItsOwnMarks) {
  const struct {
    int language;
    const char* expected;
  } cases[] = {
      {Language::English, "<color=#fff>\u201CGo,\u201D</color> she says."},
      {Language::German, "<color=#fff>\u201EGo,\u201C</color> she says."},
      {Language::French, "<color=#fff>\u00AB\u00A0Go,\u00A0\u00BB</color> she says."},
      {Language::Italian, "<color=#fff>\u00ABGo,\u00BB</color> she says."},
      {Language::Spanish, "<color=#fff>\u00ABGo,\u00BB</color> she says."},
      {Language::Japanese, "<color=#fff>\u300CGo,\u300D</color> she says."},
      {Language::ChineseSimplified, "<color=#fff>\u201CGo,\u201D</color> she says."},
      {23, "<color=#fff>\u201CGo,\u201D</color> she says."},  // unsupported: English
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringTables::StyleQuotation("\"Go,\" she says.", c.language), c.expected) << c.language;
}

TEST(StringTablesLoading, UnparsableOrMissingTextLogsAndLoadingGoesOn) {
  StringTables tables;
  LogCapture log;
  // The closing tag is cut off, so the document does not parse and the complete-looking "A" before
  // it must not be kept either.
  EXPECT_FALSE(tables.loadTable("broken.xml", std::string("<strings><string label=\"a\" id=\"1\">A</strin")));
  EXPECT_TRUE(log.contains("Could not load text asset Localization/broken.xml"));
  EXPECT_FALSE(tables.loadTable("absent.xml", std::nullopt));
  EXPECT_TRUE(log.contains("Could not load text asset Localization/absent.xml"));
  EXPECT_TRUE(tables.entries().empty());
  // The same object is used again on purpose: two failed loads must not stop a later table from
  // being added and found.
  EXPECT_TRUE(tables.loadTable("good.xml", std::string("<strings><string label=\"a\" id=\"1\">A</string></strings>")));
  EXPECT_EQ(tables.returnContent("a", Language::English), "A");
}

TEST(StringTablesLoading, MalformedEntriesAreSkippedWithLabelAndLine) {
  const std::string text =
      "<strings>\n"
      "  <string label=\"ok\" id=\"1\">Fine</string>\n"
      "  <string label=\"childless\" id=\"2\"/>\n"
      "  <string label=\"wordId\" id=\"two\">Word id</string>\n"
      "  <string label=\"noId\">No id</string>\n"
      "  <string id=\"5\">No label</string>\n"
      "  <string label=\"last\" id=\" 6 \">Last</string>\n"
      "</strings>\n";
  StringTables tables;
  LogCapture log;
  // Bad entries are dropped one by one and do not fail the table, so loading still returns true
  // and the two good entries survive in their order.
  ASSERT_TRUE(tables.loadTable("t.xml", text));
  ASSERT_EQ(tables.entries().size(), 2u);
  EXPECT_EQ(tables.entries()[0].label, "ok");
  EXPECT_EQ(tables.entries()[1].label, "last");
  EXPECT_EQ(tables.entries()[1].id, 6);
  EXPECT_TRUE(log.contains("(childless) at t.xml line 3"));
  EXPECT_TRUE(log.contains("(wordId) at t.xml line 4"));
  EXPECT_TRUE(log.contains("(noId) at t.xml line 5"));
  // With no label to name, the message has empty parentheses, and the line number is the only way
  // to find the entry.
  EXPECT_TRUE(log.contains("() at t.xml line 6"));
}

TEST(StringTablesLoading, EntriesKeepFileOrderAcrossFiles) {
  StringTables tables;
  // Both files use the same label and the same id. Neither replaces the earlier entry, so the
  // order of the loadTable calls decides which text is shown.
  tables.loadTable("a.xml", std::string("<strings><string label=\"x\" id=\"1\">from a</string></strings>"));
  tables.loadTable("b.xml", std::string("<strings><string label=\"x\" id=\"1\">from b</string>"
                                        "<string label=\"y\" id=\"2\">y</string></strings>"));
  EXPECT_EQ(tables.returnContent("x", Language::English), "from a");
  EXPECT_EQ(tables.entries().back().label, "y");
}

TEST(XMLDataLog, ListsEveryLanguage) {
  const XMLData entry{"map", 3, {{"English", "Map"}, {"German", "Karte"}}};
  const std::string listing = entry.log();
  // Only the pieces are searched for, so the layout of the listing may change as long as "language
  // = text" stays together.
  EXPECT_NE(listing.find("map"), std::string::npos);
  EXPECT_NE(listing.find("English = Map"), std::string::npos);
  EXPECT_NE(listing.find("German = Karte"), std::string::npos);
}

TEST(Languages, CyclingWrapsBothWays) {
  // ChineseSimplified is the last language in the cycle and English the first, so one step forward
  // and one step back cross the same seam.
  int saved = Language::ChineseSimplified;
  Languages::ToggleLanguage(saved, 1);
  EXPECT_EQ(saved, Language::English);
  Languages::ToggleLanguage(saved, -1);
  EXPECT_EQ(saved, Language::ChineseSimplified);

  // A full forward cycle visits the list in order and comes back.
  saved = Language::English;
  std::vector<int> visited;
  // There are seven languages, so the seventh step lands on English again. The starting value is
  // not recorded, which is why English stands last in the expected list.
  for (int i = 0; i < 7; ++i) {
    Languages::ToggleLanguage(saved, 1);
    visited.push_back(saved);
  }
  const std::vector<int> expected{Language::German,  Language::French,   Language::Italian,
                                  Language::Spanish, Language::Japanese, Language::ChineseSimplified,
                                  Language::English};
  EXPECT_EQ(visited, expected);

  // An unsupported saved language counts as position -1.
  saved = 3;
  Languages::ToggleLanguage(saved, 1);
  EXPECT_EQ(saved, Language::English);
  saved = 3;
  // One step back from position -1 gives -2, and that goes to the last language. A plain remainder
  // by 7 would give position 5, which is Japanese.
  Languages::ToggleLanguage(saved, -1);
  EXPECT_EQ(saved, Language::ChineseSimplified);
}

TEST(Languages, NamesAndFallback) {
  EXPECT_EQ(Languages::GetLanguageName(Language::ChineseSimplified), "Chinese (Simplified)");
  EXPECT_EQ(Languages::GetLanguageName(Language::Japanese), "Japanese");
  EXPECT_EQ(Languages::GetLanguageName(99), "English");
  EXPECT_EQ(Languages::GetLanguageEnumName(Language::ChineseSimplified), "ChineseSimplified");

  int saved = 99;
  // The fallback is also written back into the variable, so a bad saved value is repaired by
  // reading it. A supported value stays as it is.
  EXPECT_EQ(Languages::GetLanguage(saved), Language::English);
  EXPECT_EQ(saved, Language::English);
  saved = Language::Italian;
  EXPECT_EQ(Languages::GetLanguage(saved), Language::Italian);
}

TEST(Languages, JapaneseReadersGetEnglishMeanings) {
  StringTables tables;
  tables.loadTable("vocabulary.xml", std::string("<strings><string label=\"moon\" id=\"1\">moon"
                                                 "<translation language=\"German\">Mond</translation>"
                                                 "<translation language=\"Japanese\">つき</translation>"
                                                 "</string></strings>"));
  int saved = Language::Japanese;
  // The vocabulary's Japanese text is the word being learned, つき, so showing it as the meaning
  // would give the answer away. Japanese is mapped to English here, while German keeps its own
  // translation.
  EXPECT_EQ(tables.returnContent("moon", Languages::GetJapaneseVocabularyLanguage(saved)), "moon");
  EXPECT_EQ(tables.returnContent("moon", Language::Japanese), "つき");
  saved = Language::German;
  EXPECT_EQ(tables.returnContent("moon", Languages::GetJapaneseVocabularyLanguage(saved)), "Mond");
  // An unsupported value gives English and is overwritten as well, as in GetLanguage.
  saved = 77;
  EXPECT_EQ(Languages::GetJapaneseVocabularyLanguage(saved), Language::English);
  EXPECT_EQ(saved, Language::English);
}

}  // namespace
}  // namespace qt
