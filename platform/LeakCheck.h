#pragma once
// Support for LeakSanitizer, which checks for leaks after the game has ended.

namespace qt::LeakCheck {

// In a build with AddressSanitizer, keeps every library now loaded in memory
// until the process ends: SDL and the GL driver unload theirs (libdbus, the
// driver itself) when video stops, and a leak check after that sees the
// memory their globals held as lost and cannot name the library that lost it,
// so no suppression (tests/lsan.supp) can match. Elsewhere it does nothing.
void keepLibrariesLoaded();

}  // namespace qt::LeakCheck
