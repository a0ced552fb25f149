// The kana the speech synthesiser reads: a long o written おう is spoken as one
// long vowel, every other kana as written.
#include <gtest/gtest.h>

#include <string>

#include "tests/soundsynth/WavFile.h"
#include "tools/qtool/SpokenKana.h"

namespace {

TEST(SpokenKana, ALongOIsSpokenAsOneVowel) {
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
      {"", ""},
      {"ランプ", "ランプ"},
  };
  for (const Case& c : cases) EXPECT_EQ(qt::tool::spokenKana(c.written), c.spoken) << c.written;
}

// The list the build speaks from carries the spoken form.
TEST(SpokenKana, TheBuildSpeaksTheSpokenForm) {
  const std::string list = qt::test::readFile(std::string(QT_BINARY_DIR) + "/vocabulary.tsv");
  if (list.empty()) GTEST_SKIP() << "no vocabulary list in this build";
  EXPECT_NE(list.find("voc_toudai\tとーだい\n"), std::string::npos);
  EXPECT_EQ(list.find("とうだい"), std::string::npos);
}

}  // namespace
