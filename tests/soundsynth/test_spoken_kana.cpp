// What the speech synthesiser reads: a long o written おう and a long e written
// えい are spoken as one long vowel; words whose kana it reads wrongly are
// given as phonemes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/soundsynth/WavFile.h"
#include "tools/qtool/SpokenKana.h"

namespace {

TEST(SpokenKana, ALongOOrEIsSpokenAsOneVowel) {
  struct Case {
    const char* written;
    const char* spoken;
  };
  const Case cases[] = {
      {"とうだい", "とーだい"},
      {"ふくろう", "ふくろー"},
      {"いちょう", "いちょー"},  // after a small ょ too
      {"ちょうちん", "ちょーちん"},
      {"ろうそく", "ろーそく"},
      {"うみ", "うみ"},  // a word's own う
      {"うず", "うず"},
      {"すう", "すう"},
      {"おおなみ", "おおなみ"},  // only after an o
      {"すいへいせん", "すいへーせん"},
      {"せんせい", "せんせー"},
      {"かい", "かい"},  // only after an e
      {"", ""},
      {"ランプ", "ランプ"},
  };
  for (const Case& c : cases) EXPECT_EQ(qt::tool::spokenKana(c.written), c.spoken) << c.written;
}

// Held consonants, ん by what follows it and り with a small y go as phonemes;
// words the synthesiser reads right keep their kana.
TEST(SpokenKana, WordsTheKanaReadingGetsWrongGoAsPhonemes) {
  struct Case {
    const char* written;
    const char* spoken;
  };
  const Case cases[] = {
      {"しっぽ", "[[s\\ip:o]]"},
      {"はっぱ", "[[hap:a]]"},
      {"きって", "[[kit:e]]"},
      {"まっちゃ", "[[mat:t_s\\a]]"},  // an affricate holds its stop
      {"いっしょ", "[[is\\:o]]"},      // a fricative is held long
      {"ロッカ", "[[r`ok:a]]"},
      {"じんじゃ", "[[d_z\\ind_z\\a]]"},
      {"あんざん", "[[anzaN\\]]"},
      {"さんぽ", "[[sampo]]"},
      {"しんぶん", "[[s\\imbuN\\]]"},
      {"れんあい", "[[r`eN\\ai]]"},
      {"りょうり", "[[r`_jo:r`i]]"},
      {"ちょっと", "[[t_s\\ot:o]]"},
      {"とうだい", "とーだい"},  // read right: kana
      {"まんげつ", "まんげつ"},
      {"ねんりん", "ねんりん"},
      {"ちょうちん", "ちょーちん"},
      {"ほ", "ほ"},
      {"月", "月"},  // nothing to build phonemes from
  };
  for (const Case& c : cases) EXPECT_EQ(qt::tool::spokenText(c.written), c.spoken) << c.written;
}

// The list the build speaks from carries the spoken form.
TEST(SpokenKana, TheBuildSpeaksTheSpokenForm) {
  const std::string list = qt::test::readFile(std::string(QT_BINARY_DIR) + "/vocabulary.tsv");
  if (list.empty()) GTEST_SKIP() << "no vocabulary list in this build";
  EXPECT_NE(list.find("voc_toudai\tとーだい\n"), std::string::npos);
  EXPECT_EQ(list.find("とうだい"), std::string::npos);
}

// The words the voice once got wrong, and a few it reads right, checked by
// what the synthesiser itself makes of the text the build feeds it: its
// phonemes as `espeak-ng -x` prints them.
std::string synthesiserPhonemes(const std::string& text) {
  const std::string path = ::testing::TempDir() + "qt_spoken_" + std::to_string(::getpid()) + ".txt";
  std::ofstream(path, std::ios::binary) << text;
  std::string out;
  if (FILE* pipe = ::popen(("espeak-ng -v ja -q -x -f \"" + path + "\" 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  std::remove(path.c_str());
  const size_t a = out.find_first_not_of(" \n"), b = out.find_last_not_of(" \n");
  return a == std::string::npos ? "" : out.substr(a, b - a + 1);
}

TEST(SpokenKana, TheSynthesiserSaysEachWordRight) {
  const std::string list = qt::test::readFile(std::string(QT_BINARY_DIR) + "/vocabulary.tsv");
  if (list.empty()) GTEST_SKIP() << "no vocabulary list in this build";
  if (std::system("command -v espeak-ng >/dev/null") != 0) GTEST_SKIP() << "espeak-ng missing";
  struct Case {
    const char* key;
    const char* phonemes;
  };
  const Case cases[] = {
      {"voc_jinja", "d_z\\'ind_z\\a"},  // n before j, not a nasal vowel
      {"voc_shippo", "s\\'ip:o"},       // a held closure, not a breath
      {"voc_happa", "h'ap:a"},
      {"voc_toudai", "to:d'ai"},  // one long o
      {"voc_chouchin", "t_s\\'o:t_s\\iN\\"},
      {"voc_suiheisen", "s,uih'e:seN\\"},  // one long e
      {"voc_mangetsu", "maNg'et_su"},      // read right from the kana
      {"voc_ho", "h'o"},
  };
  for (const Case& c : cases) {
    const std::string start = std::string("\n") + c.key + "\t";
    const size_t at = list.find(start);
    ASSERT_NE(at, std::string::npos) << c.key << " is not in the list";
    const size_t from = at + start.size();
    const std::string text = list.substr(from, list.find('\n', from) - from);
    EXPECT_EQ(synthesiserPhonemes(text), c.phonemes) << c.key << " fed as " << text;
  }
}

}  // namespace
