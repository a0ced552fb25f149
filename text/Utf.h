#pragma once
// UTF-8 at the API, UTF-16 inside: the text rules (romaji table, character
// widths, string lengths) count UTF-16 units, like the text meshes do.
#include <string>

namespace qt {

// Invalid or truncated sequences become U+FFFD; code points beyond the BMP
// become surrogate pairs.
std::u16string utf8ToUtf16(const std::string& text);
// Lone surrogates become U+FFFD.
std::string utf16ToUtf8(const std::u16string& text);
std::u32string utf8ToUtf32(const std::string& text);
std::string utf32ToUtf8(const std::u32string& text);
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace qt
