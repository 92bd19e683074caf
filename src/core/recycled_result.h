#pragma once
// A result object handed out again once its host has let go of it. Listings hand out one object
// per call, and a host reading a listing position by position drops each before it asks for the
// next: the object nobody holds any more is as good as a new one, and costs no allocation.
// Invariant: the object Take returns is held by nobody but this and the caller.

#include <memory>

namespace velkoro {

template <typename T>
class RecycledResult {
 public:
  // The object kept, when only this holds it; otherwise a new one from make().
  template <typename Make>
  std::shared_ptr<T> Take(Make&& make) {
    if (!kept_ || kept_.use_count() != 1) kept_ = make();
    return kept_;
  }

 private:
  std::shared_ptr<T> kept_;
};

}  // namespace velkoro
