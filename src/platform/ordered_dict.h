#pragma once
// The dictionary the control keeps every set and map in: keys in insertion order, keys compared
// by value. Exists, Item and Add are O(1) amortised. Remove leaves a tombstone; a positional read
// after a removal first lists the live slots once, so reading every position after a change costs
// O(n) once. Only the non-const members move entries (Remove compacts once tombstones outnumber
// the live entries), so a pointer from Find stays valid across any const call.

#include <cstddef>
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
    slots_.emplace_back(Entry{key, std::move(value)});
    live_.reset();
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
      slots_.emplace_back(Entry{key, std::move(value)});
      live_.reset();
    } else {
      slots_[it->second]->second = std::move(value);
    }
  }

  bool Remove(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    index_.erase(it);
    ++tombstones_;
    live_.reset();
    // Tombstones at the end go at once, so the last entry is always at the back.
    while (!slots_.empty() && !slots_.back()) {
      slots_.pop_back();
      --tombstones_;
    }
    if (tombstones_ > 32 && tombstones_ > slots_.size() / 2) Compact();
    return true;
  }
  void RemoveAll() {
    slots_.clear();
    index_.clear();
    tombstones_ = 0;
    live_.reset();
  }

  // The entry at a 0-based position, as the position of a key in Keys.
  const Entry& At(size_t position) const {
    if (position >= Count()) Raise(PlatformError::kSubscriptOutOfRange);
    if (tombstones_ == 0) return *slots_[position];
    return *slots_[LiveSlots()[position]];
  }
  const Key& KeyAt(size_t position) const { return At(position).first; }
  const Entry& Last() const {
    if (Empty()) Raise(PlatformError::kSubscriptOutOfRange);
    return *slots_.back();
  }

  // Visits the entries in order.
  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& slot : slots_) {
      if (slot) f(slot->first, slot->second);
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
  // The slot of each live entry in order; kept until the next change of the dictionary.
  const std::vector<size_t>& LiveSlots() const {
    if (!live_) {
      live_.emplace();
      live_->reserve(Count());
      for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i]) live_->push_back(i);
      }
    }
    return *live_;
  }

  void Compact() {
    size_t out = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) continue;
      if (out != i) {
        slots_[out] = std::move(slots_[i]);
        index_[slots_[out]->first] = out;
      }
      ++out;
    }
    slots_.resize(out);
    tombstones_ = 0;
    live_.reset();
  }

  std::vector<std::optional<Entry>> slots_;
  std::unordered_map<Key, size_t, Hash> index_;
  size_t tombstones_ = 0;
  // A cache of positions only: filling it moves no entry.
  mutable std::optional<std::vector<size_t>> live_;
};

}  // namespace velkoro
