/*
 * Turns XML string tables into a flat list of entries and answers label lookups from it. Parsing
 * builds a separate list first, and loading appends that list only once the whole text has parsed,
 * so a failed table leaves the stored entries alone. A lookup finds the first entry with the
 * label, picks the text by the language's table name and then restyles its straight quotes. The
 * language functions share one constant array and keep no state: the saved language belongs to the
 * caller and is passed by reference. Tables must be loaded before their labels are asked for.
 */
#include "text/StringTables.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "platform/Log.h"

namespace qt {

namespace {

// Ties a language code to its two names. tableName is compared exactly with the names stored in
// the entries, so it must match the language attribute in the table files; the two names differ
// only for Chinese.
struct LanguageInfo {
  int code;
  const char* tableName;
  const char* enumName;
};

// Cycling order of the options face.
constexpr LanguageInfo LANGUAGES[] = {
    {Language::English, "English", "English"},
    {Language::German, "German", "German"},
    {Language::French, "French", "French"},
    {Language::Italian, "Italian", "Italian"},
    {Language::Spanish, "Spanish", "Spanish"},
    {Language::Japanese, "Japanese", "Japanese"},
    {Language::ChineseSimplified, "Chinese (Simplified)", "ChineseSimplified"},
};

// The result points into the constant array and stays valid for the whole run; an unlisted code
// gives nullptr.
const LanguageInfo* findLanguage(int code) {
  for (const LanguageInfo& info : LANGUAGES) {
    if (info.code == code) return &info;
  }
  return nullptr;
}

// Decimal integer with optional sign; surrounding blanks are tolerated.
std::optional<int> parseId(const char* text) {
  std::string s(text);
  const auto first = s.find_first_not_of(" \t\r\n");
  // A missing id attribute arrives here as empty text and ends as no value, which makes the parser
  // skip the entry.
  if (first == std::string::npos) return std::nullopt;
  const auto last = s.find_last_not_of(" \t\r\n");
  s = s.substr(first, last - first + 1);
  const char* begin = s.data();
  // std::from_chars reads a minus but refuses a plus, so a leading plus is stepped over: "+12"
  // gives 12.
  if (*begin == '+') ++begin;
  int value = 0;
  const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
  // The number must fill the whole text: "12a" stops at the letter and is refused, as is a value
  // too large for int.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

bool isText(const pugi::xml_node& node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// All text below a node, in document order (markup inside a translation keeps only its text).
void appendInnerText(const pugi::xml_node& node, std::string& out) {
  // Recurses into elements, so "Hi <b>you</b>!" gives "Hi you!". The depth check in parseTable has
  // to run first, as it bounds this recursion.
  for (const pugi::xml_node child : node.children()) {
    if (isText(child)) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      appendInnerText(child, out);
    }
  }
}

// Far deeper than any markup a translation needs; the inner text is read
// recursively, so a deeper table is refused.
constexpr int kMaxXmlDepth = 32;

// pugixml walks the tree with a loop, so measuring the depth cannot overflow.
class DepthWalker : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node&) override {
    maxDepth = std::max(maxDepth, depth());
    // Returning false stops the walk and makes traverse() fail. Depth counts from 0 at the
    // top-level element and includes text nodes, so a node at depth 32 passes and one at 33 ends
    // the walk.
    return maxDepth <= kMaxXmlDepth;
  }
  int maxDepth = 0;
};

int lineAt(const std::string& text, ptrdiff_t offset) {
  if (offset < 0) return 0;
  const auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string where(const std::string& sourceName, const std::string& text, ptrdiff_t offset) {
  const std::string line = "line " + std::to_string(lineAt(text, offset));
  return sourceName.empty() ? line : sourceName + " " + line;
}

}  // namespace

// ---- XMLData

std::string XMLData::getTranslation(const std::string& languageName) const {
  for (const XMLTranslation& t : translations) {
    if (t.languageName == languageName) return t.content;
  }
  Log::warning("[XMLData] translation not found! (" + label + ", " + languageName + ")");
  return "-";
}

std::string XMLData::log() const {
  std::string listing = "[XMLData] " + label + " (id " + std::to_string(id) + ")";
  for (const XMLTranslation& t : translations) listing += "\n  " + t.languageName + " = " + t.content;
  Log::info(listing);
  return listing;
}

// ---- Languages

const std::vector<int>& Languages::GetSupportedLanguages() {
  // Built from the array on the first call and kept, so callers may hold on to the reference.
  static const std::vector<int> supported = [] {
    std::vector<int> codes;
    for (const LanguageInfo& info : LANGUAGES) codes.push_back(info.code);
    return codes;
  }();
  return supported;
}

bool Languages::IsSupported(int language) { return findLanguage(language) != nullptr; }

int Languages::GetLanguage(int& savedLanguage) {
  // The correction goes into the caller's variable, so a bad saved value is repaired there as well
  // as in the result.
  if (!IsSupported(savedLanguage)) savedLanguage = fallbackLanguage;
  return savedLanguage;
}

std::string Languages::GetLanguageName(int language) {
  // Changes only the local copy, unlike GetLanguage. The null check below can then fail only if
  // the fallback language leaves the array.
  if (!IsSupported(language)) language = fallbackLanguage;
  const LanguageInfo* info = findLanguage(language);
  if (info == nullptr) {
    Log::error("[LocalizationHandler] language (" + std::to_string(language) + ") not found!");
    return "English";
  }
  return info->tableName;
}

std::string Languages::GetLanguageEnumName(int language) {
  const LanguageInfo* info = findLanguage(language);
  return info != nullptr ? info->enumName : "Unknown";
}

void Languages::ToggleLanguage(int& savedLanguage, int addValue) {
  const std::vector<int>& supported = GetSupportedLanguages();
  const auto found = std::find(supported.begin(), supported.end(), savedLanguage);
  // An unsupported value counts as position -1, so a step of +1 lands on English.
  const int position = found == supported.end() ? -1 : static_cast<int>(found - supported.begin());
  int next = position + addValue;
  // Overshooting lands on the opposite end, whatever the distance: with seven languages, 6 + 1
  // gives 0 and 0 - 1 gives 6, but 5 + 3 also gives 0.
  if (next >= static_cast<int>(supported.size())) next = 0;
  if (next < 0) next = static_cast<int>(supported.size()) - 1;
  savedLanguage = supported[static_cast<size_t>(next)];
}

int Languages::GetJapaneseVocabularyLanguage(int& savedLanguage) {
  // An unsupported saved value is repaired on the way, but the switch from Japanese to English
  // affects only the result.
  const int language = GetLanguage(savedLanguage);
  return language == Language::Japanese ? Language::English : language;
}

// ---- StringTables

std::optional<std::vector<XMLData>> StringTables::parseTable(const std::string& text, std::string& error,
                                                             const std::string& sourceName) {
  // The document owns the nodes and dies with this call, so everything kept is copied into XMLData
  // strings.
  pugi::xml_document doc;
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    error = std::string(result.description()) + " at " + where(sourceName, text, result.offset);
    return std::nullopt;
  }
  DepthWalker walker;
  // Must come before any inner text is read, since that reading is recursive.
  if (!doc.traverse(walker)) {
    error = "elements nest deeper than " + std::to_string(kMaxXmlDepth) + " levels in " +
            (sourceName.empty() ? "the table" : sourceName);
    return std::nullopt;
  }
  std::vector<XMLData> entries;
  const pugi::xml_node root = doc.child("strings");
  if (!root) {
    Log::warning("[LocalizationHandler] No <strings> root in " + (sourceName.empty() ? "table" : sourceName) +
                 ", no entries loaded");
    // A well-formed table without the root counts as loaded with no entries, so loadTable still
    // returns true.
    return entries;
  }
  for (const pugi::xml_node node : root.children("string")) {
    const pugi::xml_attribute labelAttribute = node.attribute("label");
    const std::string label = labelAttribute.value();
    const auto skip = [&](const std::string& reason) {
      Log::warning("[LocalizationHandler] Skipping malformed entry (" + label + ") at " +
                   where(sourceName, text, node.offset_debug()) + ": " + reason);
    };
    // Tests only that the attribute exists; an empty label passes.
    if (!labelAttribute) {
      skip("no label");
      continue;
    }
    // By default pugixml drops text made only of blanks, so an entry holding nothing but spaces is
    // skipped here too.
    if (!node.first_child()) {
      skip("no text");
      continue;
    }
    const std::optional<int> id = parseId(node.attribute("id").value());
    if (!id) {
      skip("no numeric id");
      continue;
    }
    XMLData entry;
    entry.label = label;
    entry.id = *id;
    // English is the text before the first translation element, nothing else.
    const pugi::xml_node first = node.first_child();
    // English takes the first slot. If the entry opens with an element, its English text is empty
    // but present, so a lookup gives "" and not "-".
    entry.translations.push_back({"English", isText(first) ? first.value() : ""});
    for (const pugi::xml_node translation : node.children("translation")) {
      const pugi::xml_attribute language = translation.attribute("language");
      // A translation that names no language is left out without a warning; the rest of the entry
      // is kept.
      if (!language) continue;
      std::string content;
      appendInnerText(translation, content);
      entry.translations.push_back({language.value(), content});
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool StringTables::loadTable(const std::string& fileName, const std::optional<std::string>& text) {
  const std::string path = "Localization/" + fileName;
  if (!text) {
    Log::error("[LocalizationHandler] Could not load text asset " + path);
    return false;
  }
  std::string error;
  const std::optional<std::vector<XMLData>> entries = parseTable(*text, error, fileName);
  if (!entries) {
    Log::error("[LocalizationHandler] Could not load text asset " + path + " (" + error + ")");
    return false;
  }
  addEntries(*entries);
  return true;
}

void StringTables::addEntries(const std::vector<XMLData>& entries) {
  // Appending can move the stored entries, so pointers from findEntry must not be kept across a
  // load.
  data_.insert(data_.end(), entries.begin(), entries.end());
}

const XMLData* StringTables::findEntry(const std::string& label) const {
  // Duplicate labels are all stored, but the first one wins, so an earlier table takes precedence
  // over a later one.
  for (const XMLData& entry : data_) {
    if (entry.label == label) return &entry;
  }
  return nullptr;
}

bool StringTables::canReturnContent(const std::string& label) const { return findEntry(label) != nullptr; }

std::string StringTables::returnContent(const std::string& label, int language) const {
  const XMLData* entry = findEntry(label);
  if (entry == nullptr) {
    Log::warning("[LocalizationHandler] label (" + label + ") not found!");
    return label;
  }
  // Both calls treat an unsupported language as English, so the text and its quotation marks stay
  // in step.
  return StyleQuotation(entry->getTranslation(Languages::GetLanguageName(language)), language);
}

int StringTables::GetQuotationCount(const std::string& input) {
  const std::string signs = quotationSigns;
  // Comparing single bytes works on UTF-8 because the straight quote is ASCII and cannot occur
  // inside a longer character.
  return static_cast<int>(
      std::count_if(input.begin(), input.end(), [&](char c) { return signs.find(c) != std::string::npos; }));
}

StringTables::QuotationMarks StringTables::GetQuotationMarks(int language) {
  switch (language) {
    case Language::German:
      return {"\u201E", "\u201C"};  // „…“
    case Language::French:
      return {"\u00AB\u00A0", "\u00A0\u00BB"};  // « … »
    case Language::Italian:
    case Language::Spanish:
      return {"\u00AB", "\u00BB"};  // «…»
    case Language::Japanese:
      return {"\u300C", "\u300D"};  // 「…」
    default:
      return {"\u201C", "\u201D"};  // “…”, English and Chinese
  }
}

std::string StringTables::StyleQuotation(const std::string& input, int language) {
  const int count = GetQuotationCount(input);
  if (count == 0) return input;
  // With an odd count the pairs cannot be told apart, so the text keeps its straight quotes.
  if (count % 2 != 0) {
    Log::error("[LocalizationHandler] Uneven number of quotation marks in: " + input);
    return input;
  }
  const QuotationMarks marks =
      GetQuotationMarks(Languages::IsSupported(language) ? language : Languages::fallbackLanguage);
  const std::string signs = quotationSigns;
  const std::string open = std::string("<color=") + quotationColor + ">" + marks.open;
  const std::string close = std::string(marks.close) + "</color>";
  std::string styled;
  // An English pair adds 15 + 11 bytes for 2 removed, which is 12 per sign. French needs 13, and
  // the string then grows by itself.
  styled.reserve(input.size() + static_cast<size_t>(count) * 12);
  bool opening = true;
  for (const char c : input) {
    if (signs.find(c) != std::string::npos) {
      // Signs alternate between opening and closing in reading order, so quotes inside quotes
      // cannot be expressed.
      styled += opening ? open : close;
      opening = !opening;
    } else {
      styled += c;
    }
  }
  return styled;
}

}  // namespace qt
