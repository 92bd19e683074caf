#pragma once
// Reads a table of lunar month starts written one line per year, "yyyy: mm/dd=n mm/dd=n ...\n",
// at compile time; a malformed table fails the build.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "rokuyou/rokuyou.h"

namespace velkoro::lunar_text {

// Reads the decimal digits at pos up to the next non-digit.
constexpr int ReadNumber(std::string_view text, size_t& pos) {
  size_t start = pos;
  int value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
  }
  if (pos == start) throw std::logic_error("lunar table: number expected");
  return value;
}

constexpr void Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) throw std::logic_error("lunar table: bad separator");
  ++pos;
}

template <size_t N>
constexpr std::array<LunarMonthStart, N> Parse(std::string_view text) {
  std::array<LunarMonthStart, N> table{};
  size_t count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    int year = ReadNumber(text, pos);
    Expect(text, pos, ':');
    while (pos < text.size() && text[pos] == ' ') {
      ++pos;
      int month = ReadNumber(text, pos);
      Expect(text, pos, '/');
      int day = ReadNumber(text, pos);
      Expect(text, pos, '=');
      int lunar_month = ReadNumber(text, pos);
      if (count == table.size()) throw std::logic_error("lunar table: too many entries");
      table[count++] = {DateKey(std::chrono::year{year} / month / day),
                        static_cast<int16_t>(lunar_month)};
    }
    Expect(text, pos, '\n');
  }
  if (count != table.size()) throw std::logic_error("lunar table: too few entries");
  return table;
}

// A lunar month lasts 29 or 30 days and is followed by the next month or by its leap repeat,
// and its number is 1 to 12. A mistyped entry almost always breaks one of these.
template <size_t N>
constexpr bool IsConsistent(const std::array<LunarMonthStart, N>& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].month < 1 || table[i].month > 12) return false;
    if (i == 0) continue;
    const std::chrono::days length = table[i].first_day - table[i - 1].first_day;
    bool next_number =
        table[i].month == table[i - 1].month || table[i].month == table[i - 1].month % 12 + 1;
    if ((length != std::chrono::days{29} && length != std::chrono::days{30}) || !next_number) {
      return false;
    }
  }
  return true;
}

}  // namespace velkoro::lunar_text
