#pragma once
// What the speech synthesiser (espeak-ng's Japanese voice) is fed for a word.
//
// Mostly the kana, with one change: Japanese writes a long o as おう
// (とうだい, ろうそく, ふくろう) and a long e as えい (すいへいせん) but says
// each as one long vowel, while the synthesiser reads the second kana as a
// vowel of its own unless it is written as the long-vowel mark ー. (A word
// whose う or い begins a new part, like こうし for a calf, would need its own
// spelling here; none of the game's words does.)
//
// Where the synthesiser reads the kana wrongly the word is fed as phonemes in
// its own notation, "[[...]]", built here mora by mora:
// - a small っ becomes a held consonant, a real closure before a stop
//   (しっぽ s\ip:o), where the kana give ~70 ms of faint breath;
// - ん is placed by what follows it: n before z, j and the t-row (じんじゃ
//   d_z\ind_z\a, where the kana give a nasal vowel), m before p, b, m;
// - り with a small ゃゅょ (the kana reading adds a stray a: "ryau").
// Everything else the kana reading gets right, so those words keep it.
#include <string>
#include <string_view>
#include <vector>

namespace qt::tool {

namespace spoken_detail {

// One code point of UTF-8 at `i`, and its length.
inline std::string_view codePointAt(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return text.substr(i, length);
}

inline std::vector<std::string> codePoints(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const std::string_view ch = codePointAt(text, i);
    out.emplace_back(ch);
    i += ch.size();
  }
  return out;
}

// Katakana to hiragana (ァ..ヶ are the hiragana plus 0x60); anything else as is.
inline std::string toHiragana(const std::string& ch) {
  if (ch.size() != 3 || static_cast<unsigned char>(ch[0]) != 0xE3) return ch;
  const unsigned code = ((static_cast<unsigned char>(ch[0]) & 0x0Fu) << 12) |
                        ((static_cast<unsigned char>(ch[1]) & 0x3Fu) << 6) |
                        (static_cast<unsigned char>(ch[2]) & 0x3Fu);
  if (code < 0x30A1 || code > 0x30F6) return ch;
  const unsigned h = code - 0x60;
  std::string out;
  out += static_cast<char>(0xE0 | (h >> 12));
  out += static_cast<char>(0x80 | ((h >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (h & 0x3F));
  return out;
}

struct Mora {
  const char* kana;
  const char* onset;  // the synthesiser's consonant, "" for none
  char vowel;
};

// The synthesiser's own reading of each mora, as `espeak-ng -x` prints it.
// clang-format off
inline constexpr Mora kMorae[] = {
    {"あ", "", 'a'},      {"い", "", 'i'},       {"う", "", 'u'},      {"え", "", 'e'},      {"お", "", 'o'},
    {"か", "k", 'a'},     {"き", "k", 'i'},      {"く", "k", 'u'},     {"け", "k", 'e'},     {"こ", "k", 'o'},
    {"が", "g", 'a'},     {"ぎ", "g", 'i'},      {"ぐ", "g", 'u'},     {"げ", "g", 'e'},     {"ご", "g", 'o'},
    {"さ", "s", 'a'},     {"し", "s\\", 'i'},    {"す", "s", 'u'},     {"せ", "s", 'e'},     {"そ", "s", 'o'},
    {"ざ", "z", 'a'},     {"じ", "d_z\\", 'i'},  {"ず", "z", 'u'},     {"ぜ", "z", 'e'},     {"ぞ", "z", 'o'},
    {"た", "t", 'a'},     {"ち", "t_s\\", 'i'},  {"つ", "t_s", 'u'},   {"て", "t", 'e'},     {"と", "t", 'o'},
    {"だ", "d", 'a'},     {"ぢ", "d_z\\", 'i'},  {"づ", "z", 'u'},     {"で", "d", 'e'},     {"ど", "d", 'o'},
    {"な", "n", 'a'},     {"に", "n", 'i'},      {"ぬ", "n", 'u'},     {"ね", "n", 'e'},     {"の", "n", 'o'},
    {"は", "h", 'a'},     {"ひ", "C", 'i'},      {"ふ", "p\\", 'u'},   {"へ", "h", 'e'},     {"ほ", "h", 'o'},
    {"ば", "b", 'a'},     {"び", "b", 'i'},      {"ぶ", "b", 'u'},     {"べ", "b", 'e'},     {"ぼ", "b", 'o'},
    {"ぱ", "p", 'a'},     {"ぴ", "p", 'i'},      {"ぷ", "p", 'u'},     {"ぺ", "p", 'e'},     {"ぽ", "p", 'o'},
    {"ま", "m", 'a'},     {"み", "m", 'i'},      {"む", "m", 'u'},     {"め", "m", 'e'},     {"も", "m", 'o'},
    {"や", "j", 'a'},     {"ゆ", "j", 'u'},      {"よ", "j", 'o'},     {"ら", "r`", 'a'},    {"り", "r`", 'i'},
    {"る", "r`", 'u'},    {"れ", "r`", 'e'},     {"ろ", "r`", 'o'},    {"わ", "w", 'a'},     {"ゐ", "", 'i'},
    {"ゑ", "", 'e'},      {"を", "", 'o'},       {"ゔ", "v", 'u'},     {"きゃ", "k_j", 'a'}, {"きゅ", "k_j", 'u'},
    {"きょ", "k_j", 'o'}, {"ぎゃ", "g_j", 'a'},  {"ぎゅ", "g_j", 'u'}, {"ぎょ", "g_j", 'o'}, {"しゃ", "s\\", 'a'},
    {"しゅ", "s\\", 'u'}, {"しょ", "s\\", 'o'},  {"じゃ", "d_z\\", 'a'}, {"じゅ", "d_z\\", 'u'}, {"じょ", "d_z\\", 'o'},
    {"ぢゃ", "d_z\\", 'a'}, {"ぢゅ", "d_z\\", 'u'}, {"ぢょ", "d_z\\", 'o'}, {"ちゃ", "t_s\\", 'a'}, {"ちゅ", "t_s\\", 'u'},
    {"ちょ", "t_s\\", 'o'}, {"にゃ", "n_j", 'a'}, {"にゅ", "n_j", 'u'}, {"にょ", "n_j", 'o'}, {"ひゃ", "C", 'a'},
    {"ひゅ", "C", 'u'},   {"ひょ", "C", 'o'},    {"びゃ", "b_j", 'a'}, {"びゅ", "b_j", 'u'}, {"びょ", "b_j", 'o'},
    {"ぴゃ", "p_j", 'a'}, {"ぴゅ", "p_j", 'u'},  {"ぴょ", "p_j", 'o'}, {"みゃ", "m_j", 'a'}, {"みゅ", "m_j", 'u'},
    {"みょ", "m_j", 'o'}, {"りゃ", "r`_j", 'a'}, {"りゅ", "r`_j", 'u'}, {"りょ", "r`_j", 'o'},
};
// clang-format on

inline const Mora* findMora(std::string_view kana) {
  for (const Mora& m : kMorae)
    if (kana == m.kana) return &m;
  return nullptr;
}

inline bool isSmallY(std::string_view ch) { return ch == "ゃ" || ch == "ゅ" || ch == "ょ"; }

// A vowel kana spoken as the lengthening of the vowel before it.
inline bool lengthens(char previousVowel, const Mora& m) {
  if (m.onset[0] != '\0' || previousVowel == '\0') return false;
  return m.vowel == previousVowel || (previousVowel == 'o' && m.vowel == 'u') ||
         (previousVowel == 'e' && m.vowel == 'i');
}

struct Unit {
  enum Kind { Syllable, MoraicN, Held, Long } kind;
  const Mora* mora = nullptr;
};

// The word as morae, or empty when a character is none the table knows.
inline std::vector<Unit> morae(std::string_view kana) {
  std::vector<std::string> chars = codePoints(kana);
  for (std::string& c : chars) c = toHiragana(c);
  std::vector<Unit> units;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == "ん") {
      units.push_back({Unit::MoraicN});
    } else if (chars[i] == "っ") {
      units.push_back({Unit::Held});
    } else if (chars[i] == "ー") {
      units.push_back({Unit::Long});
    } else {
      const Mora* m = nullptr;
      if (i + 1 < chars.size() && isSmallY(chars[i + 1])) {
        m = findMora(chars[i] + chars[i + 1]);
        if (m != nullptr) ++i;
      } else {
        m = findMora(chars[i]);
      }
      if (m == nullptr) return {};
      units.push_back({Unit::Syllable, m});
    }
  }
  return units;
}

// Whether the synthesiser's own reading of these kana goes wrong.
inline bool kanaReadingFails(const std::vector<Unit>& units) {
  for (size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    if (u.kind == Unit::Held) return true;
    if (u.kind == Unit::Syllable && std::string_view(u.mora->onset) == "r`_j") return true;
    if (u.kind == Unit::MoraicN && i + 1 < units.size()) {
      // Before these it says n, m or ng as it should; before anything else a nasal vowel.
      const Unit& next = units[i + 1];
      if (next.kind != Unit::Syllable) return true;
      const std::string_view onset = next.mora->onset;
      const bool readRight = !onset.empty() && std::string_view("kgtdnmr").find(onset[0]) != std::string_view::npos &&
                             onset.rfind("d_z", 0) != 0;
      if (!readRight) return true;
    }
  }
  return false;
}

inline std::string phonemes(const std::vector<Unit>& units) {
  std::string out;
  char vowel = '\0';  // the vowel last spoken, for lengthening
  for (size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    const Unit* next = i + 1 < units.size() && units[i + 1].kind == Unit::Syllable ? &units[i + 1] : nullptr;
    const std::string_view onset = next != nullptr ? next->mora->onset : "";
    switch (u.kind) {
      case Unit::MoraicN:
        if (!onset.empty() && std::string_view("pbm").find(onset[0]) != std::string_view::npos) {
          out += "m";
        } else if (!onset.empty() && (onset[0] == 'k' || onset[0] == 'g')) {
          out += "N";
        } else if (!onset.empty() && std::string_view("tdnrz").find(onset[0]) != std::string_view::npos) {
          out += "n";
        } else {
          out += "N\\";  // at the end, and before a vowel, s, h, y or w: the nasal glide
        }
        vowel = '\0';
        break;
      case Unit::Held:
        vowel = '\0';
        if (onset.empty() || std::string_view("nmrjw").find(onset[0]) != std::string_view::npos) break;
        if (onset.rfind("t_s", 0) == 0 || onset.rfind("d_z", 0) == 0) {
          out += onset[0];  // an affricate holds its stop
          out += ':';
        }
        break;
      case Unit::Long:
        if (vowel != '\0') out += ':';
        vowel = '\0';
        break;
      case Unit::Syllable: {
        if (lengthens(vowel, *u.mora)) {
          out += ':';
          vowel = '\0';
          break;
        }
        std::string consonant = u.mora->onset;
        const bool held = i > 0 && units[i - 1].kind == Unit::Held;
        if (held && !consonant.empty() && consonant.rfind("t_s", 0) != 0 && consonant.rfind("d_z", 0) != 0 &&
            std::string_view("nmrjw").find(consonant[0]) == std::string_view::npos) {
          // A stop is held as a closure, a fricative as a long hiss.
          const size_t end = consonant.size() > 1 && consonant[1] == '\\' ? 2 : 1;
          consonant.insert(end, ":");
        }
        out += consonant;
        out += u.mora->vowel;
        vowel = u.mora->vowel;
        break;
      }
    }
  }
  return out;
}

}  // namespace spoken_detail

// The kana with every long o and long e written as ー.
inline std::string spokenKana(std::string_view kana) {
  static constexpr std::string_view kORow[] = {"お", "こ", "そ", "と", "の", "ほ", "も", "よ", "ろ",
                                               "を", "ご", "ぞ", "ど", "ぼ", "ぽ", "ょ", "ぉ"};
  static constexpr std::string_view kERow[] = {"え", "け", "せ", "て", "ね", "へ", "め", "れ",
                                               "げ", "ぜ", "で", "べ", "ぺ", "ゑ", "ぇ"};
  static constexpr std::string_view kU = "う", kI = "い", kLong = "ー";
  std::string out;
  std::string_view previous;
  for (size_t i = 0; i < kana.size();) {
    const std::string_view ch = spoken_detail::codePointAt(kana, i);
    bool afterO = false, afterE = false;
    for (const std::string_view o : kORow) afterO = afterO || previous == o;
    for (const std::string_view e : kERow) afterE = afterE || previous == e;
    out += (ch == kU && afterO) || (ch == kI && afterE) ? kLong : ch;
    previous = ch;
    i += ch.size();
  }
  return out;
}

// The text the synthesiser reads for a word: its spoken kana, or its
// phonemes where the kana reading goes wrong.
inline std::string spokenText(std::string_view kana) {
  const std::string written = spokenKana(kana);
  const std::vector<spoken_detail::Unit> units = spoken_detail::morae(written);
  if (units.empty() || !spoken_detail::kanaReadingFails(units)) return written;
  return "[[" + spoken_detail::phonemes(units) + "]]";
}

}  // namespace qt::tool
