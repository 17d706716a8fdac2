// Names to numbers, for the lookups the engine makes once per field or per
// identifier, where one struct may bring thousands of either.
#pragma once

#include <cstddef>
#include <string_view>

#include "support/list.h"

namespace tlv {

// An insert-only hash map over a power-of-two table with linear probing.
// Keys are views: the strings they point to must outlive the map.
class NameMap {
 public:
  // Adds `name` with `value`; false, changing nothing, when it is there.
  bool insert(std::string_view name, size_t value = 0);
  // The value of `name`, or null.
  const size_t* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  struct Slot {
    const char* data;
    size_t size;
    size_t value;
    bool used;
  };
  // The slot holding `name`, or the free slot where it would go.
  size_t slot_of(std::string_view name) const;
  void rehash(size_t capacity);

  List<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace tlv
