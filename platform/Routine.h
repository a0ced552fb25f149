#pragma once
// Waiting routines: C++20 coroutines that belong to a component.
//
//   qt::Routine fadeIn() {
//     co_await qt::waitSeconds(0.5f);
//     ...
//     co_await qt::nextFrame();
//     co_await otherRoutine();   // runs to its end first
//   }
//   startRoutine(fadeIn());
//
// The owning component's scene resumes them after the per-frame hooks. They
// end when their component is destroyed, stopped, or its object deactivated.
#include <cstdint>
#include <utility>

#include "platform/Coroutine.h"

namespace qt {

// Where a running routine tree is parked while it waits.
struct RoutineWait {
  co::coroutine_handle<> resume;  // innermost suspended coroutine
  double startTime = 0;
  double seconds = 0;
  int64_t startFrame = 0;
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait* wait = nullptr;
    co::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.wait) p.wait->done = true;
        return co::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }

  // Awaiting a routine runs it inside the caller's tree until it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <typename P>
  co::coroutine_handle<> await_suspend(co::coroutine_handle<P> parent) noexcept {
    h_.promise().continuation = parent;
    h_.promise().wait = parent.promise().wait;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// Wait at least `seconds` of frame time.
inline WaitSeconds waitSeconds(double seconds) { return WaitSeconds{seconds}; }
// Resume in the next frame.
inline WaitSeconds nextFrame() { return WaitSeconds{0.0}; }

}  // namespace qt
