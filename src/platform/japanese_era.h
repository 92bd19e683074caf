#pragma once
// The table of Japanese eras (元号): the five built in, 明治 to 令和, and those a definition file
// adds after the last of them, so that the next era is a line of text rather than a release.
// The table is the process's, as a system's era table is: the captions, the era formats and the
// era reader of every control follow it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro {

struct Era {
  std::string_view name;  // 令和
  char letter;            // R, as forms abbreviate it
  int code;               // 1 明治 .. 5 令和, then 6 and on, as registers number them
  DateKey first_day;
};

// Every era, first days ascending: the built-in ones, then the added ones.
std::vector<Era> Eras();
// The era in force on a day, nothing before 1868-01-01.
std::optional<Era> EraOn(DateKey day);
// The first day after the era, nothing for the last one.
std::optional<DateKey> EraEnd(const Era& era);

// Adds an era from its first day, name and capital letter. It must begin after the last era
// (an era already added with the same day, name and letter is accepted again, as when another
// control reads the same file), have a name of its own and a letter no other era has.
enum class EraAdded { kAdded, kMalformed, kNotAfterTheLast, kNameOrLetterTaken };
EraAdded AddEra(DateKey first_day, std::string_view name, char letter);
// Forgets the added eras (a host that reloads its configuration; tests).
void ClearAddedEras();

}  // namespace velkoro
