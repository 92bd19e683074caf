#pragma once
// What the commands print: listings of holidays and user dates, Rokuyou day by day, and the
// information of a date.

#include <ostream>
#include <string_view>
#include <vector>

#include "calendar.h"

namespace velkoro::cli {

enum class ListingFormat { kText, kCsv };

// Shown by the help of the commands that list days: what the trailing mark of a day line means.
inline constexpr std::string_view kFurikaeMarkHelp =
    "A line ending in \" *\" is a substitute holiday (振替休日) or a sandwiched holiday (休日).";

// "yyyy/mm/dd aaa name", and " *" for a substitute or sandwiched day.
void WriteDayLine(std::ostream& out, const ListedDay& day);

// Text: one WriteDayLine per day.
// CSV: the header "date,name,furikae", then "yyyy/mm/dd,name,0 or 1".
void WriteYearListing(std::ostream& out, const std::vector<ListedDay>& days, ListingFormat format);

// "yyyy/mm/dd N name" for each day from first to last; for 0 the line ends after the number.
void WriteRokuyouLines(std::ostream& out, DateKey first, DateKey last, const Calendar& calendar);

// "Name: value" for each property of the date information, in its own order; dates as
// yyyy/mm/dd, Booleans True or False, text as it is.
void WriteDateInfo(std::ostream& out, const TypeDateInfo& info);

}  // namespace velkoro::cli
