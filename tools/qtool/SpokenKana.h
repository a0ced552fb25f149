#pragma once
// The kana handed to the speech synthesiser. Japanese writes a long o as おう
// (とうだい, ろうそく, ふくろう) but says it as one long vowel; the synthesiser
// reads the う as a vowel of its own unless it is written as the long-vowel
// mark. So a う after an o-row kana is spoken as ー. (A word whose う begins a
// new part, like こうし for a calf, would need its own spelling here; none of
// the game's words does.)
#include <string>
#include <string_view>

namespace qt::tool {

inline std::string spokenKana(std::string_view kana) {
  static constexpr std::string_view kORow[] = {"お", "こ", "そ", "と", "の", "ほ", "も", "よ", "ろ",
                                               "を", "ご", "ぞ", "ど", "ぼ", "ぽ", "ょ", "ぉ"};
  static constexpr std::string_view kU = "う", kLong = "ー";
  std::string out;
  std::string_view previous;
  for (size_t i = 0; i < kana.size();) {
    const auto lead = static_cast<unsigned char>(kana[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view ch = kana.substr(i, length);
    bool afterO = false;
    for (const std::string_view o : kORow) afterO = afterO || previous == o;
    out += ch == kU && afterO ? kLong : ch;
    previous = ch;
    i += length;
  }
  return out;
}

}  // namespace qt::tool
