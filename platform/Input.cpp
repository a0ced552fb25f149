/*
 * Keeps the input of the current frame in one shared static state, which the feeding functions
 * change and the getters read. Pointer events go through feedPointer, which applies them at once
 * or queues them when a press or release has already taken the frame; beginFrame replays the
 * queue. beginFrame must run once per frame, before new events are fed and with Time::frameCount
 * already at the new frame, because it clears the down and up flags and stamps replayed
 * transitions with that count.
 */
#include "platform/Input.h"

#include <deque>
#include <optional>

#include "platform/Time.h"

namespace qt {

namespace {
struct PointerEvent {
  enum class Kind { Press, Move, Release } kind;
  Vector2 position;
};

struct InputState {
  std::vector<Touch> touches;
  bool mouseHeld = false;
  bool mouseDown = false;
  bool mouseUp = false;
  Vector2 mouse;
  std::set<std::string> keysHeld, keysDown, keysUp;
  bool gyroAvailable = false;
  bool gyroEnabled = false;
  Vector3 gyroRate;
  // A frame sees at most one press or release, at the position it happened
  // at; what arrives after it in the same frame waits for the next frame.
  std::deque<PointerEvent> waiting;
  // Frame in which the last press or release was applied; -1 when beginFrame has cleared it.
  int64_t transitionFrame = -1;
  // The finger acting as the pointer, empty while there is none.
  std::optional<int64_t> pointerFinger;
};
InputState& state() {
  static InputState s;
  return s;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::getTouch(int index) {
  const auto& t = state().touches;
  // An index out of range gives a default Touch instead of failing.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return state().touches; }
bool Input::touchPressureSupported() { return false; }

bool Input::getMouseButton(int button) { return button == 0 && state().mouseHeld; }
bool Input::getMouseButtonDown(int button) { return button == 0 && state().mouseDown; }
bool Input::getMouseButtonUp(int button) { return button == 0 && state().mouseUp; }
Vector2 Input::mousePosition() { return state().mouse; }

bool Input::getKey(const std::string& name) { return state().keysHeld.count(name) > 0; }
bool Input::getKeyDown(const std::string& name) { return state().keysDown.count(name) > 0; }
bool Input::getKeyUp(const std::string& name) { return state().keysUp.count(name) > 0; }

bool Input::gyroAvailable() { return state().gyroAvailable; }
bool Input::gyroEnabled() { return state().gyroEnabled && state().gyroAvailable; }
// The wish is stored even without a gyroscope and takes effect if one becomes available.
void Input::setGyroEnabled(bool enabled) { state().gyroEnabled = enabled; }
Vector3 Input::gyroRotationRate() { return gyroEnabled() ? state().gyroRate : Vector3::zero(); }

namespace {
// A press while held, or a release while not held, only moves the pointer: it raises no flag and
// does not use up the frame's one transition.
void applyPointer(InputState& s, const PointerEvent& e) {
  s.mouse = e.position;
  if (e.kind == PointerEvent::Kind::Press && !s.mouseHeld) {
    s.mouseDown = true;
    s.mouseHeld = true;
    s.transitionFrame = Time::frameCount();
  } else if (e.kind == PointerEvent::Kind::Release && s.mouseHeld) {
    s.mouseUp = true;
    s.mouseHeld = false;
    s.transitionFrame = Time::frameCount();
  }
}

void feedPointer(const PointerEvent& e) {
  InputState& s = state();
  // The queue is checked too, so a new event cannot overtake older ones. Press, move and release
  // all fed in frame 7: the press applies, the others wait, and frame 8 applies both, since a move
  // does not end the replay.
  if (!s.waiting.empty() || s.transitionFrame == Time::frameCount())
    s.waiting.push_back(e);
  else
    applyPointer(s, e);
}
}  // namespace

void Input::beginFrame() {
  InputState& s = state();
  s.mouseDown = false;
  s.mouseUp = false;
  // Without this reset, a call at an unchanged frame count would replay nothing.
  s.transitionFrame = -1;
  while (!s.waiting.empty() && s.transitionFrame != Time::frameCount()) {
    applyPointer(s, s.waiting.front());
    s.waiting.pop_front();
  }
  s.keysDown.clear();
  s.keysUp.clear();
  // Touches that ended last frame are gone; the others rest until they move.
  std::erase_if(s.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::pressMouse(const Vector2& position) { feedPointer({PointerEvent::Kind::Press, position}); }
void Input::moveMouse(const Vector2& position) { feedPointer({PointerEvent::Kind::Move, position}); }
void Input::releaseMouse(const Vector2& position) { feedPointer({PointerEvent::Kind::Release, position}); }

void Input::fingerDown(int64_t finger, const Vector2& position) {
  InputState& s = state();
  // A finger ignored here stays ignored after the first one lifts, until it goes down again
  // itself.
  if (s.pointerFinger) return;
  s.pointerFinger = finger;
  pressMouse(position);
}
void Input::fingerMove(int64_t finger, const Vector2& position) {
  // An empty pointerFinger equals no id, so moves are dropped while no finger is the pointer.
  if (state().pointerFinger == finger) moveMouse(position);
}
void Input::fingerUp(int64_t finger, const Vector2& position) {
  InputState& s = state();
  if (s.pointerFinger != finger) return;
  s.pointerFinger.reset();
  releaseMouse(position);
}

// Replaces the whole list; until the next call beginFrame ages the touches it holds.
void Input::setTouches(std::vector<Touch> touches) { state().touches = std::move(touches); }

void Input::pressKey(const std::string& name) {
  InputState& s = state();
  // Key repeat sends further presses of a held key; these must not count as new ones.
  if (!s.keysHeld.count(name)) s.keysDown.insert(name);
  s.keysHeld.insert(name);
}

void Input::releaseKey(const std::string& name) {
  InputState& s = state();
  // Keys are not queued: pressed and released within one frame, a key shows both down and up while
  // getKey is already false.
  if (s.keysHeld.erase(name)) s.keysUp.insert(name);
}

void Input::setGyroAvailable(bool available) { state().gyroAvailable = available; }
void Input::setGyroRotationRate(const Vector3& rate) { state().gyroRate = rate; }
// Also discards waiting pointer events, held keys and the gyroscope settings.
void Input::reset() { state() = InputState{}; }

}  // namespace qt
