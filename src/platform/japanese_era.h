#pragma once
// The table of Japanese eras (元号): the five built in, 明治 to 令和, and those a definition file
// adds after the last of them, so that the next era is a line of text rather than a release.
// A table is a value: each control holds its own, built from the built-in eras and its own
// definition file, so that one control's file changes no other control's captions. Code
// without a control of its own reads the built-in table, which nobody changes.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro {

struct Era {
  std::string name;  // 令和
  char letter;       // R, as forms abbreviate it
  int code;          // 1 明治 .. 5 令和, then 6 and on, as registers number them
  DateKey first_day;
};

enum class EraAdded { kAdded, kMalformed, kNotAfterTheLast, kNameOrLetterTaken };

class EraTable {
 public:
  // The built-in eras.
  EraTable();

  // Every era, first days ascending: the built-in ones, then the added ones.
  std::span<const Era> eras() const { return eras_; }
  // The era in force on a day; null before 1868-01-01. The era lives as long as the table.
  const Era* EraOn(DateKey day) const;
  // The first day after the era, nothing for the last one.
  std::optional<DateKey> EraEnd(const Era& era) const;

  // Adds an era from its first day, name and capital letter. It must begin after the last era
  // (an era already added with the same day, name and letter is accepted again, as when a file
  // names it twice), have a name of its own and a letter no other era has.
  EraAdded Add(DateKey first_day, std::string_view name, char letter);

 private:
  std::vector<Era> eras_;
};

// The built-in table, for code that has no control's table to read.
const EraTable& BuiltInEras();

}  // namespace velkoro
