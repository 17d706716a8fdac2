// The open-addressing table behind NameMap.
#include "support/name_map.h"

#include <cstdint>
#include <cstring>

namespace tlv {

namespace {

// FNV-1a: names are short, and the table only needs a fair spread.
size_t hash_of(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= uint8_t(c);
    h *= 1099511628211ull;
  }
  return size_t(h ^ (h >> 29));
}

}  // namespace

size_t NameMap::slot_of(std::string_view name) const {
  size_t mask = slots_.size() - 1;
  for (size_t i = hash_of(name) & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.used) return i;
    if (s.size == name.size() && std::memcmp(s.data, name.data(), name.size()) == 0) return i;
  }
}

void NameMap::rehash(size_t capacity) {
  List<Slot> old;
  old.swap(slots_);
  slots_.resize(capacity);
  for (const Slot& s : old) {
    if (s.used) slots_[slot_of(std::string_view(s.data, s.size))] = s;
  }
}

bool NameMap::insert(std::string_view name, size_t value) {
  // At most half full, so that probes stay short and one is always free.
  if (2 * (count_ + 1) > slots_.size()) rehash(slots_.empty() ? 16 : 2 * slots_.size());
  Slot& s = slots_[slot_of(name)];
  if (s.used) return false;
  s = Slot{name.data(), name.size(), value, true};
  ++count_;
  return true;
}

const size_t* NameMap::find(std::string_view name) const {
  if (count_ == 0) return nullptr;
  const Slot& s = slots_[slot_of(name)];
  return s.used ? &s.value : nullptr;
}

}  // namespace tlv
