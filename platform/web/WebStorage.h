#pragma once
// The browser keeps files only in memory until they are copied to its
// persistent storage; the page does the copy.
namespace qt::web {

// Asks the page to copy the data folder to persistent storage (soon, once).
void persistDataFolder();

}  // namespace qt::web
