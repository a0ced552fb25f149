#pragma once
// A depth check for JSON text, for every reader of outside files.
#include <string_view>

namespace qt {

// Deeper than any file of ours; deeper text is refused before parsing, since
// copying, printing and comparing values recurse once per level.
constexpr int kMaxJsonDepth = 64;

// True when no array or object in `text` nests deeper than `maxDepth`
// (brackets inside strings do not count). Says nothing about validity.
bool jsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace qt
