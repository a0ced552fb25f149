#pragma once
// Every text the player reads, looked up by label key in the chosen language.
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "text/StringTables.h"

namespace qt {

class LocalizationHandler : public SingletonComponent<LocalizationHandler> {
 public:
  static constexpr const char* kTypeName = "LocalizationHandler";

  // Table files under "Localization/", in load order; empty loads every table there, sorted by name.
  std::vector<std::string> XMLFileNames;
  bool addExperimental = true;
  std::vector<XMLData> experimental;

  std::string returnContent(const std::string& label) const;
  std::string returnContent(const std::string& label, int language) const;
  bool canReturnContent(const std::string& label) const { return tables_.canReturnContent(label); }
  std::vector<XMLData> returnDataCopy() const { return tables_.returnDataCopy(); }
  const StringTables& tables() const { return tables_; }

  static int GetLanguage();
  static std::string GetLanguageName(int language) { return Languages::GetLanguageName(language); }
  static const std::vector<int>& GetSupportedLanguages() { return Languages::GetSupportedLanguages(); }
  static void ToggleLanguage(int addValue);
  static int GetJapaneseVocabularyLanguage();
  // Han shapes follow the language: Chinese forms for Chinese, Japanese otherwise.
  static void applyHanStyle();
  static std::string StyleQuotation(const std::string& input, int language = Language::English) {
    return StringTables::StyleQuotation(input, language);
  }
  static int GetQuotationCount(const std::string& input) { return StringTables::GetQuotationCount(input); }

 protected:
  void onCreate() override;

 private:
  StringTables tables_;
};

}  // namespace qt
