#pragma once
// The days of a strip of consecutive days as bits, day i of the strip bit i, for the year
// computations: a year's holidays, Sundays and candidate days are a few words that shift and
// combine at once instead of a loop over the days.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace velkoro {

template <size_t kWords>
class StripBits {
 public:
  static constexpr int kSize = static_cast<int>(kWords * 64);

  constexpr bool Test(int i) const { return (words_[Word(i)] >> (i & 63)) & 1; }
  constexpr void Set(int i) { words_[Word(i)] |= uint64_t{1} << (i & 63); }
  // The 64 bits from bit `from` on, bit 0 of the result bit `from`; none past the strip's end.
  constexpr uint64_t Window(int from) const {
    const size_t w = Word(from);
    const int shift = from & 63;
    const uint64_t high = w + 1 < kWords && shift != 0 ? words_[w + 1] << (64 - shift) : 0;
    return words_[w] >> shift | high;
  }
  constexpr bool Any() const {
    uint64_t any = 0;
    for (uint64_t w : words_) any |= w;
    return any != 0;
  }
  // Bit i of the result is bit i + k of this (0 < k < 64); the top bits are free.
  constexpr StripBits Down(int k) const {
    StripBits out;
    for (size_t w = 0; w < kWords; ++w) {
      out.words_[w] = words_[w] >> k | (w + 1 < kWords ? words_[w + 1] << (64 - k) : 0);
    }
    return out;
  }
  // Bit i of the result is bit i - 1 of this; bit 0 is free.
  constexpr StripBits UpOne() const {
    StripBits out;
    for (size_t w = 0; w < kWords; ++w) {
      out.words_[w] = words_[w] << 1 | (w > 0 ? words_[w - 1] >> 63 : 0);
    }
    return out;
  }
  constexpr StripBits operator&(const StripBits& other) const {
    StripBits out;
    for (size_t w = 0; w < kWords; ++w) out.words_[w] = words_[w] & other.words_[w];
    return out;
  }
  constexpr StripBits operator|(const StripBits& other) const {
    StripBits out;
    for (size_t w = 0; w < kWords; ++w) out.words_[w] = words_[w] | other.words_[w];
    return out;
  }
  constexpr StripBits operator~() const {
    StripBits out;
    for (size_t w = 0; w < kWords; ++w) out.words_[w] = ~words_[w];
    return out;
  }
  // A set bit as ForEachBit gives it: its position, and where it lies, for testing other strips
  // of the same days without working that out again.
  struct Bit {
    int index;
    size_t word;
    uint64_t mask;
  };
  constexpr bool Has(const Bit& bit) const { return (words_[bit.word] & bit.mask) != 0; }

  // Calls f(Bit) for every set bit with from <= index < to, in ascending order.
  template <typename F>
  constexpr void ForEachBit(int from, int to, F&& f) const {
    if (from >= to) return;
    const auto first = Word(from), last = Word(to - 1);
    for (size_t w = first; w <= last; ++w) {
      uint64_t bits = words_[w];
      if (bits == 0) continue;
      if (w == first) bits &= ~uint64_t{0} << (from & 63);
      if (w == last) bits &= ~uint64_t{0} >> (63 - ((to - 1) & 63));
      for (; bits != 0; bits &= bits - 1) {
        f(Bit{static_cast<int>(w * 64) + std::countr_zero(bits), w, bits & (~bits + 1)});
      }
    }
  }
  // Calls f(i) for every set bit i with from <= i < to, in ascending order.
  template <typename F>
  constexpr void ForEach(int from, int to, F&& f) const {
    ForEachBit(from, to, [&f](const Bit& bit) { f(bit.index); });
  }
  // True when some aligned byte has all its bits set. A run of 15 or more set bits always
  // covers one, so false means that no run that long is there.
  bool HasFullByte() const {
    constexpr uint64_t kLow = 0x0101010101010101, kHigh = 0x8080808080808080;
    uint64_t found = 0;
    for (uint64_t w : words_) found |= (~w - kLow) & w & kHigh;
    return found != 0;
  }
  // Every seventh day from `first`.
  static constexpr StripBits EveryWeekFrom(int first) {
    StripBits out;
    for (int i = first; i < kSize; i += 7) out.Set(i);
    return out;
  }

 private:
  // The word of bit i; bits are never negative.
  static constexpr size_t Word(int i) { return static_cast<size_t>(i >> 6); }

  std::array<uint64_t, kWords> words_{};
};

}  // namespace velkoro
