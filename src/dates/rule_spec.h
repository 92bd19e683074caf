#pragma once
// Annual rule specs ("mm/dd" or "mm-n-w"), their check, canonical form and Japanese description,
// and the definition-list strings of the HolyDay and UserDate properties.

#include <string>
#include <string_view>

#include "platform/ordered_dict.h"

namespace velkoro {

// Spec text -> name, in list order.
using RuleDict = OrderedDict<std::string, std::string>;

// The characters of text from a 1-based start position up to the first delimiter at or after it.
// next receives the position after the delimiter, or -1 when none was found or the delimiter is
// the last character. Positions count code points.
std::string GetToken(std::string_view text, std::string_view delimiter, int start, int& next);

enum class SpecKind { kNrm1, kNrm2, kNrm3, kErr };
std::string_view SpecKindCode(SpecKind kind);  // "Nrm1", "Nrm2", "Nrm3", "Err"

// "md" for a month and day, "ymd" for a full year/month/day date, else "Err". A month and day are
// judged against a leap year, so 02/29 is a month and day every year.
std::string_view DateKind(std::string_view text);
SpecKind CheckDateSpec(std::string_view spec);
// "mm/dd" for Nrm1, the month written with two digits for Nrm3, Nrm2 unchanged.
std::string CanonicalSpec(std::string_view spec, SpecKind kind);
// 01月01日, 01月の第2月曜日, 1月の第2月曜日, or ten question marks for any other kind.
std::string DateSpecText(std::string_view spec, SpecKind kind);

// Splits a definition list ("spec:name,spec:name") into its rules, as written: empty entries are
// skipped, nothing is trimmed or canonicalised. The same spec twice raises the dictionary's
// key-already-present error.
RuleDict ParseDefinitionList(std::string_view list);

}  // namespace velkoro
