#pragma once
// Non-owning references that know whether their target is still alive.
#include <memory>

namespace qt {

// Every scene object and component carries one token; it is cleared when the
// thing is destroyed, so a Ref never reaches freed or dead objects.
class Liveness {
 public:
  Liveness() : token_(std::make_shared<bool>(true)) {}
  Liveness(const Liveness&) : token_(std::make_shared<bool>(true)) {}
  Liveness& operator=(const Liveness&) { return *this; }
  void kill() { *token_ = false; }
  bool alive() const { return *token_; }
  const std::shared_ptr<bool>& token() const { return token_; }

 private:
  std::shared_ptr<bool> token_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target), token_(target ? target->liveness().token() : nullptr) {}  // NOLINT
  template <typename U>
  Ref(const Ref<U>& other)
      : target_(other.get()), token_(other.get() ? other.get()->liveness().token() : nullptr) {}  // NOLINT

  T* get() const { return token_ && *token_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    target_ = nullptr;
    token_.reset();
  }

 private:
  T* target_ = nullptr;
  std::shared_ptr<bool> token_;
};

}  // namespace qt
