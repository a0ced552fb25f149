#pragma once

namespace qt {

// The templates of the puzzle framework: tutorial and after-puzzle texts, the
// vocabulary and replay cards, the closing particles and the score icons.
void registerPuzzleTemplates();

}  // namespace qt
