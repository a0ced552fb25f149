/*
 * Turns kana into romaji by cutting the text into fragments of one or two UTF-16 units and looking
 * each up in a table built on first use. The table is derived from a hiragana list: doubled
 * consonants are added first, then a katakana copy of everything. convertToRomaji keeps an empty
 * string for a fragment it cannot find and goes on, while splitSyllables stops there and also
 * records where each syllable ends.
 */
#include "text/RomajiConverter.h"

#include <utility>
#include <vector>

#include "text/Utf.h"

namespace qt {

namespace {

// Both scripts are listed because the tests run on the raw text, before any lookup.
const std::u16string SHARP_KANA = u"っッ";
// These kana join the one before them into a single fragment; a kana outside this list starts a
// fragment of its own.
const std::u16string MINOR_KANA = u"ぅゥゃャゅュょョ";

// The hiragana half; katakana keys are the same code points plus 0x60.
// clang-format off
const std::pair<const char16_t*, const char*> HIRAGANA[] = {
    {u"あ", "a"},     {u"い", "i"},     {u"う", "u"},     {u"え", "e"},     {u"お", "o"},
    {u"か", "ka"},    {u"き", "ki"},    {u"く", "ku"},    {u"け", "ke"},    {u"こ", "ko"},
    {u"さ", "sa"},    {u"し", "shi"},   {u"す", "su"},    {u"せ", "se"},    {u"そ", "so"},
    {u"た", "ta"},    {u"ち", "chi"},   {u"つ", "tsu"},   {u"て", "te"},    {u"と", "to"},
    {u"な", "na"},    {u"に", "ni"},    {u"ぬ", "nu"},    {u"ね", "ne"},    {u"の", "no"},
    {u"は", "ha"},    {u"ひ", "hi"},    {u"ふ", "fu"},    {u"へ", "he"},    {u"ほ", "ho"},
    {u"ま", "ma"},    {u"み", "mi"},    {u"む", "mu"},    {u"め", "me"},    {u"も", "mo"},
    {u"や", "ya"},    {u"ゆ", "yu"},    {u"よ", "yo"},    {u"ら", "ra"},    {u"り", "ri"},
    {u"る", "ru"},    {u"れ", "re"},    {u"ろ", "ro"},    {u"わ", "wa"},    {u"ゐ", "wi"},
    {u"ゑ", "we"},    {u"を", "wo"},    {u"ん", "n"},     {u"が", "ga"},    {u"ぎ", "gi"},
    {u"ぐ", "gu"},    {u"げ", "ge"},    {u"ご", "go"},    {u"ざ", "za"},    {u"じ", "ji"},
    {u"ず", "zu"},    {u"ぜ", "ze"},    {u"ぞ", "zo"},    {u"だ", "da"},    {u"ぢ", "ji"},
    {u"づ", "zu"},    {u"で", "de"},    {u"ど", "do"},    {u"ば", "ba"},    {u"び", "bi"},
    {u"ぶ", "bu"},    {u"べ", "be"},    {u"ぼ", "bo"},    {u"ぱ", "pa"},    {u"ぴ", "pi"},
    {u"ぷ", "pu"},    {u"ぺ", "pe"},    {u"ぽ", "po"},    {u"ゔ", "vu"},    {u"ゃ", "ya"},
    {u"ゅ", "yu"},    {u"ょ", "yo"},    {u"ぅ", "u"},     {u"おぅ", "oo"},  {u"きゃ", "kya"},
    {u"きゅ", "kyu"}, {u"きょ", "kyo"}, {u"しゃ", "sha"}, {u"しゅ", "shu"}, {u"しょ", "sho"},
    {u"ちゃ", "cha"}, {u"ちゅ", "chu"}, {u"ちょ", "cho"}, {u"にゃ", "nya"}, {u"にゅ", "nyu"},
    {u"にょ", "nyo"}, {u"ひゃ", "hya"}, {u"ひゅ", "hyu"}, {u"ひょ", "hyo"}, {u"みゃ", "mya"},
    {u"みゅ", "myu"}, {u"みょ", "myo"}, {u"りゃ", "rya"}, {u"りゅ", "ryu"}, {u"りょ", "ryo"},
    // Voiced and p- contractions: without them ぎゃ would read "giya".
    {u"ぎゃ", "gya"}, {u"ぎゅ", "gyu"}, {u"ぎょ", "gyo"}, {u"じゃ", "ja"},   {u"じゅ", "ju"},
    {u"じょ", "jo"},  {u"ぢゃ", "ja"},  {u"ぢゅ", "ju"},  {u"ぢょ", "jo"},  {u"びゃ", "bya"},
    {u"びゅ", "byu"}, {u"びょ", "byo"}, {u"ぴゃ", "pya"}, {u"ぴゅ", "pyu"}, {u"ぴょ", "pyo"},
};
// clang-format on

// A small tsu doubles the consonant that follows it (Hepburn: っぽ "ppo",
// って "tte", っち "tchi"). Only stops, fricatives and affricates are held;
// before a vowel, n, m, r, y or w a small tsu marks a catch of the breath the
// romaji does not write.
std::string geminate(const std::string& romaji) {
  // "ch" is tested first because its doubling is written with a t and 'c' is not among the held
  // letters. "ka" gives "kka", "shi" gives "sshi", and "na" gives an empty string, meaning that no
  // doubled form exists.
  if (romaji.rfind("ch", 0) == 0) return "t" + romaji;
  static const std::string HELD = "kgsztdhbpfjv";
  if (romaji.empty() || HELD.find(romaji[0]) == std::string::npos) return {};
  return romaji[0] + romaji;
}

// Each unit must be hiragana, since the shift is applied unchecked: か U+304B becomes カ U+30AB, and
// っ U+3063 becomes ッ U+30C3.
std::u16string toKatakana(std::u16string fragment) {
  for (char16_t& c : fragment) c = static_cast<char16_t>(c + 0x60);
  return fragment;
}

std::unordered_map<std::u16string, std::string> buildTable() {
  std::unordered_map<std::u16string, std::string> table;
  for (const auto& [kana, romaji] : HIRAGANA) table.emplace(kana, romaji);
  for (const auto& [kana, romaji] : HIRAGANA) {
    const std::u16string single(kana);
    // Only full-size single kana get a doubled entry, such as っか "kka". Contractions are left out
    // because keys stay at two units at most; splitSyllables handles a small tsu before them.
    if (single.size() != 1 || MINOR_KANA.find(single[0]) != std::u16string::npos) continue;
    const std::string held = geminate(romaji);
    if (!held.empty()) table.emplace(u"っ" + single, held);
  }
  // The copies are gathered apart because inserting into the map while iterating over it could
  // rehash it and invalidate the iterator. Since the doubled entries already exist here, っか also
  // yields ッカ; a pair that mixes the scripts gets no entry.
  std::vector<std::pair<std::u16string, std::string>> katakana;
  katakana.reserve(table.size());
  for (const auto& [kana, romaji] : table) katakana.emplace_back(toKatakana(kana), romaji);
  for (auto& [kana, romaji] : katakana) table.emplace(std::move(kana), std::move(romaji));
  return table;
}

// The part must occur as one unbroken run. An empty part is found in any set, so the string
// overloads above the character ones answer true for "".
bool contains(const std::u16string& set, const std::u16string& part) { return set.find(part) != std::u16string::npos; }

}  // namespace

const std::unordered_map<std::u16string, std::string>& RomajiConverter::romajiFragments() {
  static const std::unordered_map<std::u16string, std::string> table = buildTable();
  return table;
}

// The pointer leads into the static table, which does not change once built, so it stays valid for
// callers to keep.
const std::string* RomajiConverter::lookup(const std::u16string& fragment) {
  const auto& table = romajiFragments();
  const auto found = table.find(fragment);
  return found == table.end() ? nullptr : &found->second;
}

bool RomajiConverter::isSharpKana(const std::string& kana) { return contains(SHARP_KANA, utf8ToUtf16(kana)); }
bool RomajiConverter::isMinorKana(const std::string& kana) { return contains(MINOR_KANA, utf8ToUtf16(kana)); }
bool RomajiConverter::isSharpKana(char16_t c) { return SHARP_KANA.find(c) != std::u16string::npos; }
bool RomajiConverter::isMinorKana(char16_t c) { return MINOR_KANA.find(c) != std::u16string::npos; }

// A small tsu is not paired here and has no entry of its own, so がっこう gives "ga", "", "ko", "u".
std::vector<std::string> RomajiConverter::convertToRomaji(const std::string& kanaText) {
  const std::u16string kana = utf8ToUtf16(kanaText);
  std::vector<std::string> fragments;
  for (size_t i = 0; i < kana.size(); ++i) {
    std::u16string fragment(1, kana[i]);
    if (i + 1 < kana.size() && isMinorKana(kana[i + 1])) {
      fragment += kana[i + 1];
      ++i;
    }
    const std::string* romaji = lookup(fragment);
    fragments.push_back(romaji != nullptr ? *romaji : std::string());
  }
  return fragments;
}

std::vector<RomajiConverter::Syllable> RomajiConverter::splitSyllables(const std::string& kana) {
  return splitSyllables(utf8ToUtf16(kana));
}

// がっこう gives "ga" at 0, "kko" at 2 as a pair, and "u" at 3.
std::vector<RomajiConverter::Syllable> RomajiConverter::splitSyllables(const std::u16string& kana) {
  std::vector<Syllable> syllables;
  for (size_t i = 0; i < kana.size(); ++i) {
    std::u16string candidate(1, kana[i]);
    if (isSharpKana(kana[i]) && i + 2 < kana.size() && isMinorKana(kana[i + 2])) {
      // Before a contraction the small tsu cannot pair with it: it stands as
      // the held consonant, and the contraction follows (っきょ "k kyo").
      const std::string* next = lookup(kana.substr(i + 1, 2));
      // An unknown contraction and one that cannot be doubled both leave this empty and end the
      // row, which also keeps the null pointer from being read below. For っちゃ, "tcha" less the
      // length of "cha" leaves "t".
      const std::string held = next != nullptr ? geminate(*next) : std::string();
      if (held.empty()) break;
      syllables.push_back({held.substr(0, held.size() - next->size()), static_cast<int>(i), false});
      continue;
    }
    // A small tsu takes the kana after it, and any other kana takes a small one that follows. A
    // small tsu at the end stays alone, finds no entry and ends the row.
    if (i + 1 < kana.size() && (isSharpKana(kana[i]) || isMinorKana(kana[i + 1]))) candidate += kana[i + 1];

    const std::string* romaji = lookup(candidate);
    bool pair = false;
    if (romaji != nullptr && candidate.size() == 2) {
      pair = true;
      // Stepping onto the second kana keeps the loop from reading it again and makes i the
      // position of the syllable's last kana. In the fallback below i stays put, so ふぅ gives "fu"
      // and then "u".
      ++i;
    } else if (romaji == nullptr && candidate.size() == 2) {
      // A small kana the table cannot join: the first kana stands alone.
      romaji = lookup(candidate.substr(0, 1));
    }
    if (romaji == nullptr) break;  // the rest of the word gets no romaji
    syllables.push_back({*romaji, static_cast<int>(i), pair});
  }
  return syllables;
}

}  // namespace qt
