/*
 * Loads the string tables once at creation and answers lookups in the language held in the save
 * settings. That language is read anew on each call and not stored here, so a changed setting
 * shows in the next lookup.
 */
#include "text/LocalizationHandler.h"

#include "platform/Resources.h"
#include "platform/text/Font.h"
#include "progress/SaveData.h"

namespace qt {

// Experimental entries are added after the files, so they meet tables that are already filled.
void LocalizationHandler::onCreate() {
  std::vector<std::string> files = XMLFileNames;
  if (files.empty())
    for (const std::string& path : Resources::listFolder("Localization", ".xml"))
      files.push_back(path.substr(path.find_last_of('/') + 1));
  for (const std::string& name : files) tables_.loadTable(name, Resources::loadText("Localization/" + name));
  if (addExperimental) tables_.addEntries(experimental);
  applyHanStyle();
}

void LocalizationHandler::applyHanStyle() {
  // Han characters take the Chinese shapes only when the player reads Chinese.
  Font::setPreferredHan(GetLanguage() == Language::ChineseSimplified ? HanStyle::Chinese : HanStyle::Japanese);
}

std::string LocalizationHandler::returnContent(const std::string& label) const {
  return tables_.returnContent(label, GetLanguage());
}

std::string LocalizationHandler::returnContent(const std::string& label, int language) const {
  return tables_.returnContent(label, language);
}

int LocalizationHandler::GetLanguage() { return Languages::GetLanguage(SaveData::runtime.settings.language); }

// The setting has to change first, because applyHanStyle reads it back through GetLanguage to
// choose the font's Han shapes.
void LocalizationHandler::ToggleLanguage(int addValue) {
  Languages::ToggleLanguage(SaveData::runtime.settings.language, addValue);
  applyHanStyle();
}

int LocalizationHandler::GetJapaneseVocabularyLanguage() {
  return Languages::GetJapaneseVocabularyLanguage(SaveData::runtime.settings.language);
}

}  // namespace qt
