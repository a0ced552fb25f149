#include <gtest/gtest.h>

#include "text/RomajiConverter.h"
#include "text/Utf.h"

namespace qt {
namespace {

using Strings = std::vector<std::string>;

TEST(RomajiConverter, TableHasBothScripts) {
  const auto& table = RomajiConverter::romajiFragments();
  EXPECT_NE(RomajiConverter::lookup(u"っぽ"), nullptr);
  EXPECT_NE(RomajiConverter::lookup(u"ッポ"), nullptr);
  EXPECT_EQ(RomajiConverter::lookup(u"っあ"), nullptr);  // nothing to hold before a vowel
  // Every katakana key has a hiragana twin with the same romaji.
  for (const auto& [kana, romaji] : table) {
    if (kana[0] < u'\u30A0') continue;
    std::u16string hiragana = kana;
    for (char16_t& c : hiragana) c = static_cast<char16_t>(c - 0x60);
    const std::string* twin = RomajiConverter::lookup(hiragana);
    ASSERT_NE(twin, nullptr) << utf16ToUtf8(kana);
    EXPECT_EQ(*twin, romaji) << utf16ToUtf8(kana);
  }
}

TEST(RomajiConverter, ConvertToRomaji) {
  struct Case {
    const char* kana;
    Strings expected;
  };
  const Case cases[] = {
      {"きゃ", {"kya"}},
      {"キャ", {"kya"}},
      {"おぅ", {"oo"}},
      {"オゥ", {"oo"}},
      {"タ", {"ta"}},
      {"ヒャ", {"hya"}},
      {"ミュ", {"myu"}},
      {"リョ", {"ryo"}},
      {"しゃしん", {"sha", "shi", "n"}},
      {"ぢづゐゑをゔ", {"ji", "zu", "wi", "we", "wo", "vu"}},
      {"いっぽ", {"i", "", "po"}},  // small tsu is no syllable of its own here
      {"らーめん", {"ra", "", "me", "n"}},
      {"月の", {"", "no"}},
      {"あ い", {"a", "", "i"}},
      {"ぁ", {""}},  // small a is not a minor kana and not in the table
      {"", {}},
      // Voiced and p- contractions read as Hepburn, in both scripts.
      {"ぎゃぎゅぎょ", {"gya", "gyu", "gyo"}},
      {"じゃじゅじょ", {"ja", "ju", "jo"}},
      {"ぢゃぢゅぢょ", {"ja", "ju", "jo"}},
      {"びゃびゅびょ", {"bya", "byu", "byo"}},
      {"ぴゃぴゅぴょ", {"pya", "pyu", "pyo"}},
      {"ジュース", {"ju", "", "su"}},
      {"ピョン", {"pyo", "n"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RomajiConverter::convertToRomaji(c.kana), c.expected) << c.kana;
}

TEST(RomajiConverter, SharpAndMinorKana) {
  for (const char* k : {"っ", "ッ"}) EXPECT_TRUE(RomajiConverter::isSharpKana(k)) << k;
  for (const char* k : {"つ", "ツ", "ゃ", "a"}) EXPECT_FALSE(RomajiConverter::isSharpKana(k)) << k;
  for (const char* k : {"ぅ", "ゥ", "ゃ", "ャ", "ゅ", "ュ", "ょ", "ョ"})
    EXPECT_TRUE(RomajiConverter::isMinorKana(k)) << k;
  for (const char* k : {"ぁ", "ぃ", "ぇ", "ぉ", "っ", "や", "う"}) EXPECT_FALSE(RomajiConverter::isMinorKana(k)) << k;
}

std::string describe(const std::vector<RomajiConverter::Syllable>& syllables) {
  std::string out;
  for (const auto& s : syllables) {
    if (!out.empty()) out += " ";
    out += s.romaji + "@" + std::to_string(s.kanaPosition) + (s.pair ? "p" : "");
  }
  return out;
}

TEST(RomajiConverter, CardSyllablesStopAtTheFirstUnknownSyllable) {
  struct Case {
    const char* kana;
    const char* expected;  // romaji@position of the last kana, p = covers two kana
  };
  const Case cases[] = {
      {"つき", "tsu@0 ki@1"},
      {"きゃく", "kya@1p ku@2"},
      {"キャク", "kya@1p ku@2"},
      {"いっぽ", "i@0 ppo@2p"},
      {"きって", "ki@0 tte@2p"},
      {"いっあ", "i@0"},        // small tsu with nothing to hold ends the row
      {"いっ", "i@0"},          // small tsu as the last character
      {"てゅ", "te@0 yu@1"},    // a minor kana the table cannot join stands alone
      {"やま川", "ya@0 ma@1"},  // a kanji ends the row
      {"川やま", ""},
      {"ラーメン", "ra@0"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(RomajiConverter::splitSyllables(std::string(c.kana))), c.expected) << c.kana;
}

// Hepburn throughout: the sh-, ch- and j- contractions, ぢ and づ, and a small
// tsu doubling the consonant after it, each cell under its own kana.
TEST(RomajiConverter, CardRowsAreHepburn) {
  struct Case {
    const char* kana;
    const char* expected;
  };
  const Case cases[] = {
      {"みかづき", "mi@0 ka@1 zu@2 ki@3"},
      {"いちょう", "i@0 cho@2p u@3"},
      {"ちょうちん", "cho@1p u@2 chi@3 n@4"},
      {"じんじゃ", "ji@0 n@1 ja@3p"},
      {"しゃしゅしょ", "sha@1p shu@3p sho@5p"},
      {"ちゃちゅちょ", "cha@1p chu@3p cho@5p"},
      {"ぢゃぢ", "ja@1p ji@2"},
      {"チョウチン", "cho@1p u@2 chi@3 n@4"},
      {"しっぽ", "shi@0 ppo@2p"},
      {"はっぱ", "ha@0 ppa@2p"},
      {"まっち", "ma@0 tchi@2p"},
      {"ざっし", "za@0 sshi@2p"},
      {"みっつ", "mi@0 ttsu@2p"},
      {"ロッカ", "ro@0 kka@2p"},
      {"いっしょ", "i@0 s@1 sho@3p"},  // before a contraction the held consonant stands alone
      {"まっちゃ", "ma@0 t@1 cha@3p"},
      {"いっりゃ", "i@0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(RomajiConverter::splitSyllables(std::string(c.kana))), c.expected) << c.kana;
}

}  // namespace
}  // namespace qt
