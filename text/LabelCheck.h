#pragma once
// Development checks of the string tables: label keys that content or code use
// but the tables lack or leave blank, and the set of characters the fonts need.
#include <string>
#include <vector>

#include "text/StringTables.h"

namespace qt {

// One place that uses a label key.
struct LabelUse {
  std::string key;
  std::string location;  // "U 0, W 1, E 3 (Puzzle)", "code", "template options" ...

  static LabelUse element(int universe, int world, int element, bool narrative, const std::string& key);
};

struct LabelCheckReport {
  int elementCount = 0;           // keys examined
  int brokenLabelsCount = 0;      // keys missing from the tables
  std::string brokenLabels;       // one line per missing key
  int emptyTranslationCount = 0;  // blank translations found
  std::string emptyTranslations;  // one line per blank translation
  int untranslatedCount = 0;      // languages an entry leaves out (the game would show "-")
  std::string untranslated;       // one line per language left out
  int contentProblemCount = 0;    // elements whose content the check cannot read
  std::string contentProblems;    // one line per such element

  void addContentProblem(const std::string& line);
  bool failed() const {
    return brokenLabelsCount > 0 || emptyTranslationCount > 0 || untranslatedCount > 0 || contentProblemCount > 0;
  }
  std::string text() const;
};

// The line for a narrative element whose content carries no story page.
std::string missingNarrativeEditor(int universe, int world, int element);

// Every use is examined; a translation missing from an entry is reported
// apart from a blank one (the lookup answers "-" for it).
LabelCheckReport checkLabels(const StringTables& tables, const std::vector<LabelUse>& uses);
// The same, counted into an existing report (which may already hold content problems).
void examineLabels(const StringTables& tables, const std::vector<LabelUse>& uses, LabelCheckReport& report);

// The keys the program itself looks up (hint texts, tutorials, sky, shop).
std::vector<LabelUse> programLabelUses();

struct FontCharacters {
  int characterCount = 0;           // total code points of all translations (and editor characters)
  int differentCharacterCount = 0;  // distinct code points
  std::string differentCharacters;  // the distinct characters as UTF-8, sorted by code
};

inline const char* const FONT_EDITOR_CHARACTERS = "[]{}(),.-_?!1234567890";

FontCharacters collectFontCharacters(const std::vector<XMLData>& entries, bool addEditorCharacters);

// Every table of the resource folder "Localization/", in name order (for the tools).
StringTables loadAllStringTables();

}  // namespace qt
