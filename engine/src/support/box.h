// An owning pointer to one heap value, for what must not move once built
// (a view points into its own item). std::unique_ptr would do, but its
// header and layers cost the unoptimised build more than this whole file.
#pragma once

namespace tlv {

template <class T>
class Box {
 public:
  Box() = default;
  explicit Box(T* owned) : ptr_(owned) {}
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;
  Box(Box&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
  // The old value goes at once, not with `o`; `b = std::move(b)` keeps it.
  Box& operator=(Box&& o) noexcept {
    reset(o.release());
    return *this;
  }
  ~Box() { delete ptr_; }

  explicit operator bool() const noexcept { return ptr_ != nullptr; }
  T* get() const noexcept { return ptr_; }
  T& operator*() const noexcept { return *ptr_; }
  T* operator->() const noexcept { return ptr_; }
  // Gives up ownership.
  T* release() noexcept {
    T* p = ptr_;
    ptr_ = nullptr;
    return p;
  }
  // Owns `owned` instead, deleting the old value after the swap, so that a
  // destructor that reaches back to this box finds the new one.
  void reset(T* owned = nullptr) noexcept {
    T* old = ptr_;
    ptr_ = owned;
    delete old;
  }

 private:
  T* ptr_ = nullptr;
};

}  // namespace tlv
