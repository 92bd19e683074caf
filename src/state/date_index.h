#pragma once
// The keys of a date-keyed set or map in date order, kept beside it, so that the entries of one
// month are found by a range look-up instead of a visit of every entry. Painting a month costs
// the month's entries, however many dates are marked elsewhere.

#include <set>

namespace velkoro {

template <typename Key>
class DateIndex {
 public:
  void Add(Key key) { keys_.insert(key); }
  void Remove(Key key) { keys_.erase(key); }
  void Clear() { keys_.clear(); }

  // Calls f(key) for every key from `from` to `to`, both included, in date order.
  template <typename F>
  void ForEachIn(Key from, Key to, F&& f) const {
    for (auto it = keys_.lower_bound(from); it != keys_.end() && !(to < *it); ++it) f(*it);
  }

 private:
  std::set<Key> keys_;
};

}  // namespace velkoro
