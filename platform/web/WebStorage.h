#pragma once
// The browser keeps files only in memory until they are copied to its
// persistent storage; the page does the copy.
#include <string>

namespace qt::web {

// Asks the page to copy the data folder to persistent storage: a quick copy
// at once, the lasting one soon.
void persistDataFolder();

// Why this browser keeps nothing of the session ("blocked": site data is
// blocked, "noIndexedDB", "indexedDBFailed"); empty when the progress is kept.
// The game then plays and saves into memory only.
std::string storageProblem();

}  // namespace qt::web
