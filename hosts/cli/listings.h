#pragma once
// What the commands print: listings of holidays and user dates, Rokuyou day by day, and the
// information of a date.

#include <ostream>
#include <string_view>
#include <vector>

#include "calendar.h"

namespace velkoro::cli {

enum class YearListingKind { kHolidays, kUserDates };

enum class ListingFormat { kText, kCsv, kJson };

// Shown by the help of the commands that list days: what the trailing mark of a day line means.
inline constexpr std::string_view kDerivedMarkHelp =
    "A line ending in \" *\" is a substitute holiday (振替休日) or a sandwiched holiday (休日).";

// "yyyy/mm/dd aaa name", and " *" for a substitute or sandwiched day.
void WriteDayLine(std::ostream& out, const ListedDay& day);

// Text: one WriteDayLine per day.
// CSV: the header "date,name,furikae", then "yyyy/mm/dd,name,0 or 1".
// JSON: [{"date": "YYYY-MM-DD", "name": ..., "furikae": false}, ...]; user dates have no
// "furikae". Every JSON text is UTF-8 and ends with a line break.
void WriteYearListing(std::ostream& out, const std::vector<ListedDay>& days, ListingFormat format,
                      YearListingKind kind);

// "yyyy/mm/dd N name" for each day from first to last; for 0 the line ends after the number.
// JSON: [{"date": "YYYY-MM-DD", "rokuyou": N, "name": ...}, ...], the name empty for 0.
void WriteRokuyouLines(std::ostream& out, DateKey first, DateKey last, const Calendar& calendar,
                       bool json);

// "Name: value" for each property of the date information, in its own order; dates as
// yyyy/mm/dd, Booleans True or False, text as it is.
// JSON: an array holding one object, a member per property: dates as "YYYY-MM-DD" (with
// "THH:MM:SS" when they carry a time), Booleans and numbers as such, Empty and Null as null.
void WriteDateInfo(std::ostream& out, const TypeDateInfo& info, bool json);

}  // namespace velkoro::cli
