#pragma once
// Kana to romaji for the vocabulary card: a fixed table of syllables and the
// two classes of small kana that change how syllables are cut.
#include <string>
#include <unordered_map>
#include <vector>

namespace qt {

class RomajiConverter {
 public:
  // One syllable of the card's romaji row.
  struct Syllable {
    std::string romaji;
    int kanaPosition = 0;  // UTF-16 position of the syllable's last kana
    bool pair = false;     // the syllable covers two kana
  };

  // Kana fragment (UTF-16) to romaji; filled on first use.
  static const std::unordered_map<std::u16string, std::string>& romajiFragments();
  // Romaji of a fragment, or nullptr when the table lacks it.
  static const std::string* lookup(const std::u16string& fragment);

  // One fragment per syllable; a syllable the table lacks gives "".
  static std::vector<std::string> convertToRomaji(const std::string& kana);
  // Small tsu; true when `kana` occurs in "っッ".
  static bool isSharpKana(const std::string& kana);
  // Small u, ya, yu, yo of both scripts; true when `kana` occurs in "ぅゥゃャゅュょョ".
  static bool isMinorKana(const std::string& kana);
  static bool isSharpKana(char16_t c);
  static bool isMinorKana(char16_t c);

  // The card's row: syllables in order, ending at the first one the table lacks.
  static std::vector<Syllable> splitSyllables(const std::string& kana);
  static std::vector<Syllable> splitSyllables(const std::u16string& kana);
};

}  // namespace qt
