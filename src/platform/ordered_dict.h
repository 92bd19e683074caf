#pragma once
// The dictionary the control keeps every set and map in: keys in insertion order, keys compared
// by value. Exists, Item and Add are O(1) amortised.
//
// Storage is a row of slots in insertion order. Remove empties a slot: an empty slot at either
// end is dropped from the live range at once, one in the middle stays as a gap. Remove compacts
// the row (moving entries) only when gaps and dropped slots together are a large share of it,
// so removals cost O(1) amortised. Positional reads never move an entry, so a pointer from Find
// stays valid across any const call:
// - without gaps, position p is the slot p of the live range, O(1);
// - with gaps, reading the position after the last one read steps to the next live slot
//   (amortised O(1), since at most half the slots are empty), and any other position is found
//   through a count of live slots (a Fenwick tree, O(log n)), built on the first read that needs
//   it and kept up to date by every change after.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace velkoro {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class OrderedDict {
 public:
  using Entry = std::pair<Key, Value>;

  size_t Count() const { return index_.size(); }
  bool Empty() const { return index_.empty(); }
  bool Exists(const Key& key) const { return index_.contains(key); }

  // Adds a new key at the end; a key already present fails as the dictionary object does.
  void Add(const Key& key, Value value) {
    if (!TryAdd(key, std::move(value))) Raise(PlatformError::kKeyAlreadyExists);
  }
  bool TryAdd(const Key& key, Value value) {
    auto [it, inserted] = index_.try_emplace(key, slots_.size());
    if (!inserted) return false;
    Append(key, std::move(value));
    return true;
  }

  // Reading a missing key gives nothing; use Item for the value of a key known to be present.
  const Value* Find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
  }
  const Value& Item(const Key& key) const {
    const Value* v = Find(key);
    if (!v) Raise(PlatformError::kInvalidProcedureCall);
    return *v;
  }
  // Writing an item replaces the value in place, or adds the key at the end.
  void Set(const Key& key, Value value) {
    auto it = index_.find(key);
    if (it == index_.end()) {
      index_.emplace(key, slots_.size());
      Append(key, std::move(value));
    } else {
      slots_[it->second]->second = std::move(value);
    }
  }

  bool Remove(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t slot = it->second;
    index_.erase(it);
    slots_[slot].reset();
    if (!live_counts_.empty()) AddToCount(slot, -1);
    cursor_.reset();
    if (index_.empty()) {
      RemoveAll();
    } else if (slot == head_) {
      // Empty slots at the front leave the live range, gaps that come to the front with them.
      for (++head_; !slots_[head_]; ++head_) --gaps_;
    } else if (slot + 1 == slots_.size()) {
      // So do empty slots at the back, which keeps the last entry at the back.
      for (DropLastSlot(); !slots_.back(); DropLastSlot()) --gaps_;
    } else {
      ++gaps_;
    }
    const size_t unused = head_ + gaps_;
    if (unused > kCompactAbove && unused > slots_.size() / 2) Compact();
    return true;
  }
  void RemoveAll() {
    slots_.clear();
    index_.clear();
    head_ = 0;
    gaps_ = 0;
    live_counts_.clear();
    cursor_.reset();
  }

  // The entry at a 0-based position, as the position of a key in Keys.
  const Entry& At(size_t position) const {
    if (position >= Count()) Raise(PlatformError::kSubscriptOutOfRange);
    if (gaps_ == 0) return *slots_[head_ + position];
    return *slots_[SlotOf(position)];
  }
  const Key& KeyAt(size_t position) const { return At(position).first; }
  const Entry& Last() const {
    if (Empty()) Raise(PlatformError::kSubscriptOutOfRange);
    return *slots_.back();
  }

  // Visits the entries in order.
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t i = head_; i < slots_.size(); ++i) {
      if (slots_[i]) f(slots_[i]->first, slots_[i]->second);
    }
  }
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    keys.reserve(Count());
    ForEach([&](const Key& k, const Value&) { keys.push_back(k); });
    return keys;
  }
  std::vector<Value> Items() const {
    std::vector<Value> items;
    items.reserve(Count());
    ForEach([&](const Key&, const Value& v) { items.push_back(v); });
    return items;
  }

 private:
  // Below this many unused slots compaction is not worth it.
  static constexpr size_t kCompactAbove = 32;

  void Append(const Key& key, Value value) {
    slots_.emplace_back(Entry{key, std::move(value)});
    if (!live_counts_.empty()) AppendCount();
    cursor_.reset();
  }
  void DropLastSlot() {
    slots_.pop_back();
    // A Fenwick tree stays one when its last node goes: no other node counts that slot.
    if (!live_counts_.empty()) live_counts_.pop_back();
  }

  // The slot of a live position while there are gaps.
  size_t SlotOf(size_t position) const {
    if (cursor_ && cursor_->position + 1 == position) {
      size_t slot = cursor_->slot + 1;
      while (!slots_[slot]) ++slot;
      cursor_ = Cursor{position, slot};
      return slot;
    }
    if (cursor_ && cursor_->position == position) return cursor_->slot;
    if (live_counts_.empty()) BuildCounts();
    const size_t slot = SelectCount(position);
    cursor_ = Cursor{position, slot};
    return slot;
  }

  // ---- Fenwick tree of live slots: node i (1-based) counts slots (i - lowbit(i), i] ----
  static size_t LowBit(size_t i) { return i & (~i + 1); }
  void BuildCounts() const {
    const size_t n = slots_.size();
    live_counts_.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
      live_counts_[i] += slots_[i - 1] ? 1 : 0;
      if (const size_t up = i + LowBit(i); up <= n) live_counts_[up] += live_counts_[i];
    }
  }
  // Live slots among the first `count` slots.
  uint32_t CountBefore(size_t count) const {
    uint32_t sum = 0;
    for (size_t i = count; i > 0; i -= LowBit(i)) sum += live_counts_[i];
    return sum;
  }
  void AddToCount(size_t slot, int delta) {
    for (size_t i = slot + 1; i < live_counts_.size(); i += LowBit(i)) {
      live_counts_[i] = static_cast<uint32_t>(static_cast<int64_t>(live_counts_[i]) + delta);
    }
  }
  // The node of a slot appended live: itself and the slots its range covers before it.
  void AppendCount() {
    const size_t i = live_counts_.size();
    live_counts_.push_back(1 + CountBefore(i - 1) - CountBefore(i - LowBit(i)));
  }
  // The slot holding the live entry at a 0-based position.
  size_t SelectCount(size_t position) const {
    const size_t n = live_counts_.size() - 1;
    size_t node = 0;
    uint32_t rest = static_cast<uint32_t>(position) + 1;
    for (size_t step = std::bit_floor(n); step > 0; step >>= 1) {
      if (node + step <= n && live_counts_[node + step] < rest) {
        node += step;
        rest -= live_counts_[node];
      }
    }
    return node;  // the 1-based node after `node` is the slot's, so its 0-based slot is `node`
  }

  void Compact() {
    size_t out = 0;
    for (size_t i = head_; i < slots_.size(); ++i) {
      if (!slots_[i]) continue;
      if (out != i) {
        slots_[out] = std::move(slots_[i]);
        index_[slots_[out]->first] = out;
      }
      ++out;
    }
    slots_.resize(out);
    head_ = 0;
    gaps_ = 0;
    live_counts_.clear();
    cursor_.reset();
  }

  std::vector<std::optional<Entry>> slots_;
  std::unordered_map<Key, size_t, Hash> index_;
  // Slots before head_ are empty and slots_.back() is live (when there is any entry); gaps_
  // counts the empty slots between them.
  size_t head_ = 0;
  size_t gaps_ = 0;
  // Caches for positional reads while there are gaps; filling them moves no entry.
  struct Cursor {
    size_t position;
    size_t slot;
  };
  mutable std::vector<uint32_t> live_counts_;  // empty until a read needs it
  mutable std::optional<Cursor> cursor_;       // the last position read and its slot
};

}  // namespace velkoro
