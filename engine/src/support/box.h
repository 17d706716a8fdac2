// An owning pointer to one heap value, for what must not move once built
// (a view points into its own item). std::unique_ptr would do, but its
// header and layers cost the unoptimised build more than this whole file.
#pragma once

#include <utility>

namespace tlv {

template <class T>
class Box {
 public:
  Box() = default;
  explicit Box(T* owned) : ptr_(owned) {}
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;
  Box(Box&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
  Box& operator=(Box&& o) noexcept {
    std::swap(ptr_, o.ptr_);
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

 private:
  T* ptr_ = nullptr;
};

}  // namespace tlv
