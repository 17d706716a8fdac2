// A growable array with the part of std::vector's interface the engine uses.
// The engine compiles unoptimised on every clean build of the bridge, and
// there each std::vector<T> emitted some fifty layered functions per element
// type (allocator traits, iterator wrappers, relocation helpers), which made
// up a large share of the whole compile. This one emits a handful, iterates
// with plain pointers and moves trivially copyable elements with memcpy.
//
// Unlike std::vector, an element type must move without throwing (checked
// where the list relocates its elements): growth then never has to fall
// back to copies, and a move half done never has to be undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include "support/check.h"

namespace tlv {

template <class T>
class List {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  List() = default;
  List(std::initializer_list<T> init) { append_copies(init.begin(), init.size()); }
  List(const T* first, const T* last) { append_copies(first, size_t(last - first)); }
  List(const List& o) { append_copies(o.data_, o.size_); }
  List(List&& o) noexcept : data_(o.data_), size_(o.size_), capacity_(o.capacity_) {
    o.data_ = nullptr;
    o.size_ = o.capacity_ = 0;
  }
  // Both assignments take `o` over before the old elements go, so `o` may
  // be part of one of them (`l = l[0].children`). A failed copy leaves the
  // list as it was.
  List& operator=(const List& o) {
    if (this != &o) {
      List copy(o);
      swap(copy);
    }
    return *this;
  }
  // The old elements go at once, as std::vector's do.
  List& operator=(List&& o) noexcept {
    if (this != &o) {
      List old(std::move(*this));
      swap(o);
    }
    return *this;
  }
  ~List() {
    clear();
    ::operator delete(data_);
  }

  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_t capacity() const noexcept { return capacity_; }
  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  T* begin() noexcept { return data_; }
  T* end() noexcept { return data_ + size_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + size_; }
  T& operator[](size_t i) noexcept {
    TLV_INVARIANT(i < size_, "list index out of range");
    return data_[i];
  }
  const T& operator[](size_t i) const noexcept {
    TLV_INVARIANT(i < size_, "list index out of range");
    return data_[i];
  }
  T& front() noexcept {
    TLV_INVARIANT(size_ != 0, "front of an empty list");
    return data_[0];
  }
  const T& front() const noexcept {
    TLV_INVARIANT(size_ != 0, "front of an empty list");
    return data_[0];
  }
  T& back() noexcept {
    TLV_INVARIANT(size_ != 0, "back of an empty list");
    return data_[size_ - 1];
  }
  const T& back() const noexcept {
    TLV_INVARIANT(size_ != 0, "back of an empty list");
    return data_[size_ - 1];
  }

  void push_back(const T& value) {
    if (size_ == capacity_) {
      T copy(value);  // `value` may live in this list
      grow(size_ + 1);
      new (data_ + size_) T(std::move(copy));
    } else {
      new (data_ + size_) T(value);
    }
    ++size_;
  }
  void push_back(T&& value) {
    if (size_ == capacity_) {
      T moved(std::move(value));
      grow(size_ + 1);
      new (data_ + size_) T(std::move(moved));
    } else {
      new (data_ + size_) T(std::move(value));
    }
    ++size_;
  }
  void pop_back() noexcept {
    TLV_INVARIANT(size_ != 0, "pop_back of an empty list");
    data_[--size_].~T();
  }

  void clear() noexcept {
    if constexpr (!std::is_trivially_destructible<T>::value) {
      for (size_t i = 0; i < size_; ++i) data_[i].~T();
    }
    size_ = 0;
  }
  void reserve(size_t n) {
    if (n > capacity_) grow(n);
  }
  // New elements are value-initialised, as std::vector's are.
  void resize(size_t n) {
    if (n > capacity_) grow(n);
    while (size_ < n) new (data_ + size_++) T();
    while (size_ > n) data_[--size_].~T();
  }
  // Copies [first, last) to the end; the range may be part of this list.
  void append(const T* first, const T* last) { append_copies(first, size_t(last - first)); }
  // Removes [first, last).
  void erase(T* first, T* last) {
    static_assert(std::is_nothrow_move_assignable<T>::value,
                  "list elements must move without throwing");
    TLV_INVARIANT(begin() <= first && first <= last && last <= end(), "erase out of range");
    T* to = first;
    for (T* from = last; from != end(); ++from, ++to) *to = std::move(*from);
    size_t removed = size_t(last - first);
    for (size_t i = 0; i < removed; ++i) data_[--size_].~T();
  }
  void swap(List& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(capacity_, o.capacity_);
  }

  bool operator==(const List& o) const {
    if (size_ != o.size_) return false;
    for (size_t i = 0; i < size_; ++i) {
      if (!(data_[i] == o.data_[i])) return false;
    }
    return true;
  }
  bool operator!=(const List& o) const { return !(*this == o); }

 private:
  void append_copies(const T* from, size_t n) {
    if (n == 0) return;
    if (capacity_ - size_ < n) {
      // Growing frees the storage `from` may point into (`append(ts, ts)`);
      // the elements keep their positions, so find them again after it.
      // Addresses compared as integers: `<` between pointers into different
      // arrays is unspecified.
      const auto at = reinterpret_cast<uintptr_t>(from);
      const auto own = reinterpret_cast<uintptr_t>(data_);
      const bool inside = at >= own && at < own + size_ * sizeof(T);
      const size_t index = inside ? (at - own) / sizeof(T) : 0;
      grow(size_ + n);
      if (inside) from = data_ + index;
    }
    if constexpr (std::is_trivially_copyable<T>::value) {
      std::memcpy(static_cast<void*>(data_ + size_), from, n * sizeof(T));
      size_ += n;
    } else {
      for (size_t i = 0; i < n; ++i) new (data_ + size_++) T(from[i]);
    }
  }
  // At least `need` slots, doubling so that appends stay amortised O(1).
  void grow(size_t need) {
    static_assert(std::is_nothrow_move_constructible<T>::value,
                  "list elements must move without throwing");
    size_t n = capacity_ < 4 ? 4 : 2 * capacity_;
    if (n < need) n = need;
    if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
    T* fresh = static_cast<T*>(::operator new(n * sizeof(T)));
    if constexpr (std::is_trivially_copyable<T>::value) {
      if (size_) std::memcpy(static_cast<void*>(fresh), data_, size_ * sizeof(T));
    } else {
      for (size_t i = 0; i < size_; ++i) {
        new (fresh + i) T(std::move(data_[i]));
        data_[i].~T();
      }
    }
    ::operator delete(data_);
    data_ = fresh;
    capacity_ = n;
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace tlv
