#pragma once
// What the player must be told about their progress: that it cannot be kept
// (another copy holds the save, the folder cannot be written, the save cannot
// be read, the browser keeps no data) or that a damaged save was started
// afresh. Whichever layer meets the problem raises it here by the label of its
// text in the string tables; the game shows every raised notice once, in the
// player's language (app/SaveNoticeView), and reports the latest in --state.
#include <string>
#include <vector>

namespace qt {

struct SaveNoticeEntry {
  std::string key;     // string-table label of the text
  std::string detail;  // stands for "{0}" in the text (a folder or file), may be empty
};

class SaveNotice {
 public:
  // The notices the desktop game raises.
  static constexpr const char* kOtherCopyRunning = "save_notice_other_copy";
  static constexpr const char* kFolderNotWritable = "save_notice_folder";
  static constexpr const char* kSaveUnreadable = "save_notice_unreadable";
  static constexpr const char* kSaveDamaged = "save_notice_damaged";
  static constexpr const char* kWriteFailed = "save_notice_write_failed";
  // The browser game's: the browser keeps no site data (blocked, no IndexedDB, IndexedDB failing).
  static constexpr const char* kBrowserKeepsNothing = "save_notice_browser";

  // Raises a notice once per run: a key raised before is not raised again
  // (its first detail stays).
  static void raise(const std::string& key, const std::string& detail = {});
  static bool isRaised(const std::string& key);
  // Every notice raised in this run, oldest first.
  static const std::vector<SaveNoticeEntry>& raised();
  // The text of a notice: `text` is the label's text in the player's
  // language, "{0}" in it is replaced by the entry's detail.
  static std::string fill(const std::string& text, const SaveNoticeEntry& entry);
  // A new run (tests start several games in one process).
  static void clear();
};

}  // namespace qt
