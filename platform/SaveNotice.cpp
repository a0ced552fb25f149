/*
 * Keeps one process-wide list of save problems, each key at most once, and puts an entry's detail
 * into its display text.
 */
#include "platform/SaveNotice.h"

#include <algorithm>

#include "platform/Log.h"

namespace qt {

namespace {
std::vector<SaveNoticeEntry>& entries() {
  static std::vector<SaveNoticeEntry> list;
  return list;
}
}  // namespace

void SaveNotice::raise(const std::string& key, const std::string& detail) {
  // An empty key is dropped without a word, as is a repeat; neither adds an entry or a log line.
  if (key.empty() || isRaised(key)) return;
  entries().push_back({key, detail});
  Log::info("[SaveNotice] " + key + (detail.empty() ? std::string() : " (" + detail + ")"));
}

bool SaveNotice::isRaised(const std::string& key) {
  const auto& list = entries();
  return std::any_of(list.begin(), list.end(), [&](const SaveNoticeEntry& e) { return e.key == key; });
}

const std::vector<SaveNoticeEntry>& SaveNotice::raised() { return entries(); }

std::string SaveNotice::fill(const std::string& text, const SaveNoticeEntry& entry) {
  static const std::string placeholder = "{0}";
  std::string out = text;
  const auto at = out.find(placeholder);
  // Replaces the first "{0}" and no later one; text without it comes back unchanged.
  if (at != std::string::npos) out.replace(at, placeholder.size(), entry.detail);
  return out;
}

void SaveNotice::clear() { entries().clear(); }

}  // namespace qt
