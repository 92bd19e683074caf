#pragma once
// What the commands list: holidays and user dates, Rokuyou day by day, and the information of a
// date. Each listing builds its records and leaves how they are written to a ListingWriter.

#include <ostream>
#include <string_view>
#include <vector>

#include "calendar.h"
#include "listing_writer.h"

namespace velkoro::cli {

enum class YearListingKind { kHolidays, kUserDates };

// Shown by the help of the commands that list days: what the trailing mark of a day line means.
inline constexpr std::string_view kDerivedMarkHelp =
    "A line ending in \" *\" is a substitute holiday (振替休日) or a sandwiched holiday (休日).";

// "yyyy/mm/dd aaa name", and " *" for a substitute or sandwiched day.
void WriteDayLine(std::ostream& out, const ListedDay& day);

// Records: date, name and, for holidays, furikae.
// Text: one WriteDayLine per day. CSV: "date,name,furikae", then "yyyy/mm/dd,name,0 or 1" (a
// user date's furikae is 0).
void WriteYearListing(std::ostream& out, const std::vector<ListedDay>& days, ListingFormat format,
                      YearListingKind kind);

// Records: date, rokuyou (1-6, or 0 outside the lunar table) and name (empty for 0), one a day
// from first to last, written as each day is computed.
// Text: "yyyy/mm/dd N name"; for 0 the line ends after the number.
void WriteRokuyouLines(std::ostream& out, DateKey first, DateKey last, Calendar& calendar,
                       ListingFormat format);

// One record, a field per property of the date information in its own order, then the
// traditional calendar's notes DateInfo does not already hold, in theirs.
// Text: "Name: value" for each; dates yyyy/mm/dd, Booleans True or False, text as it is.
void WriteDateInfo(std::ostream& out, const TypeDateInfo& info, const TypeKoyomiInfo& notes,
                   ListingFormat format);

}  // namespace velkoro::cli
