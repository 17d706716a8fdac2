// A value or none, for the few optional parts of the model. It stands in for
// std::optional, whose layered implementation the unoptimised build emitted
// as some twenty functions per type; this emits the handful a type uses.
#pragma once

#include <new>
#include <utility>

namespace tlv {

template <class T>
class Optional {
 public:
  Optional() {}
  Optional(const T& value) : has_(true) { new (&value_) T(value); }
  Optional(T&& value) : has_(true) { new (&value_) T(std::move(value)); }
  Optional(const Optional& o) : has_(o.has_) {
    if (has_) new (&value_) T(o.value_);
  }
  Optional(Optional&& o) noexcept : has_(o.has_) {
    if (has_) new (&value_) T(std::move(o.value_));
  }
  Optional& operator=(const Optional& o) {
    if (this != &o) {
      reset();
      if (o.has_) new (&value_) T(o.value_);
      has_ = o.has_;
    }
    return *this;
  }
  Optional& operator=(Optional&& o) noexcept {
    if (this != &o) {
      reset();
      if (o.has_) new (&value_) T(std::move(o.value_));
      has_ = o.has_;
    }
    return *this;
  }
  ~Optional() { reset(); }

  bool has_value() const noexcept { return has_; }
  explicit operator bool() const noexcept { return has_; }
  T& operator*() noexcept { return value_; }
  const T& operator*() const noexcept { return value_; }
  T* operator->() noexcept { return &value_; }
  const T* operator->() const noexcept { return &value_; }
  void reset() noexcept {
    if (has_) value_.~T();
    has_ = false;
  }

 private:
  bool has_ = false;
  union {
    T value_;
  };
};

}  // namespace tlv
