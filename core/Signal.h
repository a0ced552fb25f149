#pragma once
// A small observer list. `connect` answers a Subscription that disconnects when
// it goes out of scope, so a component that keeps its subscription as a member
// stops listening the moment it is destroyed. Emitting is safe while handlers
// connect or disconnect: a handler added during an emit is first called by the
// next emit, one removed during an emit is not called again.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qt {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      disconnect_ = std::exchange(other.disconnect_, {});
    }
    return *this;
  }
  ~Subscription() { reset(); }

  void reset() {
    if (disconnect_) std::exchange(disconnect_, {})();
  }
  bool connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : slots_(std::make_shared<Slots>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Subscription connect(Handler handler) {
    const int id = slots_->nextId++;
    slots_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
    // The subscription may outlive the signal: it only holds a weak reference.
    std::weak_ptr<Slots> weak = slots_;
    return Subscription([weak, id] {
      if (auto slots = weak.lock()) std::erase_if(slots->entries, [id](const Entry& e) { return e.id == id; });
    });
  }

  void emit(Args... args) const {
    // A copy, so that handlers may connect and disconnect while we call them.
    const std::vector<Entry> snapshot = slots_->entries;
    for (const Entry& entry : snapshot) {
      if (!stillConnected(entry.id)) continue;
      (*entry.handler)(args...);
    }
  }

  size_t size() const { return slots_->entries.size(); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> handler;
  };
  struct Slots {
    std::vector<Entry> entries;
    int nextId = 0;
  };

  bool stillConnected(int id) const {
    for (const Entry& e : slots_->entries)
      if (e.id == id) return true;
    return false;
  }

  std::shared_ptr<Slots> slots_;
};

}  // namespace qt
