/*
 * Checks that label keys have text in every supported language, and collects the characters the
 * fonts must be able to draw. Uses of keys come in as LabelUse records, and examineLabels sorts
 * what it finds into missing keys, languages left out and blank texts. Counts and lines gather in
 * one LabelCheckReport, so several passes can add to the same report before text() prints it. The
 * character collection works on the raw table entries and does not touch the report.
 */
#include "text/LabelCheck.h"

#include <algorithm>
#include <set>

#include "platform/Resources.h"
#include "platform/SaveNotice.h"
#include "text/Utf.h"

namespace qt {

namespace {

// Keys written in the program: tutorials, sky name, shop, the swipe hint texts and the save notices.
const char* const PROGRAM_KEYS[] = {
    "tutorial_world_new",
    "tutorial_world_completed",
    "tutorial_swipe_left",
    "tutorial_narrative",
    "tutorial_puzzle_to_top",
    "tutorial_puzzle_completed",
    "tutorial_puzzle_done",
    "tutorial_puzzle_less_starts_1",
    "tutorial_puzzle_less_starts_2_a",
    "tutorial_puzzle_less_starts_2_b",
    "tutorial_red_shorter_1",
    "tutorial_red_shorter_2_a",
    "tutorial_red_shorter_2_b",
    "kuro_open_sky",
    "shop_ready",
    "shop_coming",
    "shop_kuro_title",
    "options_header",
    "map",
    "lastWorld",
    "currentWorld",
    "nextWorld",
    "lastElement",
    "currentElement",
    "nextElement",
    "Sky",
    SaveNotice::kOtherCopyRunning,
    SaveNotice::kFolderNotWritable,
    SaveNotice::kSaveUnreadable,
    SaveNotice::kSaveDamaged,
    SaveNotice::kWriteFailed,
    SaveNotice::kBrowserKeepsNothing,
};

// Only the ASCII space is removed: a text of spaces becomes empty, while a tab or a line break
// still counts as content.
std::string withoutSpaces(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

}  // namespace

LabelUse LabelUse::element(int universe, int world, int element, bool narrative, const std::string& key) {
  return {key, "U " + std::to_string(universe) + ", W " + std::to_string(world) + ", E " + std::to_string(element) +
                   (narrative ? " (Narrative)" : " (Puzzle)")};
}

std::string missingNarrativeEditor(int universe, int world, int element) {
  return "Marked as Narrative but not containing NarrativeEditor: U " + std::to_string(universe) + ", W " +
         std::to_string(world) + ", E " + std::to_string(element);
}

// The line and the count must grow together, because failed() looks at the count while text()
// prints the lines.
void LabelCheckReport::addContentProblem(const std::string& line) {
  contentProblems += line + "\n";
  ++contentProblemCount;
}

// Content problems come first and without a total; the other groups print their total before their
// lines. Each stored line already ends in a newline, so the groups need no separator.
std::string LabelCheckReport::text() const {
  std::string report = contentProblems;
  report += "keys examined: " + std::to_string(elementCount) + "\n";
  report += "missing labels: " + std::to_string(brokenLabelsCount) + "\n" + brokenLabels;
  report += "blank translations: " + std::to_string(emptyTranslationCount) + "\n" + emptyTranslations;
  report += "missing translations: " + std::to_string(untranslatedCount) + "\n" + untranslated;
  return report;
}

LabelCheckReport checkLabels(const StringTables& tables, const std::vector<LabelUse>& uses) {
  LabelCheckReport report;
  examineLabels(tables, uses, report);
  return report;
}

// Uses are not merged, so a key used in two places is examined and reported twice. A key that is
// blank in one language and left out of another adds 1 to elementCount, emptyTranslationCount and
// untranslatedCount alike.
void examineLabels(const StringTables& tables, const std::vector<LabelUse>& uses, LabelCheckReport& report) {
  for (const LabelUse& use : uses) {
    ++report.elementCount;
    // A missing key gets one line with its location and skips the language loop, so it is not
    // counted again for each language.
    if (!tables.canReturnContent(use.key)) {
      report.brokenLabels += use.location + ": " + use.key + "\n";
      ++report.brokenLabelsCount;
      continue;
    }
    const XMLData* entry = tables.findEntry(use.key);
    for (const int language : Languages::GetSupportedLanguages()) {
      const std::string name = Languages::GetLanguageName(language);
      // The entry itself is searched because the "-" that the lookup gives for a language left out
      // would pass the blank test below as text. A null entry counts as written in no language.
      const bool written = entry && std::any_of(entry->translations.begin(), entry->translations.end(),
                                                [&](const XMLTranslation& t) { return t.languageName == name; });
      if (!written) {
        report.untranslated += use.key + " (" + Languages::GetLanguageEnumName(language) + ")\n";
        ++report.untranslatedCount;
        continue;
      }
      if (!withoutSpaces(tables.returnContent(use.key, language)).empty()) continue;
      report.emptyTranslations += use.key + " (" + Languages::GetLanguageEnumName(language) + ")\n";
      ++report.emptyTranslationCount;
    }
  }
}

std::vector<LabelUse> programLabelUses() {
  std::vector<LabelUse> uses;
  for (const char* key : PROGRAM_KEYS) uses.push_back({key, "code"});
  return uses;
}

// Translations "aba" and "b" give characterCount 4, differentCharacterCount 2 and
// differentCharacters "ab".
FontCharacters collectFontCharacters(const std::vector<XMLData>& entries, bool addEditorCharacters) {
  FontCharacters result;
  std::set<char32_t> distinct;
  const auto add = [&](const std::string& text) {
    // Counting is done on code points, not bytes: "あ" is three bytes in UTF-8 but one character
    // here.
    const std::u32string codePoints = utf8ToUtf32(text);
    result.characterCount += static_cast<int>(codePoints.size());
    distinct.insert(codePoints.begin(), codePoints.end());
  };
  for (const XMLData& entry : entries) {
    for (const XMLTranslation& translation : entry.translations) add(translation.content);
  }
  // Characters typed in the editors (numbers, brackets) need glyphs even when no table uses them.
  if (addEditorCharacters) add(FONT_EDITOR_CHARACTERS);
  // The set holds each code point once and iterates in ascending order, which is what sorts the
  // resulting string.
  result.differentCharacterCount = static_cast<int>(distinct.size());
  for (const char32_t c : distinct) appendUtf8(result.differentCharacters, c);
  return result;
}

StringTables loadAllStringTables() {
  StringTables tables;
  for (const std::string& path : Resources::listFolder("Localization", ".xml")) {
    // The folder is cut off at the first slash; for a path without one, npos + 1 wraps to 0 and
    // the whole path is kept.
    const std::string fileName = path.substr(path.find('/') + 1) + ".xml";
    tables.loadTable(fileName, Resources::loadText("Localization/" + fileName));
  }
  return tables;
}

}  // namespace qt
