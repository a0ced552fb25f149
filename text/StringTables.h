#pragma once
// The string tables: every text the player reads, looked up by label key,
// plus the language list the options face cycles through. Plain code; the
// LocalizationHandler component owns one StringTables and the saved language.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qt {

// The platform's system-language numbers that the game offers.
namespace Language {
inline constexpr int English = 10;
inline constexpr int French = 14;
inline constexpr int German = 15;
inline constexpr int Italian = 21;
inline constexpr int Japanese = 22;
inline constexpr int Spanish = 34;
inline constexpr int ChineseSimplified = 40;
}  // namespace Language

struct XMLTranslation {
  std::string languageName;
  std::string content;
};

// One table entry: English first, then the translations in file order.
struct XMLData {
  std::string label;
  int id = 0;
  std::vector<XMLTranslation> translations;

  // The first translation with that name; "-" (and a warning) when there is none.
  std::string getTranslation(const std::string& languageName) const;
  // Label, id and every language = content pair, written to the log and returned.
  std::string log() const;
};

class Languages {
 public:
  static constexpr int fallbackLanguage = Language::English;

  // In cycling order: English, German, French, Italian, Spanish, Japanese, Chinese (Simplified).
  static const std::vector<int>& GetSupportedLanguages();
  static bool IsSupported(int language);
  // The saved language; an unsupported value is overwritten with English first.
  static int GetLanguage(int& savedLanguage);
  // The name used in the table files ("Chinese (Simplified)"); unsupported values give "English".
  static std::string GetLanguageName(int language);
  // The enumeration name ("ChineseSimplified"), used in tool reports.
  static std::string GetLanguageEnumName(int language);
  // Steps the saved language through the supported list, wrapping both ways.
  static void ToggleLanguage(int& savedLanguage, int addValue);
  // The language of vocabulary meanings: Japanese readers get English, not the kana twice.
  static int GetJapaneseVocabularyLanguage(int& savedLanguage);
};

class StringTables {
 public:
  // Appends the entries of one table file. `text` is empty when the asset was
  // not found; that, or text that is no XML, logs an error and adds nothing.
  // Returns whether the file was loaded.
  bool loadTable(const std::string& fileName, const std::optional<std::string>& text);
  // Appends entries edited outside the table files (they come after all files).
  void addEntries(const std::vector<XMLData>& entries);

  bool canReturnContent(const std::string& label) const;
  // The entry in `language`, quotations styled; the key itself when the label is unknown.
  std::string returnContent(const std::string& label, int language) const;
  const XMLData* findEntry(const std::string& label) const;
  const std::vector<XMLData>& entries() const { return data_; }
  std::vector<XMLData> returnDataCopy() const { return data_; }

  // Parses one table text; malformed entries are skipped with a warning.
  // Empty when the text cannot be parsed (the error goes to `error`).
  static std::optional<std::vector<XMLData>> parseTable(const std::string& text, std::string& error,
                                                        const std::string& sourceName = "");

  static inline const char* const quotationColor = "#fff";
  static inline const char* const quotationSigns = "\"";

  // The quotation marks a language sets around speech, as its readers expect
  // them (French with no-break spaces inside the guillemets).
  struct QuotationMarks {
    const char* open;
    const char* close;
  };
  static QuotationMarks GetQuotationMarks(int language);

  // The tables mark speech with straight double quotes in every language. Each
  // pair becomes the language's own marks, coloured as speech with the marks:
  // "<color=#fff>“Hi,”</color> she says." Narration keeps the text's colour.
  static std::string StyleQuotation(const std::string& input, int language = Language::English);
  static int GetQuotationCount(const std::string& input);

 private:
  std::vector<XMLData> data_;
};

}  // namespace qt
