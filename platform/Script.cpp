/*
 * Turns a text of timed input lines into events sorted by frame and hands them out frame by frame.
 * parse reads a frame, a verb and its arguments from each line, and logs and skips lines that do
 * not fit. eventsAt moves a cursor forward through the list, so frames must be asked for in rising
 * order.
 */
#include "platform/Script.h"

#include <algorithm>
#include <sstream>

#include "platform/Log.h"

namespace qt {

InputScript InputScript::parse(const std::string& text) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;
    ScriptEvent e;
    bool ok = static_cast<bool>(words >> verb);
    try {
      size_t used = 0;
      e.frame = std::stoll(frameText, &used);
      // stoll stops at the first character that is no digit, so the used length must match: "12"
      // passes, "12a" does not.
      ok = ok && used == frameText.size() && e.frame >= 0;
    } catch (...) {
      ok = false;
    }
    if (ok) {
      if (verb == "down" || verb == "move" || verb == "up") {
        e.kind = verb == "down"   ? ScriptEvent::Kind::Down
                 : verb == "move" ? ScriptEvent::Kind::Move
                                  : ScriptEvent::Kind::Up;
        ok = static_cast<bool>(words >> e.x >> e.y);
      } else if (verb == "key") {
        e.kind = ScriptEvent::Kind::Key;
        ok = static_cast<bool>(words >> e.key);
      } else if (verb == "pause") {
        e.kind = ScriptEvent::Kind::Pause;
      } else if (verb == "resume") {
        e.kind = ScriptEvent::Kind::Resume;
      } else if (verb == "resize") {
        e.kind = ScriptEvent::Kind::Resize;
        int w = 0, h = 0;
        ok = static_cast<bool>(words >> w >> h) && w > 0 && h > 0 && w <= ScriptEvent::MAX_SCREEN_SIDE &&
             h <= ScriptEvent::MAX_SCREEN_SIDE;
        e.x = static_cast<float>(w);
        e.y = static_cast<float>(h);
      } else {
        ok = false;
      }
    }
    std::string rest;
    // Leftover words refuse the line, so "5 pause now" is no event.
    if (ok && (words >> rest)) ok = false;
    if (!ok) {
      Log::warning("[InputScript] Line " + std::to_string(lineNumber) + " is not an event: " + line);
      continue;
    }
    script.events_.push_back(e);
  }
  // Stable, so events of one frame keep their order in the text.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

std::vector<ScriptEvent> InputScript::eventsAt(int64_t frame) {
  std::vector<ScriptEvent> out;
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    // Events of skipped frames are dropped, not delivered late: asking for 5 straight after 3
    // loses those of 4.
    if (events_[next_].frame == frame) out.push_back(events_[next_]);
    ++next_;
  }
  return out;
}

}  // namespace qt
